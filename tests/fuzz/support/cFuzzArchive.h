#pragma once
#include <OgreArchive.h>
#include <OgreArchiveFactory.h>
#include <map>
#include <set>
#include <string>

// The archive type "Fuzz": the files of a folder on disk (the shipped game data) with
// some of them replaced, or added, by texts held in memory (the input under test).
// Replacements take effect at once, without indexing the resource group again. The shipped
// files do not change while a harness runs: the folder is listed once, as the game's pack
// lists its index from memory, and not walked on the disk for every listing (a name that
// the group does not index, as in a document's link to a missing file, lists the group).
class cFuzzArchive : public Ogre::Archive
{
public:
    static const char* const TYPE;

    cFuzzArchive(const std::string& folder, Ogre::Archive* disk);

    // Replaces the file of that name (found without regard to case) until clear.
    static void replace(const std::string& name, const std::string& bytes);
    static void clear();

    bool isCaseSensitive() const override { return false; }
    void load() override {}
    void unload() override {}
    Ogre::DataStreamPtr open(const Ogre::String& filename, bool readOnly = true) const override;
    Ogre::StringVectorPtr list(bool recursive = true, bool dirs = false) const override;
    Ogre::FileInfoListPtr listFileInfo(bool recursive = true, bool dirs = false) const override;
    Ogre::StringVectorPtr find(const Ogre::String& pattern, bool recursive = true, bool dirs = false) const override;
    bool exists(const Ogre::String& filename) const override;
    time_t getModifiedTime(const Ogre::String& filename) const override { return 0; }
    Ogre::FileInfoListPtr findFileInfo(const Ogre::String& pattern, bool recursive = true,
                                       bool dirs = false) const override;

private:
    struct sFile
    {
        std::string name, bytes;
    };

    // By lower-case name.
    static std::map<std::string, sFile>& replacements();
    static const std::string* replacement(const std::string& name);
    Ogre::FileInfoListPtr withReplacements(Ogre::FileInfoListPtr files, const std::string& pattern) const;
    // The folder's files on disk, listed once for each kind of listing.
    const Ogre::FileInfoList& diskFiles(bool recursive, bool dirs) const;
    bool onDisk(const std::string& name) const;

    Ogre::Archive* m_disk;
    mutable std::map<std::pair<bool, bool>, Ogre::FileInfoList> m_diskFiles;
    mutable std::set<std::string> m_diskNames;
};

class cFuzzArchiveFactory : public Ogre::ArchiveFactory
{
public:
    const Ogre::String& getType() const override;
    Ogre::Archive* createInstance(const Ogre::String& name, bool readOnly) override;
    void destroyInstance(Ogre::Archive* archive) override;
};
