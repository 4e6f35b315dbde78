/*
 * Shows a notice with an OK button and reports its closing to whoever opened it. The opener
 * creates it, shows and enables it, and fills in the close function and its argument. OK and
 * Escape meet in close(), which calls that function and then discards the notice.
 */
#include "UI/Menus/cSystemMessage.h"
#include "UI/escapeKey.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"

using namespace ruk;

const char* const cSystemMessage::LAYOUT = "UI/SystemMessage.xml";
// The initializer of a static member is in class scope, which is why it may name the private
// close().
const cInputManagerUI::fKey cSystemMessage::onEscapeKey = closeOnEscape<cSystemMessage, &cSystemMessage::close>;

cSystemMessage::cSystemMessage()
    : cBack(nullptr), m_on_close(nullptr), m_close_arg(nullptr), m_text(nullptr), m_ok_btn(nullptr), m_closed(false)
{
    RUK_TRY
    m_text = new cMultilineText(this);
    m_ok_btn = new cTextAnimButton(this);
    m_ok_btn->setOnUnclick(onOkButton);
    cXmlResourcePtr layout = cXmlManager::getSingletonPtr()->getXml(LAYOUT);
    loadXML(layout->getXml());
    bindEscape(this, onEscapeKey);
    RUK_CATCH("cSystemMessage::cSystemMessage")
}

cSystemMessage::~cSystemMessage() { unbindEscape(this, onEscapeKey); }

void cSystemMessage::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cBack::loadXML(xml_doc);
    loadChild(xml_doc, "Msg", m_text);
    loadChild(xml_doc, "OkButton", m_ok_btn);
    // Enabled in code after loading, so the notice can be answered whatever state the layout gave
    // the button.
    m_ok_btn->enable();
    RUK_CATCH("cSystemMessage::loadXML")
}

void cSystemMessage::enabled()
{
    RUK_TRY
    cBack::enabled();
    bindEscape(this, onEscapeKey);
    RUK_CATCH("void cSystemMessage::enabled()")
}

void cSystemMessage::disabled()
{
    RUK_TRY
    cBack::disabled();
    unbindEscape(this, onEscapeKey);
    RUK_CATCH("void cSystemMessage::disabled()")
}

// The flag stops a second OK or Escape from calling the opener again while the notice waits for
// its deletion.
void cSystemMessage::close()
{
    if (m_closed)
        return;
    if (m_on_close)
        m_on_close(m_close_arg);
    m_closed = true;
    hide();
    disable();
    // Deletion is deferred, so the members can still be used for the unbinding that follows.
    cScavenger::discard(this);
    unbindEscape(this, onEscapeKey);
}

// A missing sender, or one whose parent is not a notice, is ignored.
void cSystemMessage::onOkButton(cView* _sender)
{
    RUK_TRY
    if (cSystemMessage* message = dynamic_cast<cSystemMessage*>(_sender ? _sender->getParent() : nullptr))
        message->close();
    RUK_CATCH("cSystemMessage::onOkButton")
}

