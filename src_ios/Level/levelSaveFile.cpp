/*
 * Writes and checks the 12 bytes that end a level save, and moves a refused save out of the way.
 * The writer adds the trailer once all items are in the buffer. A reader loads the file whole,
 * then tests tag, version and checksum in that order. The checks report by text, where an empty
 * string means success.
 */
#include "Level/levelSaveFile.h"
#include "Level/cByteWriter.h"
#include "Util/Util.h"
#include "core/log.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <zlib.h>

using namespace ruk;

namespace
{
const char SAVE_TAG[4] = {'P', 'V', 'L', 'S'};
const Int SAVE_VERSION = 1;
const size_t CRC_OFFSET_FROM_END = 4;
// Items 1 to 12.
const size_t HEAD_SIZE = 70;
// Far above what a level of a thousand units writes; a larger file is no level save and is
// not read into memory.
const std::streamoff MAX_SAVE_SIZE = 8 << 20;

uint32_t crcOf(const char* bytes, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes its length as a 32-bit count.
    while (size > 0)
    {
        const uInt part = static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), part);
        bytes += part;
        size -= part;
    }
    return static_cast<uint32_t>(crc);
}
}

void appendLevelSaveTrailer(cByteWriter& out)
{
    out.write(SAVE_TAG, sizeof(SAVE_TAG));
    saveInt(out, SAVE_VERSION);
    // Taken after the tag and version are written, so the checksum covers them too, but not its
    // own four bytes.
    const uint32_t crc = crcOf(out.bytes().data(), out.bytes().size());
    saveInt(out, static_cast<Int>(crc));
}

String readLevelSaveFile(const String& path, String& bytes)
{
    std::ifstream file(path.c_str(), std::ios::binary | std::ios::ate);
    if (!file)
        return "it can't be opened";
    // The file was opened at its end, so the position is its size. The least accepted is 12 + 70 =
    // 82 bytes; a failed tellg gives -1 and is refused here as well.
    const std::streamoff size = file.tellg();
    if (size < static_cast<std::streamoff>(LEVEL_SAVE_TRAILER_SIZE + HEAD_SIZE))
        return "it holds only " + std::to_string(size) + " bytes";
    if (size > MAX_SAVE_SIZE)
        return "it holds " + std::to_string(size) + " bytes, more than " + std::to_string(MAX_SAVE_SIZE);
    bytes.assign(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(&bytes[0], size))
        return "it can't be read";
    return String();
}

String levelSaveTrailerFault(const String& bytes)
{
    // Needs at least 12 bytes, or the unsigned subtraction wraps; readLevelSaveFile guarantees
    // that. In a save of 100 bytes the tag is at 88, the version at 92 and the checksum at 96,
    // covering bytes 0 to 95.
    const size_t body = bytes.size() - LEVEL_SAVE_TRAILER_SIZE;
    if (std::memcmp(&bytes[body], SAVE_TAG, sizeof(SAVE_TAG)) != 0)
        return "the trailer's tag is missing";
    Int version = 0;
    std::memcpy(&version, &bytes[body + sizeof(SAVE_TAG)], sizeof(version));
    if (version != SAVE_VERSION)
        return "the format version " + std::to_string(version) + " is not " + std::to_string(SAVE_VERSION);
    if (levelSaveChecksum(bytes) != crcOf(bytes.data(), bytes.size() - CRC_OFFSET_FROM_END))
        return "the checksum does not match";
    return String();
}

String readCheckedLevelSave(const String& path, String& bytes)
{
    const String unreadable = readLevelSaveFile(path, bytes);
    // The trailer is looked at only after a successful read, since its offsets rely on the size
    // check.
    return unreadable.empty() ? levelSaveTrailerFault(bytes) : unreadable;
}

UInt levelSaveChecksum(const String& bytes)
{
    uint32_t stored = 0;
    std::memcpy(&stored, &bytes[bytes.size() - CRC_OFFSET_FROM_END], sizeof(stored));
    return stored;
}

void setLevelSaveAside(const String& path, const String& what, const String& outcome)
{
    logError("Level save " + path + " is damaged: " + what + "; " + outcome);
    if (path.empty())
        return;
    const String aside = path + ".damaged";
    // An earlier ".damaged" file is dropped first, because rename may fail on some platforms when
    // the target exists.
    std::remove(aside.c_str());
    std::rename(path.c_str(), aside.c_str());
}
