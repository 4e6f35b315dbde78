#pragma once
#include "ui/views/core/cBack.h"
#include "ui/input/uiInputManager.h"
#include "utils/cSingleton.h"

namespace ruk
{
class cTextAnimButton;
class cTextLine;
}
class cOptions;
class cYesNoDlg;

// The menu over a paused level: continue, restart and leave for the map (both after a
// yes), options and awards. It reads "GameMenu.xml" and shows the running level's number.
// While shown it has Escape (continue) and the darkening layer under it; whatever takes the
// player away hides it, and coming back shows it again. The level makes it and discards it
// when it ends.
class cUGameMenu : public ruk::cBack, public ruk::cSingleton<cUGameMenu>
{
public:
    static const char* const LAYOUT;
    // A confirmed restart waits this long, so the question's fade is seen to end.
    static const ruk::Float RESTART_DELAY;

    cUGameMenu();
    ~cUGameMenu() override;

    void absoluteProcess() override;
    void loadXML(ruk::iXml* xml_doc) override;
    // Escape and the darkening layer come and go with the menu's enabling.
    void enabled() override;
    void disabled() override;

    // Shown, enabled and in front.
    void open();
    // Hidden and disabled.
    void close();
    // Escape's step: the level goes on as after the continue button.
    void resume();

    static const ruk::cInputManagerUI::fKey onEscapeKey;
    static void onContinue(ruk::cView* _sender);
    static void onRestart(ruk::cView* _sender);
    static void onMap(ruk::cView* _sender);
    static void onReplayConfirm(ruk::cView* _sender);
    static void onMapConfirm(ruk::cView* _sender);
    static void onDecline(ruk::cView* _sender);
    static void onOptions(ruk::cView* _sender);
    static void onCloseOptions(cOptions* options);
    static void onAwards(ruk::cView* _sender);
    static void onAwardsOk(ruk::cView* v);

    ruk::cTextAnimButton* m_continue_btn;
    ruk::cTextAnimButton* m_restart_btn;
    ruk::cTextAnimButton* m_options_btn;
    ruk::cTextAnimButton* m_awards_btn;
    ruk::cTextAnimButton* m_map_btn;
    ruk::cTextLine* m_lvl_text;
    ruk::Float m_restart_countdown;
    cYesNoDlg* m_confirm;
    ruk::UTFString m_map_text;
    // The map question of a level that has not begun to run, and so is not saved.
    ruk::UTFString m_map_unsaved_text;
    ruk::UTFString m_replay_text;

private:
    // Hides the menu and asks the question; the answer comes back through the functions.
    void ask(const ruk::UTFString& question, void (*on_yes)(ruk::cView*));
    // A "yes" that leaves the level: the question goes with its darkening.
    void dropQuestion();
    // The view in front gets the darkening layer and the player's attention.
    static void bringToFront(ruk::cView* view);
};
