// The profile registry: which profiles exist, their IDs, the current one, and the
// files each of them owns.
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/cEngine.h"
#include "core/cXml.h"
#include "core/iFileManager.h"
#include "core/log.h"
#include "core/profileText.h"
#include "utils/fromString.h"
#include "utils/textFile.h"
#include "utils/toString.h"
#include "utils/utf8.h"
#include <cctype>
#include <cstdio>
#include <memory>

namespace ruk
{
namespace
{
const String REGISTRY_FILE = "profiles.xml";
const String REGISTRY_BACKUP = "b_profiles.xml";

// The parsed document of a file; null when the file is missing or damaged, and then
// damaged tells which of the two.
std::unique_ptr<cXml> readDocument(const String& path, Bool& damaged)
{
    iFileManager* files = iFileManager::getSingletonPtr();
    if (!files->fileExists(path))
        return nullptr;
    std::unique_ptr<cXml> document(new cXml());
    if (document->parse(files->openFile(path)))
        return document;
    damaged = true;
    return nullptr;
}

// The part of a path after its last slash.
String fileNameOf(const String& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == String::npos ? path : path.substr(slash + 1);
}

// The ID a file name starts with, or 0 when it starts with no ID text.
ULong idOfFile(const String& fileName)
{
    size_t digits = 0;
    while (digits < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[digits])))
        ++digits;
    const size_t maxDigits = 18;
    if (digits < 8 || digits > maxDigits)
        return 0;
    return std::stoul(fileName.substr(0, digits));
}
}

cProfile::cProfile(const UTFString& name)
    : m_nowPlaying(false), m_name(name), m_nextId(1), m_headersChanged(false), m_deleted(false)
{
    RUK_TRY
    load();
    if (m_name.empty())
        return;
    if (getBool("SaveSettings"))
        applySoundSettings();
    else
        storeSoundSettings();
    RUK_CATCH("cProfile::cProfile()")
}

cProfile::~cProfile()
{
    // A failed final save must not end the program from a destructor: it is logged.
    try
    {
        RUK_TRY
        if (!m_deleted && !m_name.empty())
        {
            m_nowPlaying = false;
            storeSoundSettings();
            save();
        }
        RUK_CATCH("cProfile::~cProfile()")
    }
    catch (const String& trace)
    {
        logError(trace);
    }
    clearProperties();
}

String cProfile::getProfilesDir()
{
    RUK_TRY
    cEngine* engine = cEngine::getSingletonPtr();
    if (!engine)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "There is no engine and so no writable folder",
                    "cProfile::getProfilesDir");
    String folder = "profiles";
    cEngine::readConstant("game", "profiles", folder);
    String dir = Ogre::StringUtil::standardisePath(engine->mWritableDir) + folder;
    if (dir.empty() || dir.back() != '/')
        dir += "/";
    return dir;
    RUK_CATCH("cProfile::getProfilesDir")
}

String cProfile::idToString(ULong id)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%08lu", id);
    return text;
}

Bool cProfile::isProfileFile(const String& fileName, const String& idText)
{
    String name = fileName;
    Ogre::StringUtil::toLowerCase(name);
    return Ogre::StringUtil::startsWith(name, idText, false) &&
           (name.size() == idText.size() || !std::isdigit(static_cast<unsigned char>(name[idText.size()])));
}

void cProfile::load()
{
    RUK_TRY
    if (m_name.empty())
        return;
    // The stores hold this profile's properties only, whatever was set before.
    clearProperties();
    const String dir = getProfilesDir();
    Bool damaged = false;
    std::unique_ptr<cXml> registry = readDocument(dir + REGISTRY_FILE, damaged);
    if (!registry)
        registry = readDocument(dir + REGISTRY_BACKUP, damaged);
    if (registry)
    {
        loadHeaders(registry.get());
        registry.reset();
        if (m_name != m_currentUser)
        {
            m_currentUser = m_name;
            m_headersChanged = true;
        }
        if (m_profiles.count(m_name))
            loadProperties();
        else
            createProfile();
    }
    else
    {
        // The profiles' files stay: only their names are lost, and new IDs keep clear
        // of them.
        if (damaged)
            logError("It is impossible to load profile headers file. File is damaged. All profiles are lost");
        createProfile();
    }
    m_nowPlaying = true;
    m_headersChanged = true;
    saveHeaders();
    RUK_CATCH("void cProfile::load()")
}

void cProfile::loadProperties()
{
    const String path = getProfilesDir() + getProfileID();
    Bool mainDamaged = false, backupDamaged = false;
    std::unique_ptr<cXml> properties = readDocument(path + ".xml", mainDamaged);
    if (!properties)
        properties = readDocument(path + "_b.xml", backupDamaged);
    if (properties)
        readProperties(properties.get());
    else if (backupDamaged)
    {
        logError("It is impossible to load profile. Profile is damaged");
        const UTFString name = m_name;
        deleteProfile(m_name);
        m_deleted = false;
        m_name = m_currentUser = name;
        createProfile();
    }
    else if (mainDamaged)
        logError("It is impossible to load profile. Profile file " + path + ".xml is damaged and has no backup");
}

