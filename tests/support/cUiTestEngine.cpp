/*
 * Brings up the engine, then the UI component, then the resources, and takes the UI down again
 * while the engine still runs.
 */
#include "support/cUiTestEngine.h"
#include "Util/discardRunViews.h"
#include "core/cEngine.h"
#include "resources/iResourceManager.h"
#include "ui/cComponentUI.h"

cUiTestEngine::cUiTestEngine(std::initializer_list<const char*> groups, const std::string& settings)
    : m_app(false, {}, cTestApplication::START_LATER)
{
    // The settings have to be in place before start(), which is why m_app is constructed with
    // START_LATER.
    if (!settings.empty())
        m_app.writeSettings(settings);
    m_app.start();
    m_ui = new ruk::cComponentUI();
    ruk::cEngine::getSingletonPtr()->installComponent(m_ui);
    ruk::iResourceManager* resources = ruk::iResourceManager::getSingletonPtr();
    resources->loadResourceGroupFromXml("common/resources.xml");
    resources->loadResourceGroupFromXml("common/test_resources.xml");
    for (const char* group : groups)
        resources->loadResourceGroup(group);
}

cUiTestEngine::~cUiTestEngine()
{
    // A level or an award under test makes them as the game does; they go with the engine.
    discardRunViews();
    // This body runs before the member m_app is destroyed, so the engine singleton is still there
    // to uninstall from; only then is the component deleted.
    ruk::cEngine::getSingletonPtr()->uninstallComponent(m_ui);
    delete m_ui;
}
