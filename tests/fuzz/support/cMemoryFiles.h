#pragma once
#include "core/iFileManager.h"
#include <map>
#include <set>

// The file manager of a harness whose loader reads and writes many small files in the
// writable folder: the files live in memory, and the whole-file writes go there too while
// it is made. Paths are taken with either slash, a doubled slash counting as one.
class cMemoryFiles : public ruk::iFileManager
{
public:
    cMemoryFiles();
    ~cMemoryFiles() override;

    // Forgets every file and folder.
    void clear();
    // The bytes as the whole file, its folders made on the way.
    void put(const ruk::String& path, const ruk::String& bytes);

    const ruk::String& getSecondDir() override { return m_none; }
    const ruk::String& getFirstDir() override { return m_none; }
    tFileListPtr listFiles(const ruk::String& folder, ruk::Bool recursive) override;
    Ogre::DataStreamPtr openFile(const ruk::String& path) override;
    // Refused: the loaders in memory write whole files only.
    Ogre::DataStreamPtr createFile(const ruk::String& path, ruk::Bool binary) override;
    ruk::Bool removeFile(const ruk::String& path) override;
    ruk::Bool fileExists(const ruk::String& path) override;
    ruk::Bool renameFile(const ruk::String& path, const ruk::String& newPath) override;
    void syncFolder(const ruk::String&, ruk::Bool) override {}
    ruk::Bool createDirectory(const ruk::String& path) override;

private:
    static ruk::Bool writeWhole(const ruk::String& path, const ruk::String& bytes, ruk::String& reason);
    // The folder of the path and the folders above it.
    void addFoldersOf(const ruk::String& key);

    // By path with single forward slashes; folders without their trailing slash.
    std::map<ruk::String, ruk::String> m_files;
    std::set<ruk::String> m_folders;
    ruk::String m_none;
};
