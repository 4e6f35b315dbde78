/*
 * Shows a message with one button and hands the player's attention back when it closes. open fades
 * the box in and makes it the active view; onAlphaShow then arms the button, whose click starts
 * the fade out. onAlphaHide undoes what open did and calls m_onClose last.
 */
#include "NotificationManager/cMessageBox.h"
#include "UI/cFadeScreen.h"
#include "cAppDelegate.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/iXml.h"
#include "ui/views/cAnimButton.h"
#include "ui/views/cMultilineText.h"

using namespace ruk;

namespace
{
const char* const LAYOUT = "UI/MessageBox.xml";
}

cMessageBox::cMessageBox() : cAlphaBack(nullptr), m_onClose(nullptr), m_covered(nullptr), m_text(nullptr), m_yes(nullptr)
{
    RUK_TRY
    m_text = new cMultilineText(this);
    m_yes = new cAnimButton(this);
    // The text and button must exist by now, because loadXML passes them their elements.
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    RUK_CATCH("cMessageBox::cMessageBox()")
}

void cMessageBox::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    iXml* element = nullptr;
    if (xml_doc->getChild("Text", element))
        m_text->loadXML(element);
    element = nullptr;
    if (xml_doc->getChild("YesButton", element))
        m_yes->loadXML(element);
    RUK_CATCH("void cMessageBox::loadXML(iXml* xml_doc)")
}

void cMessageBox::setText(const UTFString& text)
{
    RUK_TRY
    m_text->setText(text, true);
    RUK_CATCH("void cMessageBox::setText(const Ogre::UTFString& text)")
}

void cMessageBox::open()
{
    RUK_TRY
    alphaShow();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(this);
    if (cAppDelegate* app = cAppDelegate::getSingletonPtr())
    {
        // Opening a box that is already active must not record the box as its own covered view, or
        // closing would make the hidden box active again.
        if (app->m_activeView != this)
            m_covered = app->m_activeView;
        app->m_activeView = this;
    }
    RUK_CATCH("void cMessageBox::open()")
}

void cMessageBox::onAlphaShow()
{
    RUK_TRY
    cAlphaBack::onAlphaShow();
    m_yes->setOnClick(onOkBtn_s);
    RUK_CATCH("void cMessageBox::onAlphaShow()")
}

void cMessageBox::onOkBtn_s(cView* sender)
{
    RUK_TRY
    cMessageBox* box = dynamic_cast<cMessageBox*>(sender->getParent());
    if (!box)
        return;
    // Disarmed before the fade out, so a second click does not start it again.
    box->m_yes->setOnClick(nullptr);
    box->alphaHide();
    RUK_CATCH("void cMessageBox::onOkBtn_s(cView* sender)")
}

void cMessageBox::onAlphaHide()
{
    RUK_TRY
    cAlphaBack::onAlphaHide();
    hide();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    // The view the box covered has the player's attention again.
    cAppDelegate* app = cAppDelegate::getSingletonPtr();
    // If another view has become active meanwhile, it keeps its place.
    if (app && app->m_activeView == this)
        app->m_activeView = m_covered;
    m_covered = nullptr;
    // The callback is copied and cleared before the call, so it runs once per setting and may set
    // a new one for the next opening without losing it.
    if (tOnClose close = m_onClose)
    {
        m_onClose = nullptr;
        close(this);
    }
    RUK_CATCH("void cMessageBox::onAlphaHide()")
}
