#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <vector>

namespace ruk
{
class iXml;
class cMultilineText;
}
class cMessageBox;
class cWarningFades;

// Tells the player short things that went wrong: as warnings, texts that show at a place,
// stay a while and fade, newer ones stacking at the place and pushing older ones away; or
// as a message in a modal box closed with OK. The texts are a fixed set of messages named
// in "UI/NotificationManager.xml" and translated. Not a view.
class cNotificationManager : public ruk::cSingleton<cNotificationManager>
{
public:
    enum eMessage
    {
        NETWORK_IS_NOT_AVAILABLE = 0,
        MAIL_IS_NOT_AVAILABLE = 1,
        GAME_CENTER_IS_DISABLED = 3,
        MESSAGE_COUNT = 4
    };

    cNotificationManager();
    ~cNotificationManager() override;

    // The manager, made when first asked for: its fonts and message box take a good part
    // of the start-up and nothing before the shop needs them.
    static cNotificationManager& instance();

    void loadXML(ruk::iXml* root);
    void showWarning(const ruk::Int& id, const ruk::Vector2& pos);
    void showMessage(const ruk::Int& id);
    // Every fade has ended: the warning texts go, all at once.
    static void onActionsFinished_s(void* manager);

    const ruk::UTFString& getMessage(ruk::Int id) const;
    const std::vector<ruk::cMultilineText*>& getWarnings() const { return m_warnings; }
    cMessageBox* getMessageBox() const { return m_messageBox; }

    ruk::cMultilineText* m_warningPrototype;
    ruk::Vector2 m_defaultPosition;

private:
    std::vector<ruk::UTFString> m_messages;
    cWarningFades* m_actions;
    std::vector<ruk::cMultilineText*> m_warnings;
    ruk::Vector2 m_position;
    ruk::Vector2 m_deltaPosition;
    ruk::Float m_showingTime;
    ruk::Float m_fadingTime;
    cMessageBox* m_messageBox;
};
