/*
 * Advances each fade by the last frame's time, sets its text's alpha from that, and calls the
 * finish callback once none is left running.
 */
#include "Notifications/cWarningFades.h"
#include "core/callStack.h"
#include "ui/views/core/cControl.h"
#include "utils/iTime.h"
#include <OgreMath.h>

using namespace ruk;

cWarningFades::cWarningFades(tFinished finished, void* data) : cView(nullptr), m_finished(finished), m_data(data)
{
    hide();
    disable();
    absoluteEnable();
}

void cWarningFades::add(cControl* text, Float delay, Float fadeTime)
{
    m_fades.push_back({text, delay > 0 ? delay : 0, fadeTime, 0, false});
}

Bool cWarningFades::isRunning() const
{
    for (const sFade& fade : m_fades)
        if (!fade.done)
            return true;
    return false;
}

void cWarningFades::absoluteProcess()
{
    RUK_TRY
    if (m_fades.empty())
        return;
    iTime* time = iTime::getSingletonPtr();
    const Float dt = time ? time->getLastFrameTime() : 0;
    for (sFade& fade : m_fades)
    {
        if (fade.done)
            continue;
        fade.elapsed += dt;
        const Float fading = fade.elapsed - fade.delay;
        if (fading < 0)
            continue;
        if (fade.time <= 0 || fading >= fade.time)
        {
            fade.text->setAlpha(0);
            fade.done = true;
            continue;
        }
        // Halfway through, the alpha is 1 - sin(45 degrees), about 0.29, so the text dims quickly
        // at first and slowly at the end.
        fade.text->setAlpha(1 - Ogre::Math::Sin(fading / fade.time * Ogre::Math::HALF_PI));
    }
    // Done fades stay in the list, so the callback has to call clear() or it runs again every
    // frame. It runs after the loop because clearing would break the iteration.
    if (!isRunning() && m_finished)
        m_finished(m_data);
    RUK_CATCH("void cWarningFades::absoluteProcess()")
}
