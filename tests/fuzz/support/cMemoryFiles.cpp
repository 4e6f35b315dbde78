/*
 * Keeps whole files in a sorted map and their folders in a set, both keyed by paths that keyOf has
 * brought to one form. Every public call that takes a path normalises it first, so different
 * spellings of a path meet at the same entry. While the object lives, whole-file writes are also
 * routed here and end in put, as direct calls do. Files are stored and replaced whole, and reading
 * hands out copies.
 */
#include "cMemoryFiles.h"
#include "utils/textFile.h"
#include <OgreException.h>
#include <algorithm>
#include <cstring>

namespace
{
// The path with forward slashes, runs of them as one and no slash at the end.
ruk::String keyOf(const ruk::String& path)
{
    // For example "a\b//c/" becomes "a/b/c". A lone "/" is kept, so the root doesn't turn into an
    // empty key.
    ruk::String key = path;
    // Most paths come as the loaders build them, with single forward slashes.
    if (key.find('\\') != ruk::String::npos || key.find("//") != ruk::String::npos)
    {
        std::replace(key.begin(), key.end(), '\\', '/');
        key.erase(std::unique(key.begin(), key.end(), [](char a, char b) { return a == '/' && b == '/'; }),
                  key.end());
    }
    if (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}
}

cMemoryFiles::cMemoryFiles() { ruk::setWholeFileWriter(writeWhole); }

cMemoryFiles::~cMemoryFiles() { ruk::setWholeFileWriter(nullptr); }

void cMemoryFiles::clear()
{
    m_files.clear();
    m_folders.clear();
}

void cMemoryFiles::put(const ruk::String& path, const ruk::String& bytes)
{
    const ruk::String key = keyOf(path);
    addFoldersOf(key);
    m_files[key] = bytes;
}

void cMemoryFiles::addFoldersOf(const ruk::String& key)
{
    // Goes from the deepest folder up: "a/b/c.xml" adds "a/b", then "a". A folder is only stored
    // along with those above it, so the first one already known ends the walk.
    for (size_t slash = key.rfind('/'); slash != ruk::String::npos && slash > 0; slash = key.rfind('/', slash - 1))
        if (!m_folders.insert(key.substr(0, slash)).second)
            return;
}

ruk::Bool cMemoryFiles::writeWhole(const ruk::String& path, const ruk::String& bytes, ruk::String&)
{
    // The cast holds only while the current file manager is a cMemoryFiles; cFuzzEnvironment
    // deletes the disk one before making this.
    static_cast<cMemoryFiles*>(getSingletonPtr())->put(path, bytes);
    return true;
}

ruk::iFileManager::tFileListPtr cMemoryFiles::listFiles(const ruk::String& folder, ruk::Bool recursive)
{
    auto result = std::make_shared<std::vector<ruk::String>>();
    ruk::String prefix = keyOf(folder);
    // The slash at the end keeps "a/bc/x" out of the listing of "a/b".
    if (prefix.empty() || prefix.back() != '/')
        prefix += "/";
    // Keys with the same prefix are neighbours in the sorted map, so the first one without it ends
    // the search.
    for (auto file = m_files.lower_bound(prefix); file != m_files.end(); ++file)
    {
        const ruk::String& key = file->first;
        if (key.compare(0, prefix.size(), prefix) != 0)
            break;
        if (recursive || key.find('/', prefix.size()) == ruk::String::npos)
            result->push_back(key);
    }
    return result;
}

Ogre::DataStreamPtr cMemoryFiles::openFile(const ruk::String& path)
{
    auto file = m_files.find(keyOf(path));
    if (file == m_files.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Cannot open file: " + path, "cMemoryFiles::openFile");
    const ruk::String& bytes = file->second;
    auto stream = std::make_shared<Ogre::MemoryDataStream>(path, bytes.size());
    if (!bytes.empty())
        std::memcpy(stream->getPtr(), bytes.data(), bytes.size());
    return stream;
}

Ogre::DataStreamPtr cMemoryFiles::createFile(const ruk::String& path, ruk::Bool)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_NOT_IMPLEMENTED, "Cannot open file: " + path + " (files in memory are written whole)",
                "cMemoryFiles::createFile");
}

ruk::Bool cMemoryFiles::removeFile(const ruk::String& path)
{
    // Removing a missing file also succeeds, and the folders stay.
    m_files.erase(keyOf(path));
    return true;
}

ruk::Bool cMemoryFiles::fileExists(const ruk::String& path)
{
    const ruk::String key = keyOf(path);
    return m_files.count(key) || m_folders.count(key);
}

ruk::Bool cMemoryFiles::renameFile(const ruk::String& path, const ruk::String& newPath)
{
    auto file = m_files.find(keyOf(path));
    // An existing file or folder at the new path refuses the rename, and so does renaming a file
    // to itself.
    if (file == m_files.end() || fileExists(newPath))
        return false;
    // The bytes are taken out before erase destroys the entry that holds them.
    ruk::String bytes = std::move(file->second);
    m_files.erase(file);
    put(newPath, bytes);
    return true;
}

ruk::Bool cMemoryFiles::createDirectory(const ruk::String& path)
{
    const ruk::String key = keyOf(path);
    // addFoldersOf takes only what stands before a slash, so the added one makes the path itself a
    // folder too.
    addFoldersOf(key + "/");
    return true;
}
