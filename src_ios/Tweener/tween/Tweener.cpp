#include "Tweener/tween/Tweener.h"
#include "Tweener/tween/Easing.h"
#include <algorithm>

using namespace ruk;

namespace tween
{
void Tweener::step(Float dt)
{
    m_params.walk([this, dt](TweenerParam* param) { stepParam(*param, dt); });
}

void Tweener::stepParam(TweenerParam& param, Float dt)
{
    if (!param.m_started)
    {
        param.m_started = true;
        m_listeners.walk([&param](TweenerListener* listener) { listener->onStart(param); });
        return;
    }
    if (!param.m_delayDone)
    {
        param.m_elapsed += dt;
        if (param.m_elapsed > param.m_delay)
        {
            param.m_delayDone = true;
            param.m_elapsed = 0;
        }
        return;
    }
    // A duration of 0 or less is over at once, on its exact final values.
    const Float duration = std::max<Float>(param.m_duration, 0);
    param.m_elapsed = std::min(param.m_elapsed + dt, duration);
    for (TweenerParam::sProperty& property : param.m_properties)
        *property.value = ease(param.m_transition, param.m_equation, param.m_elapsed, property.start,
                               property.final - property.start, duration);
    const bool done = param.m_elapsed >= duration;
    m_listeners.walk([&param](TweenerListener* listener) { listener->onStep(param); });
    if (!done)
        return;
    // It leaves first, so that a listener may put it back (a reverse run) while it completes.
    removeTween(&param);
    m_listeners.walk([&param](TweenerListener* listener) { listener->onComplete(param); });
}
}