void cProfile::loadHeaders(iXml* xml_doc)
{
    RUK_TRY
    fromString(m_nextId, xml_doc->getAttribute("NextID"));
    m_currentUser = decodeUtf8(xml_doc->getAttribute("CurrentUser"));
    fromString(m_nowPlaying, xml_doc->getAttribute("NowPlaying"));
    iXml* row = nullptr;
    for (UInt index = 0; xml_doc->getChild(index, row, nullptr); ++index)
    {
        ULong id = 0;
        fromString(id, row->getAttribute("ID"));
        m_profiles.emplace(decodeUtf8(row->getAttribute("Name")), id);
    }
    m_headersChanged = false;
    RUK_CATCH("void cProfile::loadHeaders(iXml *xml_doc)")
}

void cProfile::saveHeaders()
{
    RUK_TRY
    if (!m_headersChanged)
        return;
    m_headersChanged = false;
    const String dir = getProfilesDir();
    if (m_profiles.empty())
    {
        iFileManager::getSingletonPtr()->removeFile(dir + REGISTRY_FILE);
        iFileManager::getSingletonPtr()->removeFile(dir + REGISTRY_BACKUP);
        return;
    }
    String text = PROFILE_XML_DECLARATION + "\n<Profiles " + profileAttribute("NextID", toString(m_nextId)) +
                  profileAttribute("CurrentUser", m_name.asUTF8()) +
                  profileAttribute("NowPlaying", toString(m_nowPlaying)) + ">\n";
    for (const auto& row : m_profiles)
        text += "<Profile " + profileAttribute("Name", row.first.asUTF8()) +
                profileAttribute("ID", toString(row.second)) + "/>\n";
    text += "</Profiles>";
    const UTFString decoded = decodeUtf8(text);
    writeFile(dir + REGISTRY_FILE, decoded);
    writeFile(dir + REGISTRY_BACKUP, decoded);
    RUK_CATCH("void cProfile::saveHeaders()")
}

void cProfile::writeFile(const String& path, const UTFString& text)
{
    if (!saveTextFile(path, text))
        OGRE_EXCEPT(Ogre::Exception::ERR_CANNOT_WRITE_TO_FILE, "Can't write the profile file " + path,
                    "cProfile::writeFile");
}

void cProfile::save()
{
    RUK_TRY
    // An object without a profile, or whose profile was deleted, has nothing to write.
    if (m_name.empty() || m_deleted)
        return;
    m_headersChanged = true;
    saveHeaders();
    saveAllProps();
    RUK_CATCH("cProfile::save")
}

void cProfile::createProfile()
{
    RUK_TRY
    const ULong id = freeId();
    m_nextId = id + 1;
    m_profiles[m_name] = id;
    clearProperties();
    if (m_onProfileCreated)
        m_onProfileCreated();
    m_headersChanged = true;
    RUK_CATCH("void cProfile::createProfile()")
}

ULong cProfile::freeId() const
{
    ULong id = m_nextId;
    for (const auto& row : m_profiles)
        id = std::max(id, row.second + 1);
    iFileManager::tFileListPtr files = iFileManager::getSingletonPtr()->listFiles(getProfilesDir(), false);
    for (const String& path : *files)
    {
        const ULong used = idOfFile(fileNameOf(path));
        if (used)
            id = std::max(id, used + 1);
    }
    return id;
}

void cProfile::deleteProfile(const UTFString& name)
{
    RUK_TRY
    auto row = m_profiles.find(name);
    if (row == m_profiles.end())
        return;
    const String idText = idToString(row->second);
    m_profiles.erase(row);
    if (name == m_name)
    {
        m_name = m_currentUser = m_profiles.empty() ? UTFString() : m_profiles.begin()->first;
        m_deleted = true;
    }
    m_headersChanged = true;
    saveHeaders();
    iFileManager* files = iFileManager::getSingletonPtr();
    iFileManager::tFileListPtr paths = files->listFiles(getProfilesDir(), false);
    for (const String& path : *paths)
        if (isProfileFile(fileNameOf(path), idText))
            files->removeFile(path);
    RUK_CATCH("cProfile::deleteProfile")
}

void cProfile::getNames(NAME_LIST& _names) const
{
    RUK_TRY
    for (const auto& row : m_profiles)
        _names.push_back(row.first);
    RUK_CATCH("void cProfile::getNames(NAME_LIST &_names) const")
}

String cProfile::getProfileID() const
{
    RUK_TRY
    auto row = m_profiles.find(m_name);
    if (row == m_profiles.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Can't find id for profile '" + m_name.asUTF8() + "'",
                    "String cProfile::getProfileID() const");
    return idToString(row->second);
    RUK_CATCH("String cProfile::getProfileID() const")
}

UTFString cProfile::readCurrentUser()
{
    const String dir = getProfilesDir();
    for (const String& file : {REGISTRY_FILE, REGISTRY_BACKUP})
    {
        Bool damaged = false;
        std::unique_ptr<cXml> registry = readDocument(dir + file, damaged);
        if (registry && !registry->getAttribute("CurrentUser").empty())
            return decodeUtf8(registry->getAttribute("CurrentUser"));
    }
    return UTFString();
}

Bool cProfile::hasCurrentUser() { return !readCurrentUser().empty(); }
}
