/*
 * Runs a picture through fade-in, hold and fade-out by counting three times down in place.
 * process() works on the first stage with time left, one stage per frame, and a stage whose time
 * is zero is skipped. Because the times are used up, an instance plays once, and a prototype meant
 * for cloning should stay unstarted.
 */
#include "Effects/cSpriteAnimEffect.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/uiScavenger.h"
#include "utils/fromString.h"
#include "utils/iTime.h"

using namespace ruk;

cSpriteAnimEffect::cSpriteAnimEffect(cView* parent)
    : cPicture(parent), m_started(false), m_autoDestroy(false), m_time(0), m_showTime(0), m_hideTime(0),
      m_showSpeed(0), m_hideSpeed(0)
{
}

// The speeds are copied along with the times, since a clone does not go through loadXML() again.
cSpriteAnimEffect::cSpriteAnimEffect(const cSpriteAnimEffect& proto)
    : cPicture(proto), m_started(false), m_autoDestroy(proto.m_autoDestroy), m_time(proto.m_time),
      m_showTime(proto.m_showTime), m_hideTime(proto.m_hideTime), m_showSpeed(proto.m_showSpeed),
      m_hideSpeed(proto.m_hideSpeed)
{
}

cSpriteAnimEffect::~cSpriteAnimEffect() {}

void cSpriteAnimEffect::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cPicture::loadXML(xml_doc);
    fromString(m_time, xml_doc->getAttribute("Time"));
    fromString(m_showTime, xml_doc->getAttribute("ShowTime"));
    fromString(m_hideTime, xml_doc->getAttribute("HideTime"));
    // Without a fade-in the alpha stays as loaded, and the test also avoids a division by zero. A
    // ShowTime of 0.5 gives a speed of 2, so a frame of 0.1 s adds 0.2 alpha.
    if (m_showTime > 0)
    {
        m_showSpeed = 1 / m_showTime;
        setAlpha(0);
    }
    if (m_hideTime > 0)
        m_hideSpeed = 1 / m_hideTime;
    RUK_CATCH("void cSpriteAnimEffect::loadXML(iXml* xml_doc)")
}

void cSpriteAnimEffect::process()
{
    RUK_TRY
    cPicture::process();
    if (!m_started)
        return;
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    if (m_showTime > 0)
    {
        setAlpha(getAlpha() + dt * m_showSpeed);
        m_showTime -= dt;
    }
    else if (m_time > 0)
    {
        // Sets exactly full alpha, whatever the uneven frame times of the fade-in added up to.
        setAlpha(1);
        m_time -= dt;
    }
    else if (m_hideTime > 0)
    {
        setAlpha(getAlpha() - m_hideSpeed * dt);
        m_hideTime -= dt;
    }
    else if (m_autoDestroy)
        destroyMe();
    RUK_CATCH("void cSpriteAnimEffect::process()")
}

void cSpriteAnimEffect::destroyMe()
{
    // Cleared first, so process() does nothing more while the effect waits for its deletion.
    RUK_TRY
    m_started = false;
    disable();
    hide();
    cScavenger::discard(this);
    RUK_CATCH("void cSpriteAnimEffect::destroyMe()")
}
