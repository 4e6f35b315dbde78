#include "cFuzzEnvironment.h"
#include "cFuzzArchive.h"
#include "cFuzzResources.h"
#include "core/cEngine.h"
#include "core/cFileManager.h"
#include "core/cXmlManager.h"
#include "core/platform.h"
#include "resources/cMaskResourceManager.h"
#include "resources/cRAWImageCodec.h"
#include "support/cFakeStrings.h"
#include "support/cQuietSoundManager.h"
#include "support/cTempDir.h"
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

    m_writable = new cTempDir();
    m_root = new Ogre::Root("", "", "");
    m_files = new ruk::cFileManager();
    m_engine = new ruk::cEngine();
    m_engine->mWritableDir = m_writable->path();
    m_xml = new ruk::cXmlManager();
    m_masks = new ruk::cMaskResourceManager();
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
    cFuzzArchive::replace(name, inputText(data, size));
}

void cFuzzEnvironment::reset()
{
    cFuzzArchive::clear();
    m_xml->removeAll();
    m_masks->removeAll();
}

const std::string& cFuzzEnvironment::writableDir() const { return m_writable->path(); }
