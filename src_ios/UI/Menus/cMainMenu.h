#pragma once
#include "ui/views/core/cAlphaBack.h"
#include "utils/cSingleton.h"
#include "Level/sLevelInfo.h"
#include <OIS/OISKeyboard.h>
#include <list>

namespace ruk
{
class cBack;
class cControl3d;
class cTextAnimButton;
class cTextLine;
}
class cOptions;
class cUIButton;

// The title screen: a fading background with the start, options, awards, credits,
// change-user and exit buttons, the player's name, a fixed background layer with animated
// decorations ("Ui/FixedBack.xml") and the menu music. Escape and Exit lead to the exit
// confirmation; Start fades the menu out and, after "before_start_time", starts the game.
class cMainMenu : public ruk::cAlphaBack, public ruk::cSingleton<cMainMenu>
{
public:
    static const char* const LAYOUT;
    static const char* const FIXED_BACK;

    cMainMenu();
    ~cMainMenu() override;

    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;
    void enabled() override;
    void disabled() override;
    void alphaHide() override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    void loadFixedBack();
    // Shows the current profile's name.
    void userNameChanged();
    void startMusic();
    void stopMusic();
    // Clears the buttons' handlers.
    void unbindHandlers();

    static void onStartGame(ruk::cView* _sender);
    static void startGame();
    static void onOptions(ruk::cView* _sender);
    static void onCloseOptions(cOptions* options);
    // A screen opened from the menu closes: the menu fades in, enabled, and has the
    // player's attention.
    static void returnToMenu();
    // The district map, opened at the level (-1: the last one played); also where a level
    // left for the map goes.
    void showMap(ruk::Int level);
    static void onAwards(ruk::cView* _sender);
    static void onAwardsClosed(ruk::cView* _menu);
    static void onCredits(ruk::cView* _sender);
    static void onChangeUser(ruk::cView* _sender);
    static void onOkChangeUser();
    static void onCancelChangeUser();
    static void onExitBtnClick(ruk::cView* _sender);
    static ruk::Bool onExit(ruk::cView* _view, const OIS::KeyEvent& evt);

    // Starts the level the description gives through the loading screen.
    static void startLevel(const sLevelInfo& info);

    // The district maximum repute a level start carries: a gold result on every level of
    // the first district.
    static ruk::Int firstDistrictMaxRepute();
    // What a player who never started a level plays first: level 1 of district 0, as the
    // district map would describe it.
    static sLevelInfo firstLevelInfo();

    cUIButton* m_startButton;
    ruk::cTextAnimButton* m_optionsButton;
    ruk::cTextAnimButton* m_awardsButton;
    ruk::cTextAnimButton* m_creditsButton;
    ruk::cBack* m_fixedBack;
    std::list<ruk::cControl3d*> m_back3d;
    ruk::Bool m_starting;
    ruk::Float m_beforeStartTime;
    ruk::Float m_startTimer;
    ruk::Int m_bindDelay;
    ruk::cTextLine* m_userName;
    ruk::cTextLine* m_userText;
    ruk::cTextAnimButton* m_exitButton;
    ruk::cTextAnimButton* m_changeUserButton;

private:
    void bindHandlers();
    void enableButtons(ruk::Bool enable);
    // Fades the menu out for a screen opened from it.
    void leaveForScreen();
    // Shows the fade screen under a screen opened from the menu and gives it the
    // player's attention.
    static void bringToFront(ruk::cView* screen);
    // The game after the countdown: level 1 for a profile that never started a level,
    // the district map for every other.
    void launch();
    void loadBack3d(ruk::iXml* xml);

    // The fade-out for the start has ended and the countdown runs.
    ruk::Bool m_countdown;
};
