/*
 * Moves a picture's alpha towards a target, one step per frame, and reports the end through a
 * callback. start() sets the signed speed and process() applies it; a speed of 0 on an unfinished
 * fade means the target is reached and the next process() ends it.
 */
#include "Effects/cFadeEffect.h"
#include "core/callStack.h"
#include "utils/iTime.h"
#include <algorithm>

using namespace ruk;

cFadeEffect::cFadeEffect(const Float _current_fade)
    : cPicture(nullptr), m_speed(0), m_currentFade(_current_fade), m_target(0), m_finished(true)
{
    RUK_TRY
    if (m_currentFade <= 0)
    {
        m_currentFade = 0;
        hide();
        disable();
    }
    else
    {
        show();
        enable();
        m_currentFade = std::min<Float>(m_currentFade, 1);
    }
    setAlpha(m_currentFade);
    RUK_CATCH("cFadeEffect::cFadeEffect(const Float _current_fade)")
}

cFadeEffect::~cFadeEffect() { m_callback.clear(); }

void cFadeEffect::start(Float target, Float time, const tCallback& callback)
{
    RUK_TRY
    m_finished = false;
    // The rate is that of a full sweep from 0 to 1: with a time of 2 it is 0.5 per second, so
    // going from 1 to 0.5 takes one second.
    m_speed = time > 0 ? 1 / time : 0;
    m_callback = callback;
    m_target = std::max<Float>(0, std::min<Float>(target, 1));
    if (m_currentFade > m_target)
        m_speed = -m_speed;
    else if (m_currentFade == m_target)
        m_speed = 0;
    show();
    enable();
    RUK_CATCH("void cFadeEffect::start(Float target, Float time, const tCallback& callback)")
}

void cFadeEffect::process()
{
    RUK_TRY
    cPicture::process();
    if (m_finished)
        return;
    if (m_speed != 0)
    {
        m_currentFade += iTime::getSingletonPtr()->getLastFrameTime() * m_speed;
        if ((m_speed < 0 && m_currentFade <= m_target) || (m_speed > 0 && m_currentFade >= m_target))
        {
            // Ends the movement only; the target alpha is set in this frame and the callback waits
            // for the next one.
            m_speed = 0;
            m_currentFade = m_target;
        }
    }
    else
    {
        m_currentFade = m_target;
        // Set before the callback runs, because a start() inside it sets the flag back to false
        // and that must last.
        m_finished = true;
        // Taken out first: the callback may start the next fade.
        tCallback callback;
        callback.swap(m_callback);
        if (callback)
            callback();
        // A fade the callback started keeps its view.
        if (m_finished && m_currentFade <= 0)
        {
            hide();
            disable();
        }
    }
    setAlpha(m_currentFade);
    RUK_CATCH("void cFadeEffect::process()")
}
