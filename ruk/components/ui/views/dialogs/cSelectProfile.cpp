/*
 * Keeps a list of profile names, a name field and a set of buttons in step, and switches, creates
 * or deletes profiles through the cProfile singleton. Typing goes through nameRule, which derives
 * the buttons from the field and the list; picking a row sets them directly. OK and the cancels
 * end in close, while Delete hands over to a separate cYesNo whose two answers bring this dialog
 * back. The layout has to be loaded before enabled() will show the current name.
 */
#include "ui/utils/loadChild.h"
#include "ui/views/dialogs/cSelectProfile.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/profileName.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cBorder.h"
#include "ui/views/widgets/cListBox.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextButton.h"
#include "ui/views/widgets/cTextInput.h"
#include "ui/views/widgets/cTextLine.h"
#include "ui/views/dialogs/cYesNo.h"
#include "utils/toString.h"
#include "utils/utf8.h"

namespace ruk
{
namespace
{
const char* const LAYOUT = "UI/SelectUser.xml";
// Typed and taken away again to bring the buttons into their empty-list state.
const char* const PLACEHOLDER = "_1_2_fictitioust_temporary_text_2_1_";

void showAndEnable(cView* view, Bool on)
{
    if (on)
    {
        view->show();
        view->enable();
    }
    else
    {
        view->hide();
        view->disable();
    }
}
}

cSelectProfile::cSelectProfile(Bool hideCancel, Bool loadLayout)
    : cBack(nullptr), m_on_user_ok(nullptr), m_on_user_cancel(nullptr), m_user_list(nullptr),
      m_name_edit(nullptr), m_exit_button(nullptr), m_delete_button(nullptr), m_ok_button(nullptr),
      m_cancel_button(nullptr), m_background(nullptr), m_big_logo(nullptr), m_name_substrate(nullptr),
      m_enter_name_text(nullptr), m_hide_cancel(hideCancel), m_selected_item(-1), m_initialized(false),
      m_confirm(nullptr)
{
    RUK_TRY
    m_user_list = new cListBox(this);
    m_name_edit = new cTextInput(this);
    m_exit_button = new cTextAnimButton(this);
    m_delete_button = new cTextAnimButton(this);
    m_ok_button = new cTextAnimButton(this);
    m_cancel_button = new cTextAnimButton(this);
    m_background = new cBorder(this);
    m_big_logo = new cBorder(this);
    m_name_substrate = new cBorder(this);
    m_enter_name_text = new cTextLine(this);
    // The question gets no owner, so it neither disables this dialog nor enables it again;
    // onDelete and the two answer handlers do that. The empty file name selects the default layout
    // of cYesNo.
    m_confirm = new cYesNo(nullptr, "");

    m_ok_button->setOnUnclick(onOk);
    m_exit_button->setOnUnclick(onCancel);
    m_delete_button->setOnUnclick(onDelete);
    m_cancel_button->setOnUnclick(onCancelForced);
    m_name_edit->setOnChange(onNameChanged);
    m_name_edit->setCharFilter(OnConfirmChar);
    m_confirm->setOnYes(onDeleteConfirm);
    m_confirm->setOnNo(onDeleteDecline);
    m_user_list->m_on_item_select = onNameSelect;
    // Without this load m_initialized stays false, and enabled() leaves the name field and buttons
    // alone until loadXML has been called.
    if (loadLayout)
        loadXML(LAYOUT);
    RUK_CATCH("cSelectProfile::cSelectProfile")
}

cSelectProfile::~cSelectProfile()
{
    release();
    // The question is a root view, not a child, so it has to be discarded here. The checks skip
    // one that is already deleted or already waiting for deletion.
    if (cUI::isAlive(m_confirm) && !cScavenger::isInGarbage(m_confirm))
        cScavenger::discard(m_confirm);
}

Int cSelectProfile::getType() { return VIEW_TYPE_SELECT_PROFILE; }

void cSelectProfile::loadXML(const String& xml_file)
{
    RUK_TRY
    cXmlResourcePtr document = iResourceManager::getSingletonPtr()->getXml(xml_file);
    loadXML(document->getXml());
    RUK_CATCH("cSelectProfile::loadXML")
}

void cSelectProfile::loadXML(iXml* xml)
{
    RUK_TRY
    cBack::loadXML(xml);
    m_ok_text = decodeUtf8(xml->getAttribute("StringOK"));
    m_new_text = decodeUtf8(xml->getAttribute("StringNew"));
    m_confirm_text = decodeUtf8(xml->getAttribute("StringConfirm"));
    loadChild(xml, "Background", m_background);
    loadChild(xml, "BigLogo", m_big_logo);
    loadChild(xml, "NameSubstrate", m_name_substrate);
    loadChild(xml, "EnterNameText", m_enter_name_text);
    loadChild(xml, "NameEdit", m_name_edit);
    loadChild(xml, "OkButton", m_ok_button);
    iXml* child = nullptr;
    if (xml->getChild("ExitButton", child))
    {
        m_exit_button->loadXML(child);
        // Hiding Exit also turns off Escape, because onCancel acts only while this button is
        // shown.
        if (m_hide_cancel)
            m_exit_button->hide();
    }
    loadChild(xml, "DeleteButton", m_delete_button);
    m_delete_button->hide();
    loadChild(xml, "CancelButton", m_cancel_button);
    m_cancel_button->hide();
    if (xml->getChild("UserList", child))
    {
        m_user_list->loadXML(child);
        updateList();
    }
    // Set once the texts and the list are in place, since nameRule, which enabled() then runs,
    // depends on both.
    m_initialized = true;
    showAndEnable(m_confirm, false);
    m_confirm->getText()->setText(m_confirm_text, true);
    RUK_CATCH("void cSelectProfile::loadXML(iXml* xml_doc)")
}

void cSelectProfile::getDebugInfo(tDebugInfo& info)
{
    cBack::getDebugInfo(info);
    info["Type"] = "6";
    info["Selected_item"] = toString(m_selected_item);
    info["Is_initialized"] = m_initialized ? "true" : "false";
    info["Hide_cancel"] = m_hide_cancel ? "true" : "false";
    info["String_ok"] = m_ok_text.asUTF8();
    info["String_new"] = m_new_text.asUTF8();
    info["String_confirm"] = m_confirm_text.asUTF8();
}

void cSelectProfile::updateList()
{
    RUK_TRY
    m_user_list->clear();
    // Without a profile object the list simply stays empty, which also blocks both cancel
    // handlers.
    if (cProfile* profile = cProfile::getSingletonPtr())
    {
        cProfile::NAME_LIST names;
        profile->getNames(names);
        for (const UTFString& name : names)
            m_user_list->addItem(name);
    }
    RUK_CATCH("void cSelectProfile::updateList()")
}

void cSelectProfile::enabled()
{
    cBack::enabled();
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        if (!input->isBindedKeyPress(this, onKey))
            input->bindKeyPress(this, onKey);
    cProfile* profile = cProfile::getSingletonPtr();
    if (profile && m_initialized)
    {
        m_name_edit->setText(profile->getCurrentUser());
        // Called directly, so the buttons match the name whether or not setText reports a change.
        nameRule();
        // Takes back the disabling done by onDeleteConfirm when the last profile was deleted.
        m_cancel_button->enable();
    }
    m_name_edit->setFocus(true);
}

void cSelectProfile::disabled()
{
    cBack::disabled();
    release();
}

void cSelectProfile::release()
{
    m_name_edit->setFocus(false);
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (input && input->isBindedKeyPress(this, onKey))
        input->unbindKeyPress(this, onKey);
}

Bool cSelectProfile::isShown(cView* view) { return view->isEnabled() && view->isVisible(); }

// The callback comes by value and runs last, when the dialog is already on its way out.
void cSelectProfile::close(tUserCallback then)
{
    discardTransparently();
    if (then)
        then();
}

// The name must not refer to storage inside the current profile object, which is destroyed before
// the name is read. With an empty name the singleton stays null, so callers have to check it.
void cSelectProfile::makeCurrent(const UTFString& name)
{
    delete cProfile::getSingletonPtr();
    if (!name.empty())
        new cProfile(name);
}

void cSelectProfile::onNameChanged(cTextInput*)
{
    if (cSelectProfile* self = getSingletonPtr())
        self->nameRule();
}

// Sorts the name into three cases. Empty: OK is disabled. Listed: OK carries the select text and
// Delete replaces Cancel. New: OK carries the create text while there is room, and Cancel replaces
// Delete. With 14 rows a new name passes 14 < 15 and can be created; with 15 rows OK is disabled,
// yet a listed name still enables it.
void cSelectProfile::nameRule()
{
    const UTFString& name = m_name_edit->getText();
    if (name.empty())
    {
        m_ok_button->disable();
        m_delete_button->hide();
        m_cancel_button->show();
        return;
    }
    m_ok_button->show();
    m_ok_button->enable();
    // Index 0 is a valid match, so only a negative result means that the name is not listed.
    if (m_user_list->findItem(name) >= 0)
    {
        m_ok_button->setText(m_ok_text);
        m_delete_button->show();
        m_cancel_button->hide();
        return;
    }
    if (m_user_list->getRows().size() < MAX_PROFILES)
        m_ok_button->setText(m_new_text);
    else
        m_ok_button->disable();
    m_delete_button->hide();
    m_cancel_button->show();
}

void cSelectProfile::onNameSelect(UInt item, cListBox* inst)
{
    RUK_TRY
    cSelectProfile* self = getSingletonPtr();
    if (!self || item >= inst->getRows().size())
        return;
    // A copy, so the name does not depend on the row while the field and the profile are being
    // changed.
    const UTFString text = inst->getRows()[item]->getCaption()->m_text;
    self->m_name_edit->setText(text);
    self->m_selected_item = Int(item);
    // The picked profile becomes current at once, not on OK, so leaving through a cancel keeps the
    // choice.
    makeCurrent(text);
    showAndEnable(self->m_delete_button, true);
    self->m_ok_button->show();
    self->m_ok_button->setText(self->m_ok_text);
    self->m_ok_button->enable();
    self->m_cancel_button->hide();
    RUK_CATCH("void cSelectProfile::onNameSelect(UInt item, cListBox* inst)")
}

void cSelectProfile::onOk(cView*)
{
    RUK_TRY
    cSelectProfile* self = getSingletonPtr();
    if (!self || self->m_name_edit->getText().empty())
        return;
    // Done before close, so the owner's callback already finds the chosen profile current.
    makeCurrent(self->m_name_edit->getText());
    self->close(self->m_on_user_ok);
    RUK_CATCH("void cSelectProfile::onOk(cView* parent)")
}

// Serves both the Exit button and Escape. It needs at least one listed profile and a usable Exit
// button, so a dialog built with hideCancel ignores Escape once its layout has hidden that button.
void cSelectProfile::onCancel(cView*)
{
    cSelectProfile* self = getSingletonPtr();
    if (self && !self->m_user_list->getRows().empty() && isShown(self->m_exit_button))
        self->close(self->m_on_user_cancel);
}

// Does not look at the Exit button, so Cancel works even where Exit is hidden; an empty list still
// blocks it.
void cSelectProfile::onCancelForced(cView*)
{
    cSelectProfile* self = getSingletonPtr();
    if (self && !self->m_user_list->getRows().empty())
        self->close(self->m_on_user_cancel);
}

void cSelectProfile::onDelete(cView*)
{
    RUK_TRY
    cSelectProfile* self = getSingletonPtr();
    if (!self)
        return;
    // The dialog steps aside while the question is open; onDeleteConfirm and onDeleteDecline both
    // undo this.
    self->disable();
    self->hide();
    self->m_confirm->show();
    self->m_confirm->enable();
    RUK_CATCH("void cSelectProfile::onDelete(cView* _parent)")
}

void cSelectProfile::onDeleteConfirm(cView* yesno)
{
    RUK_TRY
    cSelectProfile* self = getSingletonPtr();
    if (!self)
        return;
    // A copy, because the field is cleared below. What gets deleted is the name in the field, not
    // the row last picked.
    const UTFString name = self->m_name_edit->getText();
    if (!name.empty())
    {
        if (cProfile* profile = cProfile::getSingletonPtr())
            profile->deleteProfile(name);
        self->updateList();
        self->m_delete_button->hide();
        self->m_name_edit->setText(UTFString());
        // A copy: the profile object holding the name goes first.
        cProfile* profile = cProfile::getSingletonPtr();
        const UTFString current = profile ? profile->getCurrentUser() : UTFString();
        // Rebuilds the profile object for whichever user is current after the deletion; with none
        // left, no object remains.
        makeCurrent(current);
    }
    showAndEnable(yesno, false);
    // Comes after makeCurrent, because enabled() fills the field from the current profile.
    self->enable();
    self->show();
    // The dialog can still be closed while a profile is left to be current; with none
    // left the player has to make one.
    if (self->m_user_list->getRows().empty())
    {
        self->m_exit_button->hide();
        self->m_delete_button->hide();
        self->m_cancel_button->show();
        self->m_cancel_button->disable();
        // The placeholder is not empty and not in the empty list, so the first nameRule gives OK
        // the create text. The second one sees an empty name and disables OK but leaves its text
        // alone. Clearing the field directly could leave the select text of the deleted name on
        // the button. Cancel ends up visible but disabled.
        self->m_name_edit->setText(UTFString(PLACEHOLDER));
        self->nameRule();
        self->m_name_edit->setText(UTFString());
        self->nameRule();
    }
    RUK_CATCH("void cSelectProfile::onDeleteConfirm(cView* yesno)")
}

// Nothing was changed, so it is enough to put the question away and bring the dialog back.
void cSelectProfile::onDeleteDecline(cView* yesno)
{
    showAndEnable(yesno, false);
    if (cSelectProfile* self = getSingletonPtr())
    {
        self->enable();
        self->show();
    }
}

Bool cSelectProfile::OnConfirmChar(const UInt& ch) { return isProfileNameChar(ch); }

// onOk refuses only an empty name, so the profile limit rests on the state of the OK button, which
// is why Return checks that first. Both keys count as handled even when they do nothing.
Bool cSelectProfile::onKey(cView*, const OIS::KeyEvent& event)
{
    cSelectProfile* self = getSingletonPtr();
    if (!self)
        return false;
    if (event.key == OIS::KC_RETURN)
    {
        // Return is the OK button: a disabled OK (the profile limit) creates nothing.
        if (isShown(self->m_ok_button))
            onOk(nullptr);
        return true;
    }
    if (event.key == OIS::KC_ESCAPE)
    {
        onCancel(nullptr);
        return true;
    }
    return false;
}
}
