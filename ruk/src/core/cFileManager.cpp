/*
 * Gives access to files and folders on disk through the standard library and POSIX calls, and
 * hands open files out as OGRE data streams. Each path is first brought to forward slashes, then
 * used as given. Opening and creating throw when they fail, while removing, renaming and making
 * folders return false.
 */
#include "core/cFileManager.h"
#include "core/log.h"
#include <OgreStringConverter.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace ruk
{
namespace
{
String slashes(const String& path)
{
    return Ogre::StringUtil::replaceAll(path, "\\", "/");
}

}

cFileManager::cFileManager() {}

// The two folders are only kept for their getters; the other methods do not put them in front of a
// path.
void cFileManager::setDirs(const String& first, const String& second)
{
    m_firstDir = first;
    m_secondDir = second;
}

// Nothing is held open, but the engine's release() calls shutdown() on every service it deletes.
void cFileManager::shutdown() {}

const String& cFileManager::getSecondDir() { return m_secondDir; }

const String& cFileManager::getFirstDir() { return m_firstDir; }

// The list is never null: a folder that is missing or is a file gives an empty one. Folders
// themselves are not listed, and the order is whatever the file system yields.
iFileManager::tFileListPtr cFileManager::listFiles(const String& folder, Bool recursive)
{
    tFileListPtr result = std::make_shared<std::vector<String>>();
    const String root = slashes(folder);
    std::error_code error;
    if (!fs::is_directory(root, error))
        return result;
    auto add = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file(error))
        {
            // The entry's path starts with the root as given: no need to resolve either.
            const String relative = entry.path().lexically_relative(root).generic_string();
            // For root "data/ui" and the entry "data/ui/menu/a.png" the relative part is
            // "menu/a.png". False keeps the case of the name.
            result->push_back(Ogre::StringUtil::normalizeFilePath(root + "/" + relative, false));
        }
    };
    if (recursive)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, error))
            add(entry);
    else
        for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
            add(entry);
    return result;
}

Ogre::DataStreamPtr cFileManager::openFile(const String& path)
{
    const String name = slashes(path);
    auto* stream = OGRE_NEW_T(std::ifstream, Ogre::MEMCATEGORY_GENERAL)(name.c_str(), std::ios::in | std::ios::binary);
    // On Linux a folder can be opened as a stream and fails only on reading, so it is refused
    // here.
    if (!*stream || fs::is_directory(name))
    {
        // Freed by hand because no data stream owns it yet when the exception leaves.
        OGRE_DELETE_T(stream, basic_ifstream, Ogre::MEMCATEGORY_GENERAL);
        OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Cannot open file: " + name,
                    "cFileManager::openFile");
    }
    // True passes ownership on: the data stream frees the file stream when it closes.
    return Ogre::DataStreamPtr(OGRE_NEW Ogre::FileStreamDataStream(name, stream, true));
}

// Empties a file that exists. The stream can be read as well as written and is binary whatever the
// flag says; the folder must already exist.
Ogre::DataStreamPtr cFileManager::createFile(const String& path, Bool)
{
    const String name = slashes(path);
    auto* stream = OGRE_NEW_T(std::fstream, Ogre::MEMCATEGORY_GENERAL)(
        name.c_str(), std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    if (!*stream)
    {
        OGRE_DELETE_T(stream, basic_fstream, Ogre::MEMCATEGORY_GENERAL);
        OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Cannot open file: " + name,
                    "cFileManager::createFile");
    }
    return Ogre::DataStreamPtr(OGRE_NEW Ogre::FileStreamDataStream(name, stream, true));
}

Bool cFileManager::removeFile(const String& path)
{
    const String name = slashes(path);
    std::error_code error;
    // A file that was not there makes remove() return false without an error, which counts as
    // success.
    if (fs::remove(name, error) || !error)
        return true;
    logError("can't remove '" + name + "': " + error.message());
    return false;
}

Bool cFileManager::renameFile(const String& path, const String& newPath)
{
    const String from = slashes(path), to = slashes(newPath);
    // A rename would silently replace an existing target, so that case is refused, without a log
    // entry.
    if (fileExists(to))
        return false;
    std::error_code error;
    fs::rename(from, to, error);
    if (!error)
        return true;
    logError("can't rename '" + from + "' to '" + to + "': " + error.message());
    return false;
}

// True for folders too, which the engine relies on for its writable folder.
Bool cFileManager::fileExists(const String& path)
{
    struct stat status;
    return ::stat(slashes(path).c_str(), &status) == 0;
}

void cFileManager::syncFolder(const String&, Bool) {}

Bool cFileManager::createDirectory(const String& path)
{
    String folder = slashes(path);
    // The closing slash lets the loop below reach the last level: "a/b/" yields "a", then "a/b".
    if (folder.empty() || folder.back() != '/')
        folder += "/";
    // Every whole-file write asks for its folder, which is there nearly always: one look
    // instead of a mkdir per level of the path.
    struct stat status;
    if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return true;
    // Every level is created for the user alone; existing folders are left as they are.
    for (size_t slash = folder.find('/'); slash != String::npos; slash = folder.find('/', slash + 1))
    {
        const String part = folder.substr(0, slash);
        // The part before a leading slash is empty and skipped. EEXIST also comes up for a plain
        // file of that name, which the last check catches.
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
        {
            logError("can't create folder '" + part + "': " + std::strerror(errno));
            return false;
        }
    }
    const bool exists = ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    if (!exists)
        logError("can't create folder '" + folder + "'");
    return exists;
}
}
