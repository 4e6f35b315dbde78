#pragma once
#include "core/iApplicationDelegate.h"
#include "utils/cSingleton.h"

// The game's hooks into the engine's application object.
class cAppDelegate : public ruk::iApplicationDelegate, public ruk::cSingleton<cAppDelegate>
{
public:
    cAppDelegate();

    void onInit() override;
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
    ruk::Bool onError(const ruk::String& trace) override;

private:
    ruk::Bool m_exitDialog;
    void* m_currentView;
    ruk::String m_name;
};
