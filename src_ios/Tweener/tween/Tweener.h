#pragma once
#include "Tweener/tween/TweenerListener.h"
#include "Tweener/tween/TweenerParam.h"
#include "Tweener/tween/cWalkList.h"

namespace tween
{
// Steps its parameters through time and tells its listeners; it owns neither. A
// parameter or listener may leave (or be deleted after leaving) while a step is running.
class Tweener
{
public:
    void addTween(TweenerParam* param) { m_params.add(param); }
    void removeTween(const TweenerParam* param) { m_params.remove(param); }
    bool hasTween(const TweenerParam* param) const { return m_params.contains(param); }
    void addListener(TweenerListener* listener) { m_listeners.add(listener); }
    void removeListener(const TweenerListener* listener) { m_listeners.remove(listener); }
    bool hasListener(const TweenerListener* listener) const { return m_listeners.contains(listener); }

    // Each parameter in order: its first step only starts it; then its delay runs (time
    // past the delay is dropped); then its values follow the easing, the elapsed time
    // clamped to the duration, and on reaching it the parameter leaves and completes.
    void step(ruk::Float dt);

private:
    void stepParam(TweenerParam& param, ruk::Float dt);

    cWalkList<TweenerParam> m_params;
    cWalkList<TweenerListener> m_listeners;
};
}
