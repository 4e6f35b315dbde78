/*
 * Drives one modal message through its life: setText() fills it, open() starts the fade-in and
 * makes the box the active view, onAlphaShow() arms the OK button, and the click runs onOkBtn_s(),
 * which starts the fade-out. onAlphaHide() then undoes what open() did and reports the close. The
 * fade screen and the app delegate are optional at each step.
 */
#include "Notifications/cMessageBox.h"
#include "UI/Menus/cFadeScreen.h"
#include "cAppDelegate.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/iXml.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"

using namespace ruk;

namespace
{
const char* const MESSAGE_BOX_LAYOUT = "UI/MessageBox.xml";
}

cMessageBox::cMessageBox() : cComposite(nullptr), m_onClose(nullptr), m_covered(nullptr)
{
    RUK_TRY
    loadXML(cXmlManager::getSingletonPtr()->getXml(MESSAGE_BOX_LAYOUT)->getXml());
    RUK_CATCH("cMessageBox::cMessageBox()")
}

void cMessageBox::setText(const UTFString& text)
{
    RUK_TRY
    // A layout without the text has already been reported by the lookup.
    if (cMultilineText* line = getMultiText("Text"))
        line->setText(text, true);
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
        // Opening a box that is already the active view must not record the box as covered by
        // itself, or onAlphaHide() would hand the focus back to the hidden box.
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
    if (cTextAnimButton* ok = getTextAnimBtn("YesButton"))
        ok->setOnClick(onOkBtn_s);
    RUK_CATCH("void cMessageBox::onAlphaShow()")
}

void cMessageBox::onOkBtn_s(cView* sender)
{
    RUK_TRY
    cMessageBox* box = dynamic_cast<cMessageBox*>(sender->getParent());
    if (!box)
        return;
    box->clearButtonsHandlers();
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
    if (app && app->m_activeView == this)
        app->m_activeView = m_covered;
    m_covered = nullptr;
    if (tOnClose close = m_onClose)
    {
        // The pointer is copied and cleared before the call, so a handler the callback installs
        // for the next message is not wiped afterwards.
        m_onClose = nullptr;
        close(this);
    }
    RUK_CATCH("void cMessageBox::onAlphaHide()")
}
