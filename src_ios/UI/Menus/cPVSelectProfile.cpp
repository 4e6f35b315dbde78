/*
 * Adapts the engine's profile dialog to the game by replacing its delete handler and its key
 * handler. Deleting hides the screen and opens a yes/no question; both answers end in
 * backFromQuestion(), which discards the question and brings the screen back. The handlers are
 * static and find the screen through its singleton, so they check that it still exists.
 */
#include "UI/Menus/cPVSelectProfile.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "cAppDelegate.h"
#include "core/callStack.h"
#include "core/iStringManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextInput.h"

using namespace ruk;

cPVSelectProfile::cPVSelectProfile() : cSelectProfile(false, true)
{
    // The base constructor has already run, so the delete button exists and this handler takes the
    // place of the one it had.
    RUK_TRY
    getDeleteButton()->setOnUnclick(onDelete);
    RUK_CATCH("cPVSelectProfile::cPVSelectProfile")
}

cPVSelectProfile::~cPVSelectProfile() { unbindEscape(); }

void cPVSelectProfile::unbindEscape()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onEscapeKey);
}

// The engine dialog binds one handler for Enter and Escape: it is replaced by one that
// answers Escape only.
void cPVSelectProfile::enabled()
{
    // The base class goes first because its handler has to be bound before it can be taken off
    // below.
    RUK_TRY
    cSelectProfile::enabled();
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
    {
        if (input->isBindedKeyPress(this, onKey))
            input->unbindKeyPress(this, onKey);
        input->bindKeyPress(this, onEscapeKey);
    }
    RUK_CATCH("void cPVSelectProfile::enabled()")
}

// The base class knows nothing of onEscapeKey, so the binding made in enabled() is removed here.
void cPVSelectProfile::disabled()
{
    RUK_TRY
    cSelectProfile::disabled();
    unbindEscape();
    RUK_CATCH("void cPVSelectProfile::disabled()")
}

// The key is tested first, so the engine's handler never sees Enter; for other keys the result is
// false.
Bool cPVSelectProfile::onEscapeKey(cView* view, const OIS::KeyEvent& evt)
{
    RUK_TRY
    return evt.key == OIS::KC_ESCAPE && onKey(view, evt);
    RUK_CATCH("ruk::Bool cPVSelectProfile::onEscapeKey( cView* view, const OIS::KeyEvent& evt )")
}

void cPVSelectProfile::onDelete(cView*)
{
    RUK_TRY
    cSelectProfile* screen = getSingletonPtr();
    if (!screen)
        return;
    // The screen is put away but kept alive, since the question's text is built from its name
    // field and the answer returns to it.
    screen->disable();
    screen->hide();
    cYesNoDlg* question = new cYesNoDlg();
    question->m_on_yes = onDeleteConfirm;
    question->m_on_no = onDeleteDecline;
    // The question names the player it is about, on a line of its own.
    question->setText(iStringManager::getSingletonPtr()->getString(screen->getConfirmText()) + UTFString("\n") +
                      screen->getNameEdit()->getText());
    question->open(false);
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = question;
    RUK_CATCH("void cPVSelectProfile::onDelete(cView* _parent)")
}

// The engine's own handler does the deletion and still needs the question it is given, so the
// question is dropped afterwards.
void cPVSelectProfile::onDeleteConfirm(cView* yesno)
{
    RUK_TRY
    cSelectProfile::onDeleteConfirm(yesno);
    backFromQuestion(yesno);
    RUK_CATCH("void cPVSelectProfile::onDeleteConfirm(cView* yesno)")
}

void cPVSelectProfile::onDeleteDecline(cView* yesno)
{
    RUK_TRY
    backFromQuestion(yesno);
    RUK_CATCH("void cPVSelectProfile::onDeleteDecline(cView* yesno)")
}

// Either answer: the question goes, the screen comes back with the player's attention.
void cPVSelectProfile::backFromQuestion(cView* yesno)
{
    // After a yes the engine's handler has already had the question and may have discarded it; the
    // check prevents a second discard.
    if (yesno && !cScavenger::isInGarbage(yesno))
        cScavenger::discard(yesno);
    cSelectProfile* screen = getSingletonPtr();
    if (!screen)
        return;
    screen->enable();
    screen->show();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = screen;
}
