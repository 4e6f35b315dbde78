/*
 * Switches a row between its normal looks and the disabled one by changing font, icon frame and
 * alpha together. loadXML records the position and alpha of the layout, because the column later
 * overwrites both. setAlpha is where fades and looks meet: while m_disabled is set, it caps what
 * the fade asks for.
 */
#include "Tips/cTipRowItem.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include <algorithm>

using namespace ruk;

cTipRowItem::cTipRowItem()
    : cIconTextExt(nullptr), m_unit_view(nullptr), m_alpha_disabled(1), m_normal_alpha(1), m_disabled(false),
      m_positive(true), m_amount(0), m_is_input(false), m_button(nullptr), m_action_type(0), m_height(0),
      m_offset(Vector2::ZERO)
{
}

void cTipRowItem::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cIconTextExt::loadXML(xml_doc);
    m_offset = getPosition();
    m_normal_alpha = getAlpha();
    const String& disabledFont = xml_doc->getAttribute("TextureDisabled");
    if (!disabledFont.empty())
        m_texture_disabled = disabledFont;
    fromString(m_alpha_disabled, xml_doc->getAttribute("AlphaDisabled"));
    fromString(m_height, xml_doc->getAttribute("Height"));
    iXml* button = nullptr;
    if (xml_doc->getChild("Button", button))
    {
        // A second load reuses the button, so a row has one at most.
        if (!m_button)
            m_button = new cUIButton(this);
        m_button->loadXML(button);
    }
    RUK_CATCH("void cTipRowItem::loadXML(iXml* xml_doc)")
}

void cTipRowItem::setAlpha(const Float& v)
{
    // With an AlphaDisabled of 0.4, a fade value of 0.2 passes unchanged and 1 becomes 0.4, while
    // the button gets the full 1.
    RUK_TRY
    cIconTextExt::setAlpha(m_disabled ? std::min(v, m_alpha_disabled) : v);
    if (m_button)
        m_button->setAlpha(v);
    RUK_CATCH("void cTipRowItem::setAlpha(const Float& v)")
}

void cTipRowItem::setPositive(Bool flag)
{
    RUK_TRY
    changeFont(flag);
    m_positive = flag;
    setFrame(0);
    // The look ends before the alpha goes back, which a disabled row would cap.
    m_disabled = false;
    setAlpha(m_normal_alpha);
    RUK_CATCH("void cTipRowItem::setPositive(Bool flag)")
}

void cTipRowItem::setDisabled()
{
    RUK_TRY
    if (!m_texture_disabled.empty())
        setFont(m_texture_disabled);
    setAlpha(m_alpha_disabled);
    m_disabled = true;
    setFrame(1);
    RUK_CATCH("void cTipRowItem::setDisabled()")
}
