#pragma once
#include "core/iApplicationDelegate.h"
#include "utils/cSingleton.h"

namespace ruk
{
class cView;
}

// The game's hooks into the engine's application object: it creates the game's long-lived
// singletons, shows the first screen, owns the road to the exit confirmation and tears the
// game down in a fixed order.
class cAppDelegate : public ruk::iApplicationDelegate, public ruk::cSingleton<cAppDelegate>
{
public:
    cAppDelegate();
    ~cAppDelegate() override;

    void onInit() override;
    // Opens the exit confirmation; the window's own close request is always refused.
    ruk::Bool onClose() override;
    void onShutdown() override;
    void onFocusChanged(ruk::Bool active) override;
    void onBackgroundChange(ruk::Bool background) override;
    void onTerminate() override;
    void onRestartSound(ruk::Bool restart) override;
    const ruk::String& getDataDirName() override;
    ruk::tStringVectorPtr getResourceArchives() override;
    const ruk::String& getApplicationId() override;
    ruk::Int getIconId() override;
    ruk::Bool isDebugMode() override;
    ruk::Bool onError(const ruk::String& msg) override;

    // The exit confirmation's "yes": the game ends after this frame.
    static void onExitConfirm(ruk::cView* _yesno);

    ruk::Bool m_exitDialogShown;
    ruk::String m_version;
    // The screen or dialog that has the player's attention; screens and dialogs store
    // themselves here when they come to the front and put back what they covered.
    ruk::cView* m_activeView;
    // Stores the view as the one with the player's attention, when the application runs.
    static void setActiveView(ruk::cView* view);
    // The darkening layer was up when the exit question came.
    ruk::Bool m_fadeUnderActive;
    // The question paused the level that a tip in front had left running.
    ruk::Bool m_levelPausedForTip;

    // Screens that fill the window: declining the exit over one of them leaves no fade.
    ruk::Bool isScreen(const ruk::cView* view) const;
    // A view that goes away is neither the first screen nor the active view any more.
    void forgetView(const ruk::cView* view);

private:
    // The first screen the player sees, the start screen; the single place that chooses it.
    void showFirstScreen();
    // Shut-down steps that must not keep the rest of the tear-down from running.
    void openPlayLink();
    // A running level is saved; any level goes.
    void saveAndDeleteLevel();

    ruk::cView* m_firstScreen;
};

// The exit confirmation's "no": the confirmation fades away and the game goes on.
void onExitDecline(ruk::cView* _yesno);
