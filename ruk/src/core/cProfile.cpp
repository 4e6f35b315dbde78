// The profile registry: which profiles exist, their IDs, the current one, and the
// files each of them owns.
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/cEngine.h"
#include "core/cXml.h"
#include "core/iFileManager.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/profileText.h"
#include "utils/fromString.h"
#include "utils/textFile.h"
#include "utils/toString.h"
#include "utils/utf8.h"
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace ruk
{
namespace
{
const String REGISTRY_FILE = "profiles.xml";
const String REGISTRY_BACKUP = "b_profiles.xml";
const String REGISTRY_ROOT = "Profiles";

// The parsed document of a file; null when the file is missing or damaged (it does not
// parse, or its root is not the expected one), and then damaged tells which of the two.
std::unique_ptr<cXml> readDocument(const String& path, const String& root, Bool& damaged)
{
    iFileManager* files = iFileManager::getSingletonPtr();
    if (!files->fileExists(path))
        return nullptr;
    std::unique_ptr<cXml> document(new cXml());
    if (document->parse(files->openFile(path)))
    {
        if (document->getRootName() == root)
            return document;
        logError("the profile file '" + path + "' is no <" + root + "> document");
    }
    // The flag is only ever raised here, never cleared, so a caller that wants the answer for this
    // file alone must pass it in as false.
    damaged = true;
    return nullptr;
}

// Renames a damaged file to "<name>.damaged" ("<name>.<n>.damaged" when that is taken).
void keepDamagedFile(const String& path)
{
    iFileManager* files = iFileManager::getSingletonPtr();
    String kept = path + ".damaged";
    // "profiles.xml" is kept as "profiles.xml.damaged"; when that name is taken the loop tries
    // "profiles.xml.2.damaged", then 3 and so on, so an earlier kept copy is not overwritten.
    for (UInt n = 2; files->fileExists(kept); ++n)
        kept = path + "." + toString(n) + ".damaged";
    if (files->renameFile(path, kept))
        logWarning("the damaged file '" + path + "' is kept as '" + kept + "'");
}

// Reads a file of a profile; a damaged one is moved aside, so that nothing written later
// replaces it and nothing read from it is written anywhere.
std::unique_ptr<cXml> readOrKeepAside(const String& path, const String& root, Bool& damaged)
{
    // This file gets a flag of its own because the caller's may already be true from the main
    // file; testing that one would move a good backup aside as well.
    Bool thisDamaged = false;
    std::unique_ptr<cXml> document = readDocument(path, root, thisDamaged);
    if (thisDamaged)
        keepDamagedFile(path);
    damaged = damaged || thisDamaged;
    return document;
}

// The part of a path after its last slash.
String fileNameOf(const String& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == String::npos ? path : path.substr(slash + 1);
}

// The ID a file name starts with, or 0 when it starts with no ID text; digits tells
// where the ID text ends.
ULong idOfFile(const String& fileName, size_t& digits)
{
    digits = 0;
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
    // bytes outside ASCII.
    while (digits < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[digits])))
        ++digits;
    const size_t maxDigits = 18;
    // idToString writes at least eight digits, so a shorter run is no ID: "00000012_b.xml" gives
    // 12 with digits at 8, while "1234567.xml" gives 0.
    if (digits < 8 || digits > maxDigits)
        return 0;
    return std::stoul(fileName.substr(0, digits));
}

ULong idOfFile(const String& fileName)
{
    size_t digits;
    return idOfFile(fileName, digits);
}
}

