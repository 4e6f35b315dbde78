#pragma once
#include "Tweener/TweenPicture.h"
#include "Tweener/Action.h"

// A tween of a control that reports its completion to the action that owns it.
template <class T>
class cActionTween : public TweenPicture<T>
{
public:
    cActionTween(cAction* action, const T& start, const T& end, ruk::cControl* target, ruk::Float duration,
                 ruk::Int transition, ruk::Int equation, ruk::Float delay)
        : TweenPicture<T>(start, end, target, duration, transition, equation, delay), m_action(action)
    {
    }

    ruk::Bool onComplete(tween::TweenerParam& param) override
    {
        if (&param == this)
            m_action->onParamCompleted();
        return false;
    }

private:
    cAction* m_action;
};

typedef cActionTween<ruk::Vector2> cTweenPositionsParam;
typedef cActionTween<ruk::Float> cTweenAlphaParam;
