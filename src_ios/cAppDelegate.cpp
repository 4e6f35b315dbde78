#include "cAppDelegate.h"
#include "cGameConfig.h"
#include "core/cApplication.h"
#include "core/log.h"
#include "core/platform.h"
#include "resources/iResourceManager.h"
#include "core/cEngine.h"
#include "ui/cComponentUI.h"

cAppDelegate::cAppDelegate() : m_exitDialog(false), m_currentView(nullptr) {}

void cAppDelegate::onInit()
{
    ruk::cEngine::getSingletonPtr()->installComponent(new ruk::cComponentUI());
    // The configuration lives until the process ends.
    if (!cGameConfig::getSingletonPtr())
        new cGameConfig();
    // The screens load and unload these groups by name.
    ruk::iResourceManager::getSingletonPtr()->loadResourceGroupFromXml("common/resources.xml");
}

ruk::Bool cAppDelegate::onClose()
{
    // The window never closes by itself; until the exit confirmation exists a close
    // request ends the game as a confirmed exit would.
    ruk::logMessage("onClose(): exit requested");
    ruk::cApplication::getSingletonPtr()->quit();
    return false;
}

void cAppDelegate::onShutdown()
{
    if (ruk::cComponentUI* ui = ruk::cComponentUI::getSingletonPtr())
    {
        ruk::cEngine::getSingletonPtr()->uninstallComponent(ui);
        delete ui;
    }
}

void cAppDelegate::onFocusChanged(ruk::Bool) {}

void cAppDelegate::onBackgroundChange(ruk::Bool background)
{
    ruk::logMessage(background ? "onBackgroundChange(): goes background"
                               : "onBackgroundChange(): comes from background");
}

void cAppDelegate::onTerminate() {}

void cAppDelegate::onRestartSound(ruk::Bool) {}

const ruk::String& cAppDelegate::getDataDirName()
{
    static const ruk::String name = "Data";
    return name;
}

ruk::tStringVectorPtr cAppDelegate::getResourceArchives()
{
    return std::make_shared<ruk::tStringVector>(ruk::tStringVector{"data.pack", "sounds.pack", ".", "../splash"});
}

const ruk::String& cAppDelegate::getApplicationId()
{
    static const ruk::String id = "Korvath/PlumvaleRidge";
    return id;
}

ruk::Int cAppDelegate::getIconId() { return 102; }

ruk::Bool cAppDelegate::isDebugMode() { return false; }

ruk::Bool cAppDelegate::onError(const ruk::String&)
{
    ruk::setIdleAllowed(true);
    return false;
}
