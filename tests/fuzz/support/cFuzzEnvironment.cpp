#include "cFuzzEnvironment.h"
#include "cFuzzArchive.h"
#include "cFuzzManager.h"
#include "cMemoryFiles.h"
#include "cFuzzResources.h"
#include "core/cConstants.h"
#include "core/cEngine.h"
#include "core/cFileManager.h"
#include "core/cXmlManager.h"
#include "core/platform.h"
#include "resources/cMaskResourceManager.h"
#include "resources/cRAWImageCodec.h"
#include "support/cFakeStrings.h"
#include "support/cQuietSoundManager.h"
#include "support/cTempDir.h"
#include "utils/textFile.h"
#include <OgreArchiveManager.h>
#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>

cFuzzEnvironment& cFuzzEnvironment::get()
{
    // Made once and never destroyed: the process ends inside the fuzzing engine.
    static cFuzzEnvironment* environment = new cFuzzEnvironment();
    return *environment;
}

cFuzzEnvironment::cFuzzEnvironment()
{
    // No file and nothing on the terminal: millions of inputs are logged about.
    Ogre::LogManager* logs = new Ogre::LogManager();
    logs->createLog("fuzz.log", true, false, true);
    logs->setLogDetail(Ogre::LL_LOW);
    ruk::replaceMessageBox([](const ruk::UTFString&, const ruk::UTFString&) {});

    // The writable folder is a scratch folder: a power cut loses nothing of value there, and
    // waiting for the disk took most of the time of the loaders that write files.
    m_writable = new cTempDir();
    ruk::setWritesSynced(false);
    m_root = new Ogre::Root("", "", "");
    m_files = new ruk::cFileManager();
    m_engine = new ruk::cEngine();
    m_engine->mWritableDir = m_writable->path();
    m_xml = new cFuzzManager<ruk::cXmlManager>();
    m_masks = new cFuzzManager<ruk::cMaskResourceManager>();
    new cFuzzResources();
    // Texts are their own translation; sounds play nowhere.
    new cFakeStrings();
    new cQuietSoundManager();
    ruk::cRAWImageCodec::startup();

    static cFuzzArchiveFactory factory;
    Ogre::ArchiveManager::getSingleton().addArchiveFactory(&factory);
    // The group is indexed once: the files that harnesses add to the shipped ones are there
    // while it is.
    for (const char* name : INPUT_FILES)
        cFuzzArchive::replace(name, "");
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(RUK_FUZZ_GAME_DATA, cFuzzArchive::TYPE,
                                                                   ruk::RESOURCE_GROUP_GAME_DATA, true, true);
    cFuzzArchive::clear();
}

void cFuzzEnvironment::replace(const std::string& name, const uint8_t* data, size_t size)
{
    m_xml->setAside(name);
    m_masks->setAside(name);
    cFuzzArchive::replace(name, inputText(data, size));
    m_replaced.push_back(name);
}

void cFuzzEnvironment::reset()
{
    cFuzzArchive::clear();
    m_xml->restore(m_replaced);
    m_masks->restore(m_replaced);
    m_replaced.clear();
    m_xml->forgetUnloaded();
    m_masks->forgetUnloaded();
}

const std::string& cFuzzEnvironment::writableDir() const { return m_writable->path(); }

cMemoryFiles& cFuzzEnvironment::memoryFiles()
{
    if (!m_memoryFiles)
    {
        delete m_files;
        m_files = nullptr;
        m_memoryFiles = new cMemoryFiles();
    }
    return *m_memoryFiles;
}

void cFuzzEnvironment::useShippedConstants()
{
    if (m_constants)
        return;
    m_constants = new ruk::cConstants();
    m_constants->load("common/constants.xml");
}
