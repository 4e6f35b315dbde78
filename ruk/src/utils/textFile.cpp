#include "utils/textFile.h"
#include "core/iFileManager.h"
#include "core/log.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ruk
{
namespace
{
// The new content goes to the target's name with this suffix until it is whole.
const char* const TEMPORARY_SUFFIX = ".tmp";

Bool g_syncWrites = true;
fWholeFileWriter g_writer = nullptr;

Bool writeWhole(const String& path, const String& bytes)
{
    String reason;
    if (writeFileReplacing(path, bytes, reason))
        return true;
    logError("can't write '" + path + "': " + reason);
    return false;
}

// Writes every byte to the open descriptor.
Bool writeAll(int fd, const String& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// Makes the folder's entries durable, so that a rename in it survives a power cut.
Bool syncFolder(const String& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const Bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
}

Bool writeFileReplacing(const String& path, const String& bytes, String& reason)
{
    if (g_writer)
        return g_writer(path, bytes, reason);
    String folder, name;
    Ogre::StringUtil::splitFilename(path, name, folder);
    iFileManager* files = iFileManager::getSingletonPtr();
    if (!folder.empty() && files && !files->createDirectory(folder))
    {
        reason = "the folder " + folder + " can't be created";
        return false;
    }

    const String target = Ogre::StringUtil::replaceAll(path, "\\", "/");
    const String temporary = target + TEMPORARY_SUFFIX;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        reason = std::strerror(errno);
        return false;
    }
    // The bytes reach the disk before the name moves, so a crash leaves either file whole.
    const Bool written = writeAll(fd, bytes) && (!g_syncWrites || ::fsync(fd) == 0);
    const int error = errno;
    if (::close(fd) != 0 || !written)
    {
        reason = std::strerror(written ? errno : error);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    // The new file is in place either way; only its survival of a power cut is in doubt.
    if (g_syncWrites && !syncFolder(folder))
        logWarning("can't sync the folder of '" + target + "': " + std::strerror(errno));
    return true;
}

void setWritesSynced(Bool synced) { g_syncWrites = synced; }

void setWholeFileWriter(fWholeFileWriter writer) { g_writer = writer; }

void removeLeftTemporaries(const String& folder)
{
    iFileManager* files = iFileManager::getSingletonPtr();
    if (!files)
        return;
    const iFileManager::tFileListPtr paths = files->listFiles(folder, false);
    for (const String& path : *paths)
        if (Ogre::StringUtil::endsWith(path, TEMPORARY_SUFFIX, false) && files->removeFile(path))
            logMessage("Removed " + path + ", left by a write that did not end");
}

Bool saveTextFile(const String& path, const UTFString& text) { return saveUtf8TextFile(path, text.asUTF8()); }

Bool saveUtf8TextFile(const String& path, const String& utf8) { return writeWhole(path, utf8); }

Bool saveTextFileUtf16(const String& path, const UTFString& text)
{
    String bytes("\xff\xfe", 2);
    for (UTFString::code_point unit : text)
    {
        bytes += char(unit & 0xff);
        bytes += char((unit >> 8) & 0xff);
    }
    return writeWhole(path, bytes);
}
}
