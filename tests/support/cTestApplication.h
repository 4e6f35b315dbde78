#pragma once
#include "core/iApplicationDelegate.h"
#include "support/cTempDir.h"
#include <OgreCommon.h>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace ruk
{
class cApplication;
class cEngine;
}

// The delegate of a test run: the engine and game packs, its own application id, debug
// mode as asked, and hooks for what the game would do at start and shut-down.
class cTestDelegate : public ruk::iApplicationDelegate
{
public:
    explicit cTestDelegate(bool debugMode) : m_debugMode(debugMode) {}

    void onInit() override;
    ruk::Bool onClose() override;
    void onShutdown() override;
    void onFocusChanged(ruk::Bool) override {}
    void onBackgroundChange(ruk::Bool) override {}
    void onTerminate() override {}
    const ruk::String& getDataDirName() override;
    ruk::tStringVectorPtr getResourceArchives() override;
    const ruk::String& getApplicationId() override;
    ruk::Bool isDebugMode() override { return m_debugMode; }

    std::function<void()> onInitHook;
    std::function<void()> onShutdownHook;
    int closeRequests = 0;

private:
    bool m_debugMode;
};

// A live engine in a real window (under Xvfb) for one test, in a fresh writable folder,
// without the automatic loop: frames are rendered on request. It starts at construction,
// or with start() when the delegate's hooks have to be set first, and stops when the
// object goes away.
class cTestApplication
{
public:
    enum eStart
    {
        START_NOW,
        START_LATER
    };

    explicit cTestApplication(bool debugMode = true, Ogre::NameValuePairList params = {}, eStart when = START_NOW);
    ~cTestApplication();

    void start();
    // Puts the player's settings file in place for the start.
    void writeSettings(const std::string& text);
    // Shuts the engine down; the delegate's shut-down hook runs inside.
    void stop();

    // Renders frames; false when the application stopped running.
    bool frames(int count = 1);
    // Renders frames until the condition holds or the time is up, on the clock and in game
    // time; answers the condition.
    bool runUntil(const std::function<bool()>& done, double seconds = 10);

    ruk::cEngine* engine();
    cTestDelegate& delegate() { return m_delegate; }
    const cTempDir& folder() const { return m_folder; }

    // The X11 id of the render window.
    unsigned long windowId();
    // Runs "xdotool <arguments>"; answers whether it succeeded.
    bool xdotool(const std::string& arguments);
    // Moves the pointer into the window near (x, y) and answers where, in window
    // pixels, the X server put it.
    std::pair<int, int> movePointer(int x, int y);

private:
    cTempDir m_folder;
    cTestDelegate m_delegate;
    Ogre::NameValuePairList m_params;
    std::unique_ptr<ruk::cApplication> m_application;
};
