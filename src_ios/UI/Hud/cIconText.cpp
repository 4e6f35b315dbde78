#include "UI/Hud/cIconText.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/cUI.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <cmath>
#include <string>

using namespace ruk;

cIconText::cIconText(cView* parent)
    : cTextLine(parent), m_ok_threshold(0), m_icon(new cZoomObjT<cPicture>(this)), m_zoomed(false),
      m_base_multiplier(1), m_has_disable_view(false), m_value(0), m_effect_target(0), m_effect_value(0),
      m_effect_update(false), m_effect_time(0.5f), m_effect_left(0), m_effect_speed(0), m_icon_offset(Vector2::ZERO)
{
    cZoomObj::s_objects.erase(m_icon);
}

cIconText::cIconText(const cIconText& _obj)
    : cTextLine(_obj), m_ok_threshold(_obj.m_ok_threshold), m_icon(new cZoomObjT<cPicture>(*_obj.m_icon)),
      m_zoomed(false), m_base_multiplier(1), m_has_disable_view(_obj.m_has_disable_view), m_value(_obj.m_value),
      m_effect_target(0), m_effect_value(0), m_effect_update(false), m_effect_time(_obj.m_effect_time),
      m_effect_left(0), m_effect_speed(0), m_icon_offset(_obj.m_icon_offset)
{
    RUK_TRY
    m_icon->setParent(this);
    cZoomObj::s_objects.erase(m_icon);
    RUK_CATCH("cIconText::cIconText(const cIconText& _obj)")
}

cIconText::~cIconText() {}

void cIconText::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cTextLine::loadXML(xml_doc);
    fromString(m_has_disable_view, xml_doc->getAttribute("HasDisableView"));
    fromString(m_effect_time, xml_doc->getAttribute("EffectTime"));
    iXml* icon = nullptr;
    if (xml_doc->getChild("Icon", icon))
        m_icon->loadXML(icon);
    m_icon_offset = m_icon->getPosition();
    m_icon->setPosition(getPosition() + m_icon_offset);
    RUK_CATCH("void cIconText::loadXML(iXml* xml_doc)")
}

void cIconText::setAlpha(const Float& v)
{
    cTextLine::setAlpha(v);
    m_icon->setAlpha(v);
}

void cIconText::enabled()
{
    cTextLine::enabled();
    if (m_has_disable_view)
        m_icon->setAnimFrame(0);
}

void cIconText::disabled()
{
    cTextLine::disabled();
    if (m_has_disable_view)
        m_icon->setAnimFrame(1);
}

void cIconText::update(Int value)
{
    m_value = value;
    m_icon->setAnimFrame(value < m_ok_threshold ? 1 : 0);
}

void cIconText::startChangeEffect(Int new_value, Bool with_update)
{
    RUK_TRY
    m_effect_update = with_update;
    // Asked again for the number it counts to, a count runs on to its end: started anew
    // each time, it would only creep towards the number and show the one before it.
    if (m_effect_left > 0 && new_value == m_effect_target)
        return;
    // A count started while another runs goes on from the number shown, not back from
    // the last applied value.
    if (m_effect_left <= 0)
        m_effect_value = Float(m_value);
    m_effect_target = new_value;
    // An effect of no length arrives at once rather than dividing by its time.
    if (m_effect_time <= 0)
    {
        finishChangeEffect();
        setText(std::to_string(m_effect_target));
        return;
    }
    m_effect_left = m_effect_time;
    m_effect_speed = (Float(new_value) - m_effect_value) / m_effect_time;
    // Counted every frame whatever the text's visibility, its state and its parent's:
    // straight into the UI's absolute pass, which a parent's state does not reach.
    absoluteEnable();
    cUI::addToAbsolute(this);
    RUK_CATCH("void cIconText::startChangeEffect( Int new_value, Bool with_update )")
}

void cIconText::setValue(Int value)
{
    RUK_TRY
    m_effect_update = true;
    m_effect_target = value;
    finishChangeEffect();
    setText(std::to_string(value));
    RUK_CATCH("void cIconText::setValue( Int value )")
}

void cIconText::finishChangeEffect()
{
    m_effect_left = 0;
    m_value = m_effect_target;
    m_effect_value = Float(m_effect_target);
    if (m_effect_update)
        update(m_effect_target);
    absoluteDisable();
    cUI::removeFromAbsolute(this);
}

void cIconText::absoluteProcess()
{
    RUK_TRY
    cTextLine::absoluteProcess();
    if (m_effect_left <= 0)
        return;
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    m_effect_left -= dt;
    m_effect_value += dt * m_effect_speed;
    if (m_effect_left <= 0)
        finishChangeEffect();
    setText(std::to_string(Int(m_effect_value)));
    RUK_CATCH("void cIconText::absoluteProcess()")
}

void cIconText::useZoom()
{
    RUK_TRY
    // The zoom scales the icon; process places it beside the text.
    if (!scaleWithZoom(m_icon))
        return;
    m_zoomed = true;
    m_base_multiplier = getMultiplier();
    RUK_CATCH("void cIconText::useZoom()")
}

void cIconText::setIconOffset(const Vector2& new_offset)
{
    m_icon_offset = new_offset;
    if (!m_zoomed)
        m_icon->setPosition(getPosition() + new_offset);
}

void cIconText::process()
{
    RUK_TRY
    cTextLine::process();
    if (!m_zoomed)
        return;
    setMultiplier(m_base_multiplier * cZoomObj::s_scale);
    // Whole pixels keep the text and its icon together.
    const Vector2& position = getPosition();
    m_icon->setPosition(Vector2(std::floor(position.x + m_icon_offset.x * cZoomObj::s_scale),
                                std::floor(position.y + m_icon_offset.y * cZoomObj::s_scale)));
    RUK_CATCH("void cIconText::process()")
}
