/*
 * Serves a game folder to OGRE from a plain disk archive, with an overlay of in-memory files laid
 * over it. The overlay is one static table shared by all instances, so a change to it shows at the
 * next open, exists or listing without touching the archive object. Lookups ask the table first
 * and the disk second. Listings start from the disk's entries and gain the overlay's new names.
 * Disk listings are cached on first use and not refreshed.
 */
#include "cFuzzArchive.h"
#include <OgreArchiveManager.h>
#include <OgreDataStream.h>
#include <OgreStringConverter.h>
#include <cstring>

const char* const cFuzzArchive::TYPE = "Fuzz";

namespace
{
// Takes the text by value because toLowerCase changes its argument in place.
std::string lowerCase(std::string text)
{
    Ogre::StringUtil::toLowerCase(text);
    return text;
}
}

cFuzzArchive::cFuzzArchive(const std::string& folder, Ogre::Archive* disk) : Ogre::Archive(folder, TYPE), m_disk(disk)
{
}

std::map<std::string, cFuzzArchive::sFile>& cFuzzArchive::replacements()
{
    static std::map<std::string, sFile> files;
    return files;
}

void cFuzzArchive::replace(const std::string& name, const std::string& bytes)
{
    // The key is lower case for look-ups, while sFile keeps the spelling given, which listings
    // show. Replacing the same name again overwrites its bytes.
    replacements()[lowerCase(name)] = sFile{name, bytes};
}

void cFuzzArchive::clear() { replacements().clear(); }

// The pointer leads into the table, so it holds only until that name is replaced again or clear
// runs.
const std::string* cFuzzArchive::replacement(const std::string& name)
{
    auto found = replacements().find(lowerCase(name));
    return found == replacements().end() ? nullptr : &found->second.bytes;
}

Ogre::DataStreamPtr cFuzzArchive::open(const Ogre::String& filename, bool) const
{
    if (const std::string* bytes = replacement(filename))
    {
        // The stream gets its own copy of the bytes and stays valid after clear.
        auto stream = std::make_shared<Ogre::MemoryDataStream>(filename, bytes->size());
        if (!bytes->empty())
            std::memcpy(stream->getPtr(), bytes->data(), bytes->size());
        return stream;
    }
    return m_disk->open(filename, true);
}

bool cFuzzArchive::exists(const Ogre::String& filename) const
{
    return replacement(filename) || m_disk->exists(filename);
}

Ogre::FileInfoListPtr cFuzzArchive::withReplacements(Ogre::FileInfoListPtr files, const std::string& pattern) const
{
    for (const auto& entry : replacements())
    {
        const sFile& file = entry.second;
        // A replacement of a file on disk adds no entry, since the disk's listing already has one;
        // that entry keeps the disk's size.
        if (!Ogre::StringUtil::match(file.name, pattern, false) || onDisk(file.name))
            continue;
        Ogre::FileInfo info;
        info.archive = this;
        info.filename = file.name;
        // "Fuzz/document.xml" splits into the path "Fuzz/" and the basename "document.xml".
        const size_t slash = file.name.rfind('/');
        info.basename = slash == std::string::npos ? file.name : file.name.substr(slash + 1);
        info.path = slash == std::string::npos ? "" : file.name.substr(0, slash + 1);
        info.compressedSize = info.uncompressedSize = file.bytes.size();
        files->push_back(info);
    }
    // The disk's entries name m_disk as their archive; opening through it would bypass the
    // replacements.
    for (Ogre::FileInfo& info : *files)
        info.archive = this;
    return files;
}

const Ogre::FileInfoList& cFuzzArchive::diskFiles(bool recursive, bool dirs) const
{
    const auto kind = std::make_pair(recursive, dirs);
    auto listed = m_diskFiles.find(kind);
    if (listed == m_diskFiles.end())
        listed = m_diskFiles.emplace(kind, *m_disk->listFileInfo(recursive, dirs)).first;
    return listed->second;
}

bool cFuzzArchive::onDisk(const std::string& name) const
{
    // An empty set stands for "not filled yet".
    if (m_diskNames.empty())
        for (const Ogre::FileInfo& info : diskFiles(true, false))
            m_diskNames.insert(info.filename);
    return m_diskNames.count(name) > 0;
}

Ogre::FileInfoListPtr cFuzzArchive::listFileInfo(bool recursive, bool dirs) const
{
    // A copy, because withReplacements appends to the list it is given and the cache must stay as
    // the disk had it.
    return withReplacements(std::make_shared<Ogre::FileInfoList>(diskFiles(recursive, dirs)), "*");
}

Ogre::FileInfoListPtr cFuzzArchive::findFileInfo(const Ogre::String& pattern, bool recursive, bool dirs) const
{
    return withReplacements(m_disk->findFileInfo(pattern, recursive, dirs), pattern);
}

Ogre::StringVectorPtr cFuzzArchive::list(bool recursive, bool dirs) const
{
    auto names = std::make_shared<Ogre::StringVector>();
    const Ogre::FileInfoListPtr files = listFileInfo(recursive, dirs);
    names->reserve(files->size());
    for (const Ogre::FileInfo& info : *files)
        names->push_back(info.filename);
    return names;
}

Ogre::StringVectorPtr cFuzzArchive::find(const Ogre::String& pattern, bool recursive, bool dirs) const
{
    auto names = std::make_shared<Ogre::StringVector>();
    const Ogre::FileInfoListPtr files = findFileInfo(pattern, recursive, dirs);
    for (const Ogre::FileInfo& info : *files)
        names->push_back(info.filename);
    return names;
}

const Ogre::String& cFuzzArchiveFactory::getType() const
{
    static const Ogre::String type = cFuzzArchive::TYPE;
    return type;
}

Ogre::Archive* cFuzzArchiveFactory::createInstance(const Ogre::String& name, bool)
{
    // The archive manager keeps the disk archive; cFuzzArchive holds a plain pointer and does not
    // delete it.
    return new cFuzzArchive(name, Ogre::ArchiveManager::getSingleton().load(name, "FileSystem", true));
}

void cFuzzArchiveFactory::destroyInstance(Ogre::Archive* archive) { delete archive; }
