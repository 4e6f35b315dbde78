/*
 * Flies a text and an icon together along a configured direction while both fade, then hands the
 * view to the deferred deletion. The constructor loads the layout, useZoom() may then tie both
 * sizes to the zoom scale, and start() derives the speeds that process() applies frame by frame.
 * The flight time read from the layout is itself the countdown, so one loaded object serves one
 * flight.
 */
#include "Effects/cFlyingIconText.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <cmath>

using namespace ruk;

namespace
{
const char* const FLYING_TEXT_LAYOUT = "Effects/FlyingIconText.xml";
}

Vector2 cFlyingIconText::s_multiOffset = Vector2::ZERO;

cFlyingIconText::cFlyingIconText(cView* _parent)
    : cPicture(_parent), m_text(new cTextLine(this)), m_icon(new cZoomObjT<cPicture>(this)), m_baseMultiplier(1),
      m_useZoom(false), m_textOffset(Vector2::ZERO), m_iconIndex(0), m_offset(Vector2::ZERO), m_speed(0, 1),
      m_fadeSpeed(0), m_fly_up_time(1), m_fly_up_dir(0, 1), m_DisableTextColor(1, 96 / 255.0f, 96 / 255.0f, 1),
      m_flying(false)
{
    RUK_TRY
    // The icon follows the flight, not the zoom, unless useZoom asks for it.
    cZoomObj::s_objects.erase(m_icon);
    // Inside the constructor this virtual call runs this class's own loadXML. It needs m_text and
    // m_icon to exist, and m_iconIndex is still 0, so icon 0 is loaded first.
    loadXML(cXmlManager::getSingletonPtr()->getXml(FLYING_TEXT_LAYOUT)->getXml());
    RUK_CATCH("cFlyingIconText::cFlyingIconText(cView* _parent)")
}

// The icon leaves the zoom registry with its own destruction, among the children.
cFlyingIconText::~cFlyingIconText() {}

void cFlyingIconText::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cPicture::loadXML(xml_doc);
    iXml* child = nullptr;
    if (xml_doc->getChild("Text", child))
        m_text->loadXML(child);
    if (xml_doc->getChild("Icons", child))
        loadIcon(child);
    fromString(m_offset, xml_doc->getAttribute("offset"));
    fromString(m_fly_up_dir, xml_doc->getAttribute("fly_up_dir"));
    fromString(m_fly_up_time, xml_doc->getAttribute("fly_up_time"));
    fromString(m_DisableTextColor, UTFString(xml_doc->getAttribute("DisableTextColor")));
    fromString(s_multiOffset, xml_doc->getAttribute("multi_offset"));
    RUK_CATCH("void cFlyingIconText::loadXML(iXml* xml_doc)")
}

// An index without an icon only logs a warning; the picture loaded before stays in place.
void cFlyingIconText::loadIcon(iXml* icons)
{
    iXml* icon = nullptr;
    if (icons->getChild(UInt(m_iconIndex), icon, nullptr) && icon)
        m_icon->loadXML(icon);
    else
        logWarning(String(FLYING_TEXT_LAYOUT) + " has no icon " + std::to_string(m_iconIndex));
}

void cFlyingIconText::zoomIcon()
{
    // The freshly loaded size must be stored before zooming, or the zoom would scale from the
    // previous icon's size.
    m_icon->storeModelPos();
    m_icon->zoom();
}

void cFlyingIconText::useZoom()
{
    RUK_TRY
    // The flight places the icon; the zoom only scales it.
    if (!scaleWithZoom(m_icon))
        return;
    m_useZoom = true;
    // process() multiplies this fixed base by the current scale on each frame, so the scale does
    // not compound.
    m_baseMultiplier = m_text->getMultiplier();
    RUK_CATCH("void cFlyingIconText::useZoom()")
}

void cFlyingIconText::setBadColor() { m_text->setColor(m_DisableTextColor); }

void cFlyingIconText::start(Vector2 src_pos, const UTFString& txt, size_t icon_index)
{
    RUK_TRY
    if (icon_index != m_iconIndex)
    {
        // Another resource: its own icon, where the loaded one stood.
        m_iconIndex = icon_index;
        iXml* icons = nullptr;
        // Loading an icon may change its position, and the text offset below is measured from the
        // icon, so the position is kept here and put back afterwards.
        const Vector2 iconPosition = m_icon->getPosition();
        if (cXmlManager::getSingletonPtr()->getXml(FLYING_TEXT_LAYOUT)->getXml()->getChild("Icons", icons))
            loadIcon(icons);
        m_icon->setPosition(iconPosition);
        if (m_useZoom)
            zoomIcon();
    }
    setPosition(src_pos + m_offset);
    m_textOffset = m_text->getPosition() - m_icon->getPosition();
    if (m_fly_up_time > 0)
    {
        // Speed and fade are spread over the whole flight: a direction of (0, 30) and a time of 2
        // give 15 units and 0.5 alpha per second, so a frame of 0.1 s moves 1.5 units and takes
        // 0.05 alpha.
        m_speed = m_fly_up_dir / m_fly_up_time;
        m_fadeSpeed = 1 / m_fly_up_time;
    }
    m_flying = true;
    setFlightAlpha(1);
    m_text->setText(txt);
    m_text->show();
    show();
    RUK_CATCH("void cFlyingIconText::start(Vector2 src_pos, const UTFString& txt, size_t icon_index)")
}

void cFlyingIconText::process()
{
    RUK_TRY
    cPicture::process();
    if (!m_flying)
        return;
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    m_fly_up_time -= dt;
    if (m_useZoom)
        m_text->setMultiplier(m_baseMultiplier * cZoomObj::s_scale);
    // A flight of no length (a layout without a positive time) ends at once too.
    if (m_fly_up_time <= 0)
    {
        // With the flag cleared, a further process() before the deletion returns early and does
        // not discard the effect twice.
        m_flying = false;
        cScavenger::discard(this);
        return;
    }
    moveFieldView(this, m_speed * dt);
    m_icon->setPosition(getPosition());
    // The offset was measured unzoomed, so it shrinks and grows with the scale: 20 to the right
    // becomes 10 at scale 0.5. The floor below keeps the text on whole coordinates.
    const Vector2 text = getPosition() + m_textOffset * cZoomObj::s_scale;
    m_text->setPosition(std::floor(text.x), std::floor(text.y));
    Float alpha = getAlpha();
    if (alpha > 0)
        alpha -= m_fadeSpeed * dt;
    setFlightAlpha(alpha);
    RUK_CATCH("void cFlyingIconText::process()")
}

void cFlyingIconText::setFlightAlpha(Float alpha)
{
    setAlpha(alpha);
    m_text->setAlpha(alpha);
    m_icon->setAlpha(alpha);
}
