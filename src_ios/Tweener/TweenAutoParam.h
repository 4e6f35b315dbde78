#pragma once
#include "Tweener/tween/TweenerListener.h"
#include "Tweener/tween/TweenerParam.h"

namespace tween
{
class Tweener;
}

// A tween parameter that listens to its own tweener and applies its values to its target
// at the start and at every step.
class TweenAutoParam : public tween::TweenerListener, public tween::TweenerParam
{
public:
    TweenAutoParam(ruk::Float duration, ruk::Int transition, ruk::Int equation, ruk::Float delay);
    // Leaves the tweener, so that a tweener that outlives it never reaches it.
    ~TweenAutoParam() override;

    void onStart(tween::TweenerParam& param) override;
    void onStep(tween::TweenerParam& param) override;
    ruk::Bool onComplete(tween::TweenerParam& param) override;

    // The forward properties, from the present values to the end values.
    virtual void addProperties() = 0;
    // The start becomes the end, and the properties run from the present values to it.
    virtual void addReverseProperties() = 0;
    // Writes the present values into the target.
    virtual void apply() = 0;

    // Adds the properties and joins the tweener, once.
    void attach(tween::Tweener* tweener);
    // Runs backwards on its tweener from where it stands, finished or not; it is in the
    // tweener's parameter and listener lists once each afterwards.
    void reverse();

protected:
    tween::Tweener* m_tweener;
};