cProfile::cProfile(const UTFString& name)
    : m_nowPlaying(false), m_name(name), m_nextId(1), m_headersChanged(false), m_deleted(false)
{
    RUK_TRY
    load();
    if (m_name.empty())
        return;
    // The flag decides which way the volumes go: when set, the profile's own are applied to the
    // sound manager; otherwise the sound manager's current ones are written into the profile.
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
            // load wrote true into the registry, so the file says false only after a save made
            // here; a run that ends without it leaves the true on disk.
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
    // The stores are static and outlive this object, so they are emptied by hand, and only after
    // save has read them.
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
    // Callers append file names directly, so the folder must end in exactly one slash whether or
    // not the constant brings its own.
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
    // The character after the ID text must not be a digit, since IDs can grow past eight:
    // "100000001.xml" starts with "10000000" but belongs to another profile. The size is tested
    // first so that a name equal to the ID text is not indexed past its end.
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
    removeLeftTemporaries(dir);
    Bool damaged = false;
    // The backup is tried only when the main registry gave no document. damaged gathers the result
    // of both reads, which lets restoreRegistry tell a damaged registry from a first start with no
    // files at all.
    std::unique_ptr<cXml> registry = readOrKeepAside(dir + REGISTRY_FILE, REGISTRY_ROOT, damaged);
    if (!registry)
        registry = readOrKeepAside(dir + REGISTRY_BACKUP, REGISTRY_ROOT, damaged);
    if (registry)
    {
        loadHeaders(registry.get());
        registry.reset();
    }
    else
        restoreRegistry(damaged);
    if (m_name != m_currentUser)
    {
        m_currentUser = m_name;
        m_headersChanged = true;
    }
    // This must follow the reading of the registry: m_profiles decides whether the name is an
    // existing profile or a new one, and loadProperties needs the row to find its ID.
    if (m_profiles.count(m_name))
        loadProperties();
    else
        createProfile();
    m_nowPlaying = true;
    // Raised without a condition so that saveHeaders writes now: the files must show the current
    // user and that a game is running, even when no row changed.
    m_headersChanged = true;
    saveHeaders();
    RUK_CATCH("void cProfile::load()")
}

void cProfile::restoreRegistry(Bool damaged)
{
    m_profiles = findProfilesInFiles();
    if (m_profiles.empty())
    {
        // No registry and no property files is the normal state of a first start, so an error is
        // logged only when a damaged registry was found.
        if (damaged)
            logError("It is impossible to load profile headers file. File is damaged. All profiles are lost");
        return;
    }
    // Needs the restored m_profiles in place, because freeId counts past their IDs.
    m_nextId = freeId();
    logError("the list of profiles is lost; " + toString(UInt(m_profiles.size())) +
             " profiles are restored from their files");
    tellPlayer(UTFString("Profiles"),
               UTFString("The list of players was damaged. The players whose progress was found are listed again."));
}

cProfile::tProfileMap cProfile::findProfilesInFiles()
{
    const String dir = getProfilesDir();
    // A set, because the main file and the backup of one profile give the same ID, which must be
    // restored once.
    std::set<ULong> ids;
    const iFileManager::tFileListPtr files = iFileManager::getSingletonPtr()->listFiles(dir, false);
    for (const String& path : *files)
    {
        size_t digits;
        const String fileName = fileNameOf(path);
        const ULong id = idOfFile(fileName, digits);
        const String rest = fileName.substr(digits);
        // Only the two property file names count. A level save or "00000003.xml.damaged" has
        // another rest and does not bring a profile back.
        if (id && (rest == ".xml" || rest == "_b.xml"))
            ids.insert(id);
    }
    tProfileMap profiles;
    for (ULong id : ids)
    {
        const String path = dir + idToString(id);
        Bool damaged = false;
        // Uses readDocument and not readOrKeepAside, so the search renames nothing;
        // readCurrentUser relies on that, as it only asks a question.
        std::unique_ptr<cXml> properties = readDocument(path + ".xml", PROPERTIES_ROOT, damaged);
        if (!properties)
            properties = readDocument(path + "_b.xml", PROPERTIES_ROOT, damaged);
        if (!properties)
            continue;
        const UTFString name = decodeUtf8(properties->getAttribute("Name"));
        // emplace refuses a name that is already there. IDs come in ascending order, so when 3 and
        // 7 both hold "Ann", 3 keeps the name and 7 is listed as "Player 7".
        if (name.empty() || !profiles.emplace(name, id).second)
            profiles.emplace(decodeUtf8("Player " + toString(id)), id);
    }
    return profiles;
}

