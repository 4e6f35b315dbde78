#pragma once
#include "core/iApplicationDelegate.h"
#include "support/cTempDir.h"
#include <functional>
#include <memory>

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

// A live engine with a window for one test: started without the automatic loop in a
// fresh writable folder, stopped when the object goes away.
class cTestApplication
{
public:
    explicit cTestApplication(bool debugMode = true, Ogre::NameValuePairList params = {});
    ~cTestApplication();

    // Renders frames; false when the application stopped running.
    bool frames(int count = 1);
    void stop();

    ruk::cEngine* engine();
    cTestDelegate& delegate() { return m_delegate; }
    const cTempDir& folder() const { return m_folder; }

private:
    cTempDir m_folder;
    cTestDelegate m_delegate;
    std::unique_ptr<ruk::cApplication> m_application;
    bool m_started;
};
