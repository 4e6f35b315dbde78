/*
 * Adds an aimed arrow to the common tip panel and gives the OK button its own ending, in which the
 * view stops before the tutorial manager is told.
 */
#include "Tutorial/ArrowHelpTips.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/fromString.h"

using namespace ruk;

cArrowHelpTip::cArrowHelpTip(cView* parent)
    : cCommonHelpTip(parent), m_pointed_control(nullptr), m_pos(Vector2::ZERO), m_pointed_offset(Vector2::ZERO),
      m_arrow_offset(Vector2::ZERO), m_arrow(nullptr), m_point(Vector2::ZERO), m_arrow_freq(2), m_arrow_phase(0)
{
    RUK_TRY
    m_arrow = new cPicture(this);
    // The base constructor has set its own static onOk; this sets the one of this class, which
    // works in another order.
    m_ok_btn->setOnClick(onOk);
    RUK_CATCH("cArrowHelpTip::cArrowHelpTip")
}

void cArrowHelpTip::loadXML(iXml* xml)
{
    RUK_TRY
    cCommonHelpTip::loadXML(xml);
    loadChild(xml, "Arrow", m_arrow);
    fromString(m_pointed_offset, xml->getAttribute("PointedOffset"));
    fromString(m_arrow_offset, xml->getAttribute("ArrowOffset"));
    fromString(m_arrow_freq, xml->getAttribute("ArrowFrequency"));
    RUK_CATCH("cCommonHelpTip::loadXML")
}

void cArrowHelpTip::onOk(cView* btn)
{
    RUK_TRY
    cCommonHelpTip* tip = ownerOf(btn);
    // Stopping first must leave m_tip as it is, because reportOk lets the manager match the view
    // by that number.
    tip->stop();
    tip->reportOk();
    if (tip->m_callback)
    {
        // The pointer is cleared before the call, so a callback that sets a new one does not lose
        // it afterwards.
        const fTipsFunc callback = tip->m_callback;
        tip->m_callback = nullptr;
        callback(tip->m_callback_arg);
    }
    RUK_CATCH("void cCommonHelpTip::onOk(cView* _self)")
}
