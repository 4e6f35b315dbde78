/*
 * Builds a name-entry dialog from a layout and turns the typed name into the current profile. The
 * OK button and the Return key both end in onOk, which refuses an empty name, replaces the
 * cProfile object, starts closing the dialog and then tells the owner. The callbacks are static
 * and reach the dialog through its singleton pointer, so those that touch it check for null first.
 */
#include "ui/views/dialogs/cNewProfile.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/profileName.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextInput.h"
#include "ui/views/widgets/cTextLine.h"

namespace ruk
{
cNewProfile::cNewProfile(const String& xml_file)
    : cBack(nullptr), m_on_user_ok(nullptr), m_ok_button(nullptr), m_name_edit(nullptr)
{
    RUK_TRY
    m_ok_button = new cTextAnimButton(this);
    m_name_edit = new cTextInput(this);
    m_ok_button->setOnUnclick(onOk);
    cXmlResourcePtr document = iResourceManager::getSingletonPtr()->getXml(xml_file);
    loadXML(document->getXml());
    // Attached after the layout is loaded, so neither the filter nor onNameChanged is in place
    // while the field reads its element.
    m_name_edit->setCharFilter(OnConfirmChar);
    m_name_edit->setOnChange(onNameChanged);
    RUK_CATCH("cNewProfile::cNewProfile(String xml_file)")
}

cNewProfile::~cNewProfile() { release(); }

Int cNewProfile::getType() { return VIEW_TYPE_NEW_PROFILE; }

void cNewProfile::loadXML(iXml* xml)
{
    RUK_TRY
    cBack::loadXML(xml);
    iXml* child = nullptr;
    if (xml->getChild("NameEdit", child))
        m_name_edit->loadXML(child);
    if (xml->getChild("OkButton", child))
        m_ok_button->loadXML(child);
    if (xml->getChild("Texts", child))
    {
        const UInt count = child->getChildCount();
        for (UInt i = 0; i < count; ++i)
        {
            iXml* item = nullptr;
            if (!child->getChild(i, item) || !item)
                continue;
            cTextLine* line = new cTextLine(this);
            line->loadXML(item);
            m_backs.insert(line);
        }
    }
    RUK_CATCH("void cNewProfile::loadXML(iXml* xml_doc)")
}

void cNewProfile::getDebugInfo(tDebugInfo& info)
{
    cBack::getDebugInfo(info);
    info["Type"] = "7";
    info["Global_pattern"] = "";
}

void cNewProfile::enabled()
{
    cBack::enabled();
    m_name_edit->setFocus(true);
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (input && !input->isBindedKeyPress(this, onKey))
        input->bindKeyPress(this, onKey);
}

void cNewProfile::disabled()
{
    cBack::disabled();
    release();
}

// Runs from both disabled() and the destructor, so it has to bear a second call: the key is
// unbound only while it is still bound.
void cNewProfile::release()
{
    m_name_edit->setFocus(false);
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (input && input->isBindedKeyPress(this, onKey))
        input->unbindKeyPress(this, onKey);
}

Bool cNewProfile::isNameEmpty() const { return m_name_edit->getText().empty(); }

const UTFString& cNewProfile::getName() const { return m_name_edit->getText(); }

void cNewProfile::callUserOk()
{
    if (m_on_user_ok)
        m_on_user_ok();
}

void cNewProfile::onOk(cView*)
{
    RUK_TRY
    cNewProfile* self = getSingletonPtr();
    if (!self || self->isNameEmpty())
        return;
    // The old profile object goes before the new one is built, as only one may be the singleton.
    // The name lives in the text field, not in the profile, so it survives the delete.
    delete cProfile::getSingletonPtr();
    new cProfile(self->getName());
    // Closing only starts the fade, so self is still valid for the callback on the next line.
    self->discardTransparently();
    self->callUserOk();
    RUK_CATCH("void cNewProfile::onOk(cView* parent)")
}

void cNewProfile::onNameChanged(cTextInput*)
{
    cNewProfile* self = getSingletonPtr();
    if (!self)
        return;
    if (self->isNameEmpty())
        self->m_ok_button->disable();
    else if (!self->m_ok_button->isEnabled())
        self->m_ok_button->enable();
}

Bool cNewProfile::OnConfirmChar(const UInt& ch) { return isProfileNameChar(ch); }

Bool cNewProfile::onKey(cView*, const OIS::KeyEvent& event)
{
    if (event.key != OIS::KC_RETURN)
        return false;
    // An empty name is refused inside onOk; Return counts as handled even then.
    onOk(nullptr);
    return true;
}
}
