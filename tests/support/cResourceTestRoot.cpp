/*
 * Sets up OGRE's root and the file and XML managers over temporary folders, and takes them down
 * again. Tests write files first; the first xml() call then registers the folders through index()
 * and looks the name up.
 */
#include "support/cResourceTestRoot.h"
#include "core/cFileManager.h"
#include "core/cStaticPluginLoader.h"
#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <filesystem>
#include <fstream>

cResourceTestRoot::cResourceTestRoot(unsigned folderCount) : m_indexed(false)
{
    for (unsigned i = 0; i < folderCount; ++i)
        m_folders.emplace_back(new cTempDir());
    // A quiet log when the test has none of its own.
    if (!Ogre::LogManager::getSingletonPtr())
        new Ogre::LogManager();
    // The log is the default one and writes no file. It has to exist before the root, which would
    // otherwise make its own.
    if (!Ogre::LogManager::getSingleton().getDefaultLog())
        Ogre::LogManager::getSingleton().createLog("test.log", true, false, true);
    m_root = new Ogre::Root("", "", "");
    m_files = new ruk::cFileManager();
    m_xmlManager = new ruk::cXmlManager();
}

cResourceTestRoot::~cResourceTestRoot()
{
    // Reverse order of creation, so the root outlives both managers.
    delete m_xmlManager;
    delete m_files;
    delete m_root;
}

void cResourceTestRoot::write(const std::string& name, const std::string& text, unsigned folder)
{
    // The name may contain subfolders; they are created as needed.
    const std::filesystem::path path = m_folders[folder]->path() + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void cResourceTestRoot::write(const std::string& name, const std::vector<unsigned char>& bytes, unsigned folder)
{
    // Binary mode in the other overload keeps zero bytes and line ends unchanged.
    write(name, std::string(bytes.begin(), bytes.end()), folder);
}

void cResourceTestRoot::index()
{
    if (m_indexed)
        return;
    // Set once, so later lookups don't add the locations again.
    m_indexed = true;
    for (auto& folder : m_folders)
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder->path(), "FileSystem",
                                                                       ruk::RESOURCE_GROUP_GAME_DATA, true, true);
}

ruk::cXmlResourcePtr cResourceTestRoot::xml(const std::string& name)
{
    index();
    return m_xmlManager->getXml(name);
}

void cResourceTestRoot::loadImageCodecs() { ruk::cStaticPluginLoader::loadImageCodec(m_root); }

void cResourceTestRoot::openWindow()
{
    ruk::cStaticPluginLoader::loadRenderSystem(m_root);
    m_root->setRenderSystem(m_root->getAvailableRenderers().front());
    // False means no automatic window; the render system must already be chosen here.
    m_root->initialise(false);
    m_root->createRenderWindow("test", 64, 64, false);
}
