/*
 * Builds the UI's services in install() and takes them down in the reverse order: debug aids,
 * sprite manager, particle root, sub-logic. install() needs the cEngine and iLogic singletons, and
 * uninstall() still needs iLogic. The fields hold the services only between those two calls and
 * are null otherwise.
 */
#include "ui/cComponentUI.h"
#include "core/cEngine.h"
#include "core/iLogic.h"
#include "debug/cEngineDebug.h"
#include "debug/cSnapshotManager.h"
#include "render/cPyroRoot.h"
#include "render/cSpriteManager.h"
#include "ui/cLogicUI.h"
#include "ui/utils/cDebugUI.h"
#include "ui/utils/cUIDebugInfoBuilder.h"
#include "ui/utils/uiScavenger.h"
#include <OgreRenderQueue.h>

namespace ruk
{
cComponentUI::cComponentUI() : m_logic(nullptr), m_pyroRoot(nullptr), m_spriteManager(nullptr), m_noPyro(false),
      m_debugInfoBuilder(nullptr)
{
}

cComponentUI::~cComponentUI() {}

String cComponentUI::getName()
{
    static const String name = "ui";
    return name;
}

void cComponentUI::install()
{
    m_logic = new cLogicUI();
    iLogic::getSingletonPtr()->addSubLogic(m_logic);
    m_pyroRoot = new cPyroRoot();
    m_pyroRoot->initialize();
    cEngine* engine = cEngine::getSingletonPtr();
    m_spriteManager = new cSpriteManager();
    m_spriteManager->initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY);
    cEngine::readConstant("ui", "no_pyro", m_noPyro);
    Bool spriteShaders = false;
    cEngine::readConstant("ui", "sprite_shaders", spriteShaders);
    if (spriteShaders)
        m_spriteManager->setShaderPath(true);
    installDebugAids();
}

void cComponentUI::installDebugAids()
{
    // Without the debug singleton m_debugInfoBuilder stays null, which uninstallDebugAids() tests.
    if (!cEngineDebug::getSingletonPtr())
        return;
    new cDebugUI();
    if (cSnapshotManager* snapshots = cSnapshotManager::getSingletonPtr())
    {
        m_debugInfoBuilder = new cUIDebugInfoBuilder();
        snapshots->registerBuilder(m_debugInfoBuilder);
    }
}

void cComponentUI::uninstallDebugAids()
{
    // No field keeps this object, so it is found through its singleton; deleting null does nothing
    // when none was made.
    delete cDebugUI::getSingletonPtr();
    if (m_debugInfoBuilder)
    {
        // Only the unregistering depends on a snapshot manager that still exists; the builder is
        // deleted either way.
        if (cSnapshotManager* snapshots = cSnapshotManager::getSingletonPtr())
            snapshots->unregisterBuilder(m_debugInfoBuilder);
        delete m_debugInfoBuilder;
        m_debugInfoBuilder = nullptr;
    }
}

void cComponentUI::uninstall()
{
    // Views waiting for deletion go first, while the sprite manager, the particle root and the
    // sub-logic still exist.
    cScavenger::freeAll();
    uninstallDebugAids();
    if (m_spriteManager)
        m_spriteManager->shutdown();
    delete m_spriteManager;
    m_spriteManager = nullptr;
    if (m_pyroRoot)
        m_pyroRoot->shutdown();
    delete m_pyroRoot;
    m_pyroRoot = nullptr;
    iLogic::getSingletonPtr()->removeSubLogic(m_logic);
    delete m_logic;
    m_logic = nullptr;
}
}
