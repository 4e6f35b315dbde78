/*
 * Sets up OGRE's root for tests and, on request, its image codecs, a window and a folder of test
 * files. Files are written first and the folder is then added to the resource group; the window
 * and the codecs are independent of that.
 */
#include "support/cHeadlessRoot.h"
#include "core/rukTypes.h"
#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <filesystem>
#include <fstream>

cHeadlessRoot::cHeadlessRoot() : m_logManager(nullptr), m_root(nullptr)
{
    // A log manager that already exists, such as one made by cLogCapture, is used as it is;
    // m_logManager then stays null and the destructor leaves that manager alone.
    if (!Ogre::LogManager::getSingletonPtr())
    {
        m_logManager = new Ogre::LogManager();
        m_logManager->createLog("test.log", true, false, true);
    }
    m_root = new Ogre::Root("", "", "");
}

cHeadlessRoot::~cHeadlessRoot()
{
    // The root goes first because it still writes to the log while it shuts down.
    delete m_root;
    delete m_logManager;
}

void cHeadlessRoot::writeFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    const std::filesystem::path path = m_dir.file(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void cHeadlessRoot::writeFile(const std::string& name, const std::string& text)
{
    writeFile(name, std::vector<unsigned char>(text.begin(), text.end()));
}

void cHeadlessRoot::addFolderToGameData()
{
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(m_dir.path(), "FileSystem",
                                                                   ruk::RESOURCE_GROUP_GAME_DATA, true);
}

void cHeadlessRoot::openWindow()
{
    m_root->loadPlugin(std::string(RUK_OGRE_PLUGIN_DIR) + "/RenderSystem_GL");
    // The list of renderers is empty until the plug-in above has been loaded.
    m_root->setRenderSystem(m_root->getAvailableRenderers().front());
    m_root->initialise(false);
    m_root->createRenderWindow("test", 64, 64, false);
}

void cHeadlessRoot::loadImageCodecs() { m_root->loadPlugin(std::string(RUK_OGRE_PLUGIN_DIR) + "/Codec_FreeImage"); }
