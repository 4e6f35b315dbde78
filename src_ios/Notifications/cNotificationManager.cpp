/*
 * Turns message ids into texts and shows them in one of two ways. showWarning() copies a prototype
 * text, moves the older warnings on and hands the copy to the fades object, while showMessage()
 * fills and opens one reused modal box. Both take their words from the table that loadXML() fills.
 * The warnings stay in the list until the fades object reports that all have ended, and
 * onActionsFinished_s() then discards them together.
 */
#include "Notifications/cNotificationManager.h"
#include "Notifications/cMessageBox.h"
#include "Notifications/cWarningFades.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/iStringManager.h"
#include "core/iXml.h"
#include "core/log.h"
#include "render/cSpriteManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "utils/fromString.h"

using namespace ruk;

namespace
{
const char* const NOTIFICATIONS_LAYOUT = "UI/NotificationManager.xml";

struct sMessageName
{
    Int id;
    const char* element;
};
// Ids are indexes into m_messages and leave a gap: there is no entry for 2, so its text stays
// empty. A new id must stay below MESSAGE_COUNT, which sizes the vector.
const sMessageName MESSAGES[] = {{cNotificationManager::NETWORK_IS_NOT_AVAILABLE, "NetworkIsNotAvailable"},
                                 {cNotificationManager::MAIL_IS_NOT_AVAILABLE, "MailIsNotAvailable"},
                                 {cNotificationManager::GAME_CENTER_IS_DISABLED, "GameCenterIsDisabled"}};
}

cNotificationManager::cNotificationManager()
    : m_warningPrototype(nullptr), m_defaultPosition(Vector2::ZERO), m_messages(MESSAGE_COUNT), m_actions(nullptr),
      m_position(Vector2::ZERO), m_deltaPosition(Vector2::ZERO), m_showingTime(0), m_fadingTime(0),
      m_messageBox(nullptr)
{
    RUK_TRY
    m_warningPrototype = new cMultilineText(nullptr);
    m_actions = new cWarningFades(onActionsFinished_s, this);
    // loadXML() loads into the prototype and hides it, so the prototype has to be made first. The
    // position set below comes later and so has the last word over the layout.
    loadXML(cXmlManager::getSingletonPtr()->getXml(NOTIFICATIONS_LAYOUT)->getXml());
    if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
        m_defaultPosition = (sprites->getScreenBottomRight() - sprites->getScreenTopLeft()) * 0.5f;
    m_warningPrototype->setPosition(m_defaultPosition);
    m_messageBox = new cMessageBox();
    RUK_CATCH("cNotificationManager::cNotificationManager()")
}

cNotificationManager& cNotificationManager::instance()
{
    if (cNotificationManager* manager = getSingletonPtr())
        return *manager;
    return *new cNotificationManager();
}

cNotificationManager::~cNotificationManager()
{
    // A view that is already in the garbage must not be discarded a second time, so each one is
    // checked first.
    for (cView* view : std::initializer_list<cView*>{m_messageBox, m_warningPrototype, m_actions})
        if (view && !cScavenger::isInGarbage(view))
            cScavenger::discard(view);
    for (cMultilineText* text : m_warnings)
        if (!cScavenger::isInGarbage(text))
            cScavenger::discard(text);
    m_warnings.clear();
}

void cNotificationManager::loadXML(iXml* root)
{
    RUK_TRY
    iXml* params = nullptr;
    if (root->getChild("WarningTextParams", params))
    {
        fromString(m_showingTime, params->getAttribute("ShowingTime"));
        fromString(m_fadingTime, params->getAttribute("FadingTime"));
        fromString(m_deltaPosition, params->getAttribute("DeltaPosition"));
        iStringManager* strings = iStringManager::getSingletonPtr();
        for (const sMessageName& message : MESSAGES)
        {
            iXml* element = nullptr;
            if (!params->getChild(message.element, element))
                continue;
            const String& key = element->getAttribute("String");
            // Without a string manager the key itself is shown instead of a translation.
            m_messages[message.id] = strings ? strings->getString(key) : UTFString(key);
        }
    }
    else
        logWarning(String(NOTIFICATIONS_LAYOUT) + " has no \"WarningTextParams\": warnings show at once and without text");
    iXml* prototype = nullptr;
    if (root->getChild("WarningTextPrototype", prototype))
        m_warningPrototype->loadXML(prototype);
    m_warningPrototype->hide();
    RUK_CATCH("void cNotificationManager::loadXML( iXml* root )")
}

const UTFString& cNotificationManager::getMessage(Int id) const
{
    static const UTFString none;
    // An id outside 0 to MESSAGE_COUNT - 1 gives a shared empty text, static so that the returned
    // reference stays valid.
    return id >= 0 && id < Int(m_messages.size()) ? m_messages[id] : none;
}

void cNotificationManager::showWarning(const Int& id, const Vector2& pos)
{
    RUK_TRY
    m_position = pos;
    cMultilineText* text = new cMultilineText(*m_warningPrototype);
    text->setPosition(m_position);
    text->show();
    // The text is set before the loop because the loop reads its height.
    text->setText(getMessage(id), false);
    for (cMultilineText* older : m_warnings)
    {
        // With a delta of (0, 5) and a new text 20 high, an older text at y 300 moves to 300 - 5 -
        // 20 = 275, which clears room for the new one.
        Vector2 moved = older->getPosition() - m_deltaPosition;
        moved.y -= text->getSize().y;
        older->setPosition(moved);
    }
    m_warnings.push_back(text);
    m_actions->add(text, m_showingTime, m_fadingTime);
    RUK_CATCH("void cNotificationManager::showWarning( const Int& id, const Vector2& pos )")
}

void cNotificationManager::showMessage(const Int& id)
{
    RUK_TRY
    m_messageBox->setText(getMessage(id));
    m_messageBox->open();
    RUK_CATCH("void cNotificationManager::showMessage( const Int& id )")
}

void cNotificationManager::onActionsFinished_s(void* manager)
{
    RUK_TRY
    cNotificationManager* self = static_cast<cNotificationManager*>(manager);
    // The fades hold plain pointers to the texts, so they are dropped before the texts are
    // discarded.
    self->m_actions->clear();
    for (cMultilineText* text : self->m_warnings)
        cScavenger::discard(text);
    self->m_warnings.clear();
    RUK_CATCH("void cNotificationManager::onActionsFinished_s( void* manager )")
}
