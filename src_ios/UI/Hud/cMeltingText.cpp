/*
 * Moves a line of text steadily, fades it after a showing time and discards it once its alpha
 * reaches zero. process does all of this from the frame time; useZoom makes the size follow the
 * global zoom scale as well.
 */
#include "UI/Hud/cMeltingText.h"
#include "Config/cGameConfig.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/uiScavenger.h"
#include "utils/fromString.h"
#include "utils/iTime.h"

using namespace ruk;

cMeltingText::cMeltingText(cView* parent)
    : cTextLine(parent), m_lifespan(1.5f), m_showing_time(1.0f), m_speed(50), m_elapsed(0), m_zoomed(false),
      m_base_multiplier(1)
{
}

// A copy takes the prototype's timing but starts its own life: no time elapsed and no zoom, so
// useZoom must be called on the copy.
cMeltingText::cMeltingText(const cMeltingText& proto)
    : cTextLine(proto), m_lifespan(proto.m_lifespan), m_showing_time(proto.m_showing_time), m_speed(proto.m_speed),
      m_elapsed(0), m_zoomed(false), m_base_multiplier(1)
{
}

void cMeltingText::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cTextLine::loadXML(xml_doc);
    fromString(m_lifespan, xml_doc->getAttribute("Lifespan"));
    fromString(m_speed, xml_doc->getAttribute("Speed"));
    fromString(m_showing_time, xml_doc->getAttribute("ShowingTime"));
    RUK_CATCH("void cMeltingText::loadXML(iXml* xml_doc)")
}

void cMeltingText::useZoom()
{
    RUK_TRY
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (!config || !config->m_use_zoom)
        return;
    m_zoomed = true;
    // The starting multiplier is kept because process scales from it each frame; scaling the
    // current one would compound.
    m_base_multiplier = getMultiplier();
    RUK_CATCH("void cMeltingText::useZoom()")
}

void cMeltingText::process()
{
    RUK_TRY
    cTextLine::process();
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    m_elapsed += dt;
    // At speed 50 a frame of 0.02 s shifts y by -1.
    moveFieldView<cMeltingText>(this, Vector2(0, -dt * m_speed));
    if (m_zoomed)
        setMultiplier(m_base_multiplier * cZoomObj::s_scale);
    if (m_elapsed > m_showing_time)
    {
        // Without time left to fade in, the text goes as soon as its showing time is over.
        const Float fadeTime = m_lifespan - m_showing_time;
        // With a lifespan of 1.5 and a showing time of 1, a 0.02 s frame takes off 0.04.
        setAlpha(fadeTime > 0 ? getAlpha() - dt / fadeTime : 0);
    }
    markChanged();
    if (getAlpha() <= 0)
        cScavenger::discard(this);
    RUK_CATCH("void cMeltingText::process()")
}
