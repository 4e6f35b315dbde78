/*
 * Runs one question from opening to answer as a chain of fade callbacks. The open call starts the
 * fade-in, onAlphaShow connects the buttons and the Escape key, answer records the choice and
 * starts the fade-out, and onAlphaHide disconnects the key and calls the chosen function. The
 * m_answered flag guards the chain, and open clears it so the same dialog can ask again.
 */
#include "UI/Dialogs/cYesNoDlg.h"
#include "cAppDelegate.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"

using namespace ruk;

const char* const cYesNoDlg::LAYOUT = "UI/YesNo.xml";

cYesNoDlg::cYesNoDlg() : cComposite(nullptr), m_on_yes(nullptr), m_on_no(nullptr), m_result(false), m_answered(false)
{
    RUK_TRY
    cXmlResourcePtr layout = cXmlManager::getSingletonPtr()->getXml(LAYOUT);
    loadXML(layout->getXml());
    RUK_CATCH("cYesNoDlg::cYesNoDlg( cGame* parent )")
}

// A dialog deleted while it waits must not leave its key handler behind.
cYesNoDlg::~cYesNoDlg() { unbindExit(); }

void cYesNoDlg::unbindExit()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onExit);
}

cTextAnimButton* cYesNoDlg::yesButton() { return getTextAnimBtn("YesButton"); }

cTextAnimButton* cYesNoDlg::noButton() { return getTextAnimBtn("NoButton"); }

void cYesNoDlg::setText(const UTFString& txt)
{
    RUK_TRY
    if (cMultilineText* text = getMultiText("Text"))
        text->setText(txt, true);
    RUK_CATCH("void cYesNoDlg::setText( const UTFString& txt )")
}

void cYesNoDlg::open(Bool swap)
{
    RUK_TRY
    cTextAnimButton* yes = yesButton();
    cTextAnimButton* no = noButton();
    if (swap && yes && no)
    {
        // A copy, because the first setPosition overwrites the yes button's place. With yes at x
        // 10 and no at x 90 they end at 90 and 10; another open with swap puts them back.
        const Vector2 yesPosition = yes->getPosition();
        yes->setPosition(Vector2(no->getPosition()));
        no->setPosition(yesPosition);
    }
    m_answered = false;
    alphaShow();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = this;
    RUK_CATCH("void cYesNoDlg::open()")
}

void cYesNoDlg::onAlphaShow()
{
    RUK_TRY
    cComposite::onAlphaShow();
    if (cTextAnimButton* yes = yesButton())
        yes->setOnClick(onOkBtn_s);
    if (cTextAnimButton* no = noButton())
        no->setOnClick(onCancelBtn_s);
    cInputManagerUI::getSingletonPtr()->bindKeyPress(this, onExit);
    RUK_CATCH("void cYesNoDlg::onAlphaShow()")
}

// The flag is what stops a second answer from the keyboard: the button handlers go at once, but
// Escape stays bound until the fade-out ends.
void cYesNoDlg::answer(Bool yes)
{
    if (m_answered)
        return;
    m_answered = true;
    m_result = yes;
    clearButtonsHandlers();
    alphaHide();
}

void cYesNoDlg::onOkBtn_s(cView* v)
{
    RUK_TRY
    if (cYesNoDlg* dialog = ownerOf<cYesNoDlg>(v))
        dialog->answer(true);
    RUK_CATCH("void cYesNoDlg::onOkBtn_s( cView* v )")
}

void cYesNoDlg::onCancelBtn_s(cView* v)
{
    RUK_TRY
    if (cYesNoDlg* dialog = ownerOf<cYesNoDlg>(v))
        dialog->answer(false);
    RUK_CATCH("void cYesNoDlg::onCancelBtn_s( cView* v )")
}

// Returns true for other keys too, though Escape alone gives an answer.
bool cYesNoDlg::onExit(cView* view, const OIS::KeyEvent& evt)
{
    RUK_TRY
    if (evt.key == OIS::KC_ESCAPE)
        static_cast<cYesNoDlg*>(view)->answer(false);
    return true;
    RUK_CATCH("bool cYesNoDlg::onExit(cView* view, const OIS::KeyEvent& evt)")
}

void cYesNoDlg::onAlphaHide()
{
    RUK_TRY
    cComposite::onAlphaHide();
    hide();
    // Unbound before the answer runs: the answer may delete the dialog.
    unbindExit();
    // Read into a local before the call, as no member may be used after it. A null function just
    // leaves the dialog hidden.
    const tAnswer answerFunction = m_result ? m_on_yes : m_on_no;
    if (answerFunction)
        answerFunction(this);
    RUK_CATCH("void cYesNoDlg::onAlphaHide()")
}
