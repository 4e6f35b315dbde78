/*
 * Plays a delayed flying text as a small state machine: start() loads the layout, hides everything
 * and enters the waiting phase, and process() moves on to flying and then to done. The delay and
 * the flight time are both counted down in place by the frame time. In flight the view moves and
 * fades while the icon is placed again beside it on each frame.
 */
#include "Effects/cFlyingIconTextExt.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/uiScavenger.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <cmath>

using namespace ruk;

cFlyingIconTextExt::cFlyingIconTextExt(cView* parent)
    : cIconTextExt(parent), m_fly_up_dir(0, -1), m_fly_up_time(1), m_speed(0, -1), m_fadeSpeed(0), m_delay(0),
      m_flightIconOffset(Vector2::ZERO), m_phase(PHASE_IDLE)
{
}

void cFlyingIconTextExt::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cIconTextExt::loadXML(xml_doc);
    fromString(m_fly_up_dir, xml_doc->getAttribute("fly_up_dir"));
    fromString(m_fly_up_time, xml_doc->getAttribute("fly_up_time"));
    RUK_CATCH("void cFlyingIconTextExt::loadXML(iXml* xml_doc)")
}

void cFlyingIconTextExt::start(const Vector2& src_pos, const UTFString& txt, Float delay, const String& xml_file)
{
    RUK_TRY
    m_delay = delay;
    // The layout has to be loaded first, because the speeds below come from its direction and
    // time, and the text and position set afterwards must win over what it holds.
    loadXML(cXmlManager::getSingletonPtr()->getXml(xml_file)->getXml());
    // A flight of no length is discarded on its first flying frame (below).
    if (m_fly_up_time > 0)
    {
        m_speed = m_fly_up_dir / m_fly_up_time;
        m_fadeSpeed = 1 / m_fly_up_time;
    }
    setText(txt);
    setPosition(src_pos);
    // Measured once text and position are set; process() multiplies it by the zoom scale to place
    // the icon.
    m_flightIconOffset = m_icon->getPosition() - getPosition();
    m_icon->hide();
    setAlpha(0);
    show();
    m_phase = PHASE_WAITING;
    RUK_CATCH("void cFlyingIconTextExt::start(const Vector2& src_pos, const UTFString& txt, Float delay, "
              "const String& xml_file)")
}

void cFlyingIconTextExt::process()
{
    RUK_TRY
    cIconTextExt::process();
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    if (m_phase == PHASE_WAITING)
    {
        m_delay -= dt;
        // A delay of 0 ends on the first frame that takes any time. The text appears on that frame
        // and starts moving on the next, since the waiting branch returns.
        if (m_delay < 0)
        {
            m_icon->show();
            setAlpha(1);
            m_phase = PHASE_FLYING;
        }
        return;
    }
    if (m_phase != PHASE_FLYING)
        return;
    m_fly_up_time -= dt;
    if (m_fly_up_time <= 0)
    {
        // Leaving the flying phase keeps a later process() from discarding the view again while it
        // waits for deletion.
        m_phase = PHASE_DONE;
        hide();
        disable();
        cScavenger::discard(this);
        return;
    }
    moveFieldView(this, m_speed * dt);
    const Vector2& position = getPosition();
    m_icon->setPosition(Vector2(std::floor(position.x + m_flightIconOffset.x * cZoomObj::s_scale),
                                std::floor(position.y + m_flightIconOffset.y * cZoomObj::s_scale)));
    Float alpha = getAlpha();
    if (alpha > 0)
        alpha -= m_fadeSpeed * dt;
    setAlpha(alpha);
    RUK_CATCH("void cFlyingIconTextExt::process()")
}

