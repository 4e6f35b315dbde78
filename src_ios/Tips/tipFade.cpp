/*
 * Fades a tip by stepping its alpha once a frame: start sets the direction and the wait, and frame
 * uses up the wait before it moves the alpha.
 */
#include "Tips/tipFade.h"
#include "core/iXml.h"
#include "Util/setAlphaRecursive.h"
#include "ui/views/core/cControl.h"
#include "utils/fromString.h"
#include "utils/iTime.h"

using namespace ruk;

void sTipFade::loadXML(iXml* xml_doc)
{
    fromString(show_delay, xml_doc->getAttribute("ShowDelay"));
    fromString(show_time, xml_doc->getAttribute("ShowTime"));
}

void sTipFade::start(cControl* tip)
{
    direction = 1;
    const Bool wasShown = tip->m_visible;
    tip->show();
    // A tip already on screen keeps its alpha and the delay it has left, so a restart turns a
    // fade-out around where it stands.
    if (wasShown)
        return;
    delay = show_delay;
    setAlphaRecursive(tip, 0);
}

void sTipFade::frame(cControl* tip, Bool fades_out)
{
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    if (delay > 0)
    {
        delay -= dt;
        return;
    }
    if (direction > 0)
    {
        // With show_time 0.5, a frame of 0.1 adds 0.2.
        const Float alpha = show_time > 0 ? tip->getAlpha() + dt / show_time : 1.0f;
        setAlphaRecursive(tip, alpha);
        if (alpha >= 1)
            direction = 0;
    }
    if (fades_out && direction < 0)
    {
        const Float alpha = show_time > 0 ? tip->getAlpha() - dt / show_time : 0.0f;
        setAlphaRecursive(tip, alpha);
        if (alpha <= 0)
            direction = 0;
    }
}
