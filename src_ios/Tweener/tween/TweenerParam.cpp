/*
 * Sets up and resets the run state that Tweener::stepParam works through: start notice, delay,
 * easing.
 */
#include "Tweener/tween/TweenerParam.h"
#include "Tweener/tween/Easing.h"
#include <OgreException.h>

using namespace ruk;

namespace tween
{
TweenerParam::TweenerParam(Float duration, Int transition, Int equation, Float delay)
    : m_duration(duration), m_transition(transition), m_equation(equation), m_delay(delay), m_started(false),
      m_elapsed(0), m_delayDone(delay <= 0)
{
    // Refused here, so that ease() is not first met with bad codes in mid-step.
    if (!isEasing(transition, equation))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "No easing of transition " + std::to_string(transition) + " and equation " +
                        std::to_string(equation),
                    "tween::TweenerParam::TweenerParam");
}

void TweenerParam::addProperty(Float* value, Float final) { m_properties.push_back({value, *value, final}); }

void TweenerParam::restart()
{
    m_elapsed = 0;
    if (m_delay > 0)
        m_delayDone = false;
    // The final values stay, so a finished tween restarted unchanged has start equal to final and
    // moves nothing.
    for (sProperty& property : m_properties)
        property.start = *property.value;
    m_started = false;
}
}
