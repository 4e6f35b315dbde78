/*
 * Builds the shared panel of the tutorial tips, loads its parts and handles its OK button. Loading
 * records the positions and text settings of the layout, and later tips are placed and scaled from
 * these records, not from what the last tip left in the controls. OK goes from the button to its
 * owning view and from there to the tutorial manager.
 */
#include "Tutorial/CommonHelpTips.h"
#include "Tutorial/TutorialManager.h"
#include "core/callStack.h"
#include "ui/utils/loadChild.h"
#include "ui/views/widgets/cCheckButton.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <OgreException.h>

using namespace ruk;

cCommonHelpTip::cCommonHelpTip(cView* parent)
    : cAlphaBack(parent), m_text_pos(Vector2::ZERO), m_ok_pos(Vector2::ZERO), m_image(nullptr), m_text(nullptr),
      m_ok_btn(nullptr), m_image_checkbox(nullptr), m_stop_btn(nullptr), m_text_mult(1), m_text_interlinear(0),
      m_tip(-1), m_callback(nullptr), m_callback_arg(nullptr)
{
    RUK_TRY
    m_image = new cPicture(this);
    m_text = new cMultilineText(this);
    // The button has to be a direct child of this view, because ownerOf looks no further than the
    // immediate parent.
    m_ok_btn = new cTextAnimButton(this);
    m_image_checkbox = new cPicture(this);
    m_stop_btn = new cCheckButton(m_image_checkbox);
    m_ok_btn->setOnClick(onOk);
    RUK_CATCH("cCommonHelpTip::cCommonHelpTip")
}

void cCommonHelpTip::loadXML(iXml* xml)
{
    RUK_TRY
    cAlphaBack::loadXML(xml);
    loadChild(xml, "Image", m_image);
    loadChild(xml, "Text", m_text);
    loadChild(xml, "OkButton", m_ok_btn);
    loadChild(xml, "ImageCheckbox", m_image_checkbox);
    loadChild(xml, "StopTutorBtn", m_stop_btn);
    // Read once the children are loaded and before a tip moves them: a derived view adds the
    // panel's position to these offsets each time, so reading them back from a placed control
    // would add it twice.
    m_text_pos = m_text->getPosition();
    m_ok_pos = m_ok_btn->getPosition();
    m_text_mult = m_text->getTextMultiplier();
    m_text_interlinear = m_text->getTextInterlinear();
    RUK_CATCH("cCommonHelpTip::loadXML")
}

void cCommonHelpTip::setCallback(fTipsFunc callback, void* arg)
{
    m_callback = callback;
    m_callback_arg = arg;
}

void cCommonHelpTip::setTextMultiplier(Float multiplier)
{
    // Falling back to the loaded value keeps one tip's scale from carrying over to the next tip in
    // the same view.
    RUK_TRY
    m_text->setTextMultiplier(multiplier == -1 ? m_text_mult : multiplier);
    RUK_CATCH("cCommonHelpTip::setTextMultiplier")
}

void cCommonHelpTip::setTextInterlinear(Float interlinear)
{
    RUK_TRY
    m_text->setTextInterlinear(interlinear == -1 ? m_text_interlinear : interlinear);
    RUK_CATCH("cCommonHelpTip::setTextMultiplier")
}

void cCommonHelpTip::updateStopBtn()
{
    RUK_TRY
    m_image->show();
    m_image_checkbox->hide();
    RUK_CATCH("void cCommonHelpTip::updateStopBtn()")
}

cCommonHelpTip* cCommonHelpTip::ownerOf(cView* btn)
{
    // A null button and a parent of another type both end in the exception below, so callers need
    // not test the result.
    cCommonHelpTip* tip = btn ? dynamic_cast<cCommonHelpTip*>(btn->getParent()) : nullptr;
    if (!tip)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "self", "cCommonHelpTip::ownerOf");
    return tip;
}

void cCommonHelpTip::reportOk()
{
    // Without a manager the press is not reported, and the caller goes on to end the view.
    if (cTutorialManager* manager = cTutorialManager::getSingletonPtr())
        manager->onHideTip(this);
}

void cCommonHelpTip::onOk(cView* btn)
{
    RUK_TRY
    cCommonHelpTip* tip = ownerOf(btn);
    tip->reportOk();
    // The callback stays set after the call, so it runs again at the next OK unless it is
    // replaced.
    if (tip->m_callback)
        tip->m_callback(tip->m_callback_arg);
    tip->stop();
    RUK_CATCH("cCommonHelpTip::onOk")
}