void cProfile::loadProperties()
{
    const String path = getProfilesDir() + getProfileID();
    Bool mainDamaged = false, backupDamaged = false;
    // Follows which of the two files was really read, because a bad value later moves that very
    // file aside and the log must name it.
    String read = path + ".xml";
    std::unique_ptr<cXml> properties = readOrKeepAside(read, PROPERTIES_ROOT, mainDamaged);
    if (!properties)
    {
        read = path + "_b.xml";
        properties = readOrKeepAside(read, PROPERTIES_ROOT, backupDamaged);
    }
    // With no readable document the list stays empty, so the repair below runs only for a file
    // that parsed but holds values that were refused.
    const tUnread unread = properties ? readProperties(properties.get(), read) : tUnread();
    if (!unread.empty())
    {
        // The damaged file is kept before the next save writes over it; the backup, when
        // it was not the file read, gives what it can.
        const String backupPath = path + "_b.xml";
        Bool damaged = false;
        std::unique_ptr<cXml> backup =
            read == backupPath ? nullptr : readDocument(backupPath, PROPERTIES_ROOT, damaged);
        keepDamagedFile(read);
        takeFromBackup(unread, backup.get(), backupPath);
    }
    if (properties)
        return;
    if (backupDamaged)
    {
        // The profile starts again under its own ID: its other files (a level save) stay.
        logError("It is impossible to load profile. Profile is damaged");
        startAgain();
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
    // Two rows on one ID would share, and on deletion erase, each other's files: every
    // row is checked, and a row whose ID is taken or not valid gets a fresh one.
    std::vector<UTFString> withoutId;
    // Holds the IDs claimed so far; the first row with an ID keeps it and a later one has to give
    // way.
    std::set<ULong> ids;
    iXml* row = nullptr;
    for (UInt index = 0; xml_doc->getChild(index, row, nullptr); ++index)
    {
        const UTFString name = decodeUtf8(row->getAttribute("Name"));
        const String idText = row->getAttribute("ID");
        // Starts at 0, which counts as not valid in the checks below. The name is checked before
        // the ID, so a row that is set aside claims no ID.
        ULong id = 0;
        fromString(id, idText);
        if (name.empty())
            logWarning("The list of profiles has a row without a name (ID \"" + idText + "\"); it is set aside");
        else if (m_profiles.count(name))
            logWarning("The list of profiles names \"" + name.asUTF8() + "\" twice; the row with ID \"" + idText +
                       "\" is set aside");
        else if (id == 0 || !ids.insert(id).second)
        {
            logWarning("The profile \"" + name.asUTF8() + "\" has " + (id == 0 ? "no valid" : "another profile's") +
                       " ID (\"" + idText + "\"); it gets a fresh one");
            // Only noted for now: a fresh ID chosen here could collide with a row that has not
            // been read yet.
            withoutId.push_back(name);
        }
        else
            m_profiles.emplace(name, id);
    }
    // Example: NextID is 3 and the rows are Ann 1, Ben 1 and Cid 5. Ann and Cid keep their IDs,
    // then Ben gets 6, one above the highest, and m_nextId becomes 7, provided no file in the
    // folder carries a higher ID.
    for (const UTFString& name : withoutId)
    {
        const ULong id = freeId();
        m_profiles.emplace(name, id);
        m_nextId = id + 1;
        logMessage("The profile \"" + name.asUTF8() + "\" now has the ID " + idToString(id));
    }
    m_headersChanged = !withoutId.empty();
    RUK_CATCH("void cProfile::loadHeaders(iXml *xml_doc)")
}

void cProfile::saveHeaders()
{
    RUK_TRY
    if (!m_headersChanged)
        return;
    m_headersChanged = false;
    const String dir = getProfilesDir();
    // Without profiles both registry files are removed instead of written empty, so the next start
    // finds the same state as a first one.
    if (m_profiles.empty())
    {
        iFileManager::getSingletonPtr()->removeFile(dir + REGISTRY_FILE);
        iFileManager::getSingletonPtr()->removeFile(dir + REGISTRY_BACKUP);
        return;
    }
    // The current user is written from m_name, not from m_currentUser, so the file names the
    // profile this object stands for.
    String text = PROFILE_XML_DECLARATION + "\n<Profiles " + profileAttribute("NextID", toString(m_nextId)) +
                  profileAttribute("CurrentUser", m_name.asUTF8()) +
                  profileAttribute("NowPlaying", toString(m_nowPlaying)) + ">\n";
    for (const auto& row : m_profiles)
        text += "<Profile " + profileAttribute("Name", row.first.asUTF8()) +
                profileAttribute("ID", toString(row.second)) + "/>\n";
    text += "</Profiles>";
    const String bytes = validUtf8(text);
    // The main file goes first and writeFile throws on failure, so when it can't be written the
    // backup still holds the previous registry.
    writeFile(dir + REGISTRY_FILE, bytes);
    writeFile(dir + REGISTRY_BACKUP, bytes);
    RUK_CATCH("void cProfile::saveHeaders()")
}

void cProfile::writeFile(const String& path, const String& utf8)
{
    if (!saveUtf8TextFile(path, utf8))
        OGRE_EXCEPT(Ogre::Exception::ERR_CANNOT_WRITE_TO_FILE, "Can't write the profile file " + path,
                    "cProfile::writeFile");
}

void cProfile::save()
{
    RUK_TRY
    // An object without a profile, or whose profile was deleted, has nothing to write.
    if (m_name.empty() || m_deleted)
        return;
    // saveHeaders does nothing without this flag, and a change of m_nowPlaying alone does not
    // raise it.
    m_headersChanged = true;
    saveHeaders();
    saveAllProps();
    RUK_CATCH("cProfile::save")
}

void cProfile::createProfile()
{
    RUK_TRY
    const ULong id = freeId();
    // The number moves on at once, so the same ID is not handed out again even if this profile is
    // deleted later.
    m_nextId = id + 1;
    m_profiles[m_name] = id;
    startAgain();
    m_headersChanged = true;
    RUK_CATCH("void cProfile::createProfile()")
}

void cProfile::startAgain()
{
    // The stores are emptied before the callback, so the values it sets are the ones the new
    // profile begins with.
    clearProperties();
    if (m_onProfileCreated)
        m_onProfileCreated();
}

ULong cProfile::freeId() const
{
    // Example: with m_nextId 3, a highest registered ID of 5 and a file "00000008_b.xml" in the
    // folder, the result is 9. Nothing is reserved here: the caller has to advance m_nextId
    // itself.
    ULong id = m_nextId;
    for (const auto& row : m_profiles)
        id = std::max(id, row.second + 1);
    iFileManager::tFileListPtr files = iFileManager::getSingletonPtr()->listFiles(getProfilesDir(), false);
    for (const String& path : *files)
    {
        // Any file that starts with an ID text counts, including level saves and files kept as
        // damaged, since a new profile on that ID would take them for its own.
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
        // The first remaining profile is the first by name, as the map is sorted. When none
        // remains the name becomes empty and saveHeaders below removes the registry files.
        m_name = m_currentUser = m_profiles.empty() ? UTFString() : m_profiles.begin()->first;
        m_deleted = true;
    }
    m_headersChanged = true;
    // The registry is written before any file is removed, so a deletion that breaks off leaves
    // stray files rather than a row whose files are gone; freeId keeps the ID of such files from
    // being used again.
    saveHeaders();
    // The files are found by ID text alone, so if another row carries the same ID, removing them
    // would erase that profile's progress too.
    for (const auto& other : m_profiles)
        if (idToString(other.second) == idText)
        {
            logError("The profile \"" + other.first.asUTF8() + "\" has the ID of the deleted \"" + name.asUTF8() +
                     "\"; the files stay");
            return;
        }
    iFileManager* files = iFileManager::getSingletonPtr();
    iFileManager::tFileListPtr paths = files->listFiles(getProfilesDir(), false);
    for (const String& path : *paths)
        if (isProfileFile(fileNameOf(path), idText))
            files->removeFile(path);
    RUK_CATCH("cProfile::deleteProfile")
}

// Appends to the list without clearing it; the names come sorted, in the order of the map.
void cProfile::getNames(NAME_LIST& _names) const
{
    RUK_TRY
    for (const auto& row : m_profiles)
        _names.push_back(row.first);
    RUK_CATCH("void cProfile::getNames(NAME_LIST &_names) const")
}

// Looks the name up in m_profiles, so the row must exist before any path is built from the ID; an
// object with an empty name gets the exception as well.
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
    Bool damaged = false;
    Bool registryRead = false;
    // Can run without a profile object. It reads through readDocument, so a damaged registry stays
    // where it is until load deals with it.
    for (const String& file : {REGISTRY_FILE, REGISTRY_BACKUP})
    {
        std::unique_ptr<cXml> registry = readDocument(dir + file, REGISTRY_ROOT, damaged);
        registryRead = registryRead || registry;
        // A registry that reads but names no current user does not end the search; the backup may
        // still name one.
        if (registry && !registry->getAttribute("CurrentUser").empty())
            return decodeUtf8(registry->getAttribute("CurrentUser"));
    }
    // A readable registry without a user is a valid answer, so the property files are not searched
    // in that case.
    if (registryRead)
        return UTFString();
    // Without a registry, the first profile its files restore is opened again.
    const tProfileMap restored = findProfilesInFiles();
    // First by name, not by ID, because the map is sorted by name.
    return restored.empty() ? UTFString() : restored.begin()->first;
}

// Reads the files again on each call, so a caller that also needs the name does better to call
// readCurrentUser once.
Bool cProfile::hasCurrentUser() { return !readCurrentUser().empty(); }
}
