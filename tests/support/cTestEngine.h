#pragma once
#include "core/iApplicationDelegate.h"
#include "support/cTempDir.h"
#include <functional>
#include <memory>
#include <string>

namespace ruk
{
class cApplication;
}

// Runs the engine in a real window (under Xvfb) with a delegate whose start and
// shut-down hooks the test supplies; frames are rendered on request.
class cTestEngine : public ruk::iApplicationDelegate
{
public:
    explicit cTestEngine(bool debugMode = false);
    ~cTestEngine() override;

    void start();
    void stop();

    // Renders frames until the condition holds or the time is up; answers the condition.
    bool runUntil(const std::function<bool()>& done, double seconds = 10);
    void runFrames(int count);

    // The X11 id of the render window.
    unsigned long windowId();
    // Runs "xdotool <arguments>"; answers whether it succeeded.
    bool xdotool(const std::string& arguments);
    // Moves the pointer into the window near (x, y) and answers where, in window
    // pixels, the X server put it.
    std::pair<int, int> movePointer(int x, int y);

    const cTempDir& writableDir() const { return m_dir; }

    std::function<void()> onInitHook;
    std::function<void()> onShutdownHook;

    void onInit() override;
    ruk::Bool onClose() override { return true; }
    void onShutdown() override;
    void onFocusChanged(ruk::Bool) override {}
    void onBackgroundChange(ruk::Bool) override {}
    void onTerminate() override {}
    const ruk::String& getDataDirName() override;
    ruk::tStringVectorPtr getResourceArchives() override;
    const ruk::String& getApplicationId() override;
    ruk::Bool isDebugMode() override { return m_debugMode; }

private:
    bool m_debugMode;
    cTempDir m_dir;
    std::unique_ptr<ruk::cApplication> m_application;
};
