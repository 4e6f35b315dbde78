/*
 * Puts up a yes/no question that holds the input while it waits. The constructor makes the
 * children, fills them from the layout, wires the buttons and only then takes Escape and becomes
 * the modal view. A button release and Escape both end in answer(), which gives the input back and
 * then calls m_on_yes or m_on_no with the dialog. The button callbacks are static and find their
 * dialog through the button's parent, while the hover callbacks only swap the bee.
 */
#include "UI/Menus/cYesNoExit.h"
#include "core/cEngine.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/iXml.h"
#include "ui/input/modalView.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>

using namespace ruk;

namespace
{
const char* const YES_NO_EXIT_LAYOUT = "UI/YesNoExit.xml";
}

cYesNoExit::cYesNoExit()
    : cBack(nullptr), m_on_yes(defaultOnSelect), m_on_no(defaultOnSelect), m_yes_btn(nullptr), m_no_btn(nullptr),
      m_text(nullptr), m_bee0(nullptr), m_bee1(nullptr), m_bee2(nullptr)
{
    // The children must exist before loadXML(), which loads the layout into them. Called from a
    // constructor, loadXML() is this class's own version, even if a class were derived from it.
    RUK_TRY
    m_yes_btn = new cTextAnimButton(this);
    m_no_btn = new cTextAnimButton(this);
    m_text = new cMultilineText(this);
    m_bee0 = new cPicture(this);
    m_bee1 = new cPicture(this);
    m_bee2 = new cPicture(this);
    cXmlResourcePtr document = cXmlManager::getSingletonPtr()->getXml(YES_NO_EXIT_LAYOUT);
    loadXML(document->getXml());

    m_yes_btn->setOnUnclick(onYesButton);
    m_no_btn->setOnUnclick(onNoButton);
    m_yes_btn->setOnHover(onYesButtonHower);
    m_no_btn->setOnHover(onNoButtonHower);
    m_yes_btn->setOnUnhover(onUnButtonHower);
    m_no_btn->setOnUnhover(onUnButtonHower);
    // The question alone takes keys and the pointer until it is answered: nothing behind
    // it answers the same Escape or takes a click.
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->bindKeyPress(this, onEscapeKey);
    setModalView(this);
    // Whatever the layout leaves visible, the dialog starts with the resting pose alone.
    showBee(m_bee0);

    // The question must be seen even when the window was minimised.
    cEngine* engine = cEngine::getSingletonPtr();
    if (engine && engine->mWindow)
        engine->mWindow->setHidden(false);
    RUK_CATCH("cYesNoExit::cYesNoExit(cView *_parent)")
}

cYesNoExit::~cYesNoExit() { releaseInput(); }

// Runs from answer() and again from the destructor, so it has to bear being repeated.
void cYesNoExit::releaseInput()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onEscapeKey);
    // Another view may have become modal in the meantime; only the dialog's own claim is
    // withdrawn.
    if (getModalView() == this)
        setModalView(nullptr);
}

void cYesNoExit::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cBack::loadXML(xml_doc);
    loadChild(xml_doc, "YesButton", m_yes_btn);
    loadChild(xml_doc, "NoButton", m_no_btn);
    loadChild(xml_doc, "Text", m_text);
    loadChild(xml_doc, "Bee0", m_bee0);
    loadChild(xml_doc, "Bee1", m_bee1);
    loadChild(xml_doc, "Bee2", m_bee2);
    RUK_CATCH("void cYesNoExit::loadXML(iXml *xml_doc)")
}

// Compares by pointer, so a pose that is none of the three hides them all.
void cYesNoExit::showBee(cPicture* pose)
{
    for (cPicture* bee : {m_bee0, m_bee1, m_bee2})
    {
        if (!bee)
            continue;
        if (bee == pose)
            bee->show();
        else
            bee->hide();
    }
}

// The input goes back first, because the chosen function may open another view or destroy this
// dialog. For the same reason nothing of the dialog is touched after the call. With a null answer
// the input is released and the dialog stays as it is.
void cYesNoExit::answer(tAnswer chosen)
{
    releaseInput();
    if (chosen)
        chosen(this);
}

void cYesNoExit::defaultOnSelect(cView* _self)
{
    RUK_TRY
    if (_self)
        _self->hide();
    RUK_CATCH("void cYesNoExit::defaultOnSelect(cView *_self)")
}

void cYesNoExit::onYesButton(cView* _sender)
{
    RUK_TRY
    if (cYesNoExit* dialog = dynamic_cast<cYesNoExit*>(_sender->getParent()))
        dialog->answer(dialog->m_on_yes);
    RUK_CATCH("void cYesNoExit::onYesButton(cView *_sender)")
}

void cYesNoExit::onNoButton(cView* _sender)
{
    RUK_TRY
    if (cYesNoExit* dialog = dynamic_cast<cYesNoExit*>(_sender->getParent()))
        dialog->answer(dialog->m_on_no);
    RUK_CATCH("void cYesNoExit::onNoButton(cView *_sender)")
}

void cYesNoExit::onYesButtonHower(cView* _sender)
{
    RUK_TRY
    if (cYesNoExit* dialog = dynamic_cast<cYesNoExit*>(_sender->getParent()))
        dialog->showBee(dialog->m_bee2);
    RUK_CATCH("void cYesNoExit::onYesButtonHower(cView *_sender)")
}

void cYesNoExit::onNoButtonHower(cView* _sender)
{
    RUK_TRY
    if (cYesNoExit* dialog = dynamic_cast<cYesNoExit*>(_sender->getParent()))
        dialog->showBee(dialog->m_bee1);
    RUK_CATCH("void cYesNoExit::onNoButtonHower(cView *_sender)")
}

// Goes back to the resting pose only when the pointer is over neither button.
void cYesNoExit::onUnButtonHower(cView* _sender)
{
    RUK_TRY
    // A press fires the unhover callback too, after the button became pressed.
    cButtonPrototype* button = dynamic_cast<cButtonPrototype*>(_sender);
    // Without this return a press would show the resting bee although the pointer is still over
    // the button.
    if (button && button->getState() == cButtonPrototype::BS_PRESSED)
        return;
    cYesNoExit* dialog = dynamic_cast<cYesNoExit*>(_sender->getParent());
    if (!dialog)
        return;
    // Leaving one button straight onto the other may come after entering the other.
    if (_sender == dialog->m_yes_btn && dialog->m_no_btn->getState() == cButtonPrototype::BS_HOVERED)
        dialog->showBee(dialog->m_bee1);
    else if (_sender == dialog->m_no_btn && dialog->m_yes_btn->getState() == cButtonPrototype::BS_HOVERED)
        dialog->showBee(dialog->m_bee2);
    else
        dialog->showBee(dialog->m_bee0);
    RUK_CATCH("void cYesNoExit::onUnButtonHower(cView *_sender)")
}

// Escape counts as "no"; other keys return false and change nothing. The cast relies on the
// constructor having bound the handler with the dialog itself, and the dialog is not read again
// after answer().
Bool cYesNoExit::onEscapeKey(cView* v, const OIS::KeyEvent& evt)
{
    RUK_TRY
    if (evt.key != OIS::KC_ESCAPE)
        return false;
    cYesNoExit* dialog = static_cast<cYesNoExit*>(v);
    dialog->answer(dialog->m_on_no);
    return true;
    RUK_CATCH("ruk::Bool cYesNoExit::onEscapeKey( cView* v, const OIS::KeyEvent& evt )")
}
