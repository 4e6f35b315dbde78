/*
 * Plays PCM straight out of a WAV file in memory. The constructor walks the RIFF chunks until it
 * has the format and then the sample data; read(), seek() and tell() afterwards only move a byte
 * position that stays on whole frames within that data.
 */
#include "sound/kit/cWavDecoder.h"
#include "sound/kit/kitFormat.h"
#include <algorithm>
#include <cstring>

namespace ruk
{
namespace kit
{
namespace
{
uint32_t read32(const unsigned char* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24; }
uint16_t read16(const unsigned char* at) { return uint16_t(at[0] | at[1] << 8); }

const uint16_t FORMAT_PCM = 1;
const uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
}

cWavDecoder::cWavDecoder(const Ogre::MemoryDataStreamPtr& data, const String& file)
    : m_data(data), m_samples(nullptr), m_size(0), m_position(0)
{
    const unsigned char* bytes = m_data->getPtr();
    const size_t total = m_data->size();
    if (total < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        throwBadSound(file, "not a RIFF WAVE file");

    Bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= total)
    {
        const unsigned char* chunk = bytes + at;
        // A chunk claiming more than the file holds is cut at the file's end; the loop condition
        // keeps the subtraction from wrapping.
        const size_t size = std::min<size_t>(read32(chunk + 4), total - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (size < 16)
                throwBadSound(file, "broken format chunk");
            uint16_t encoding = read16(chunk + 8);
            // The extensible layout keeps the real encoding in the first two bytes of its
            // subformat, 24 bytes into the chunk's data.
            if (encoding == FORMAT_EXTENSIBLE && size >= 40)
                encoding = read16(chunk + 8 + 24);
            if (encoding != FORMAT_PCM ||
                !makeKitFormat(read16(chunk + 10), read16(chunk + 22), Int(read32(chunk + 12)), m_format))
                throwBadSound(file, "only 8- and 16-bit PCM with one or two channels is played");
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                throwBadSound(file, "sample data before the format");
            m_samples = chunk + 8;
            // A partial last frame is dropped: 1003 bytes of 4-byte frames become 1000.
            m_size = size - size % size_t(m_format.frameBytes);
            return;
        }
        // Chunks are padded to even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    throwBadSound(file, "no sample data");
}

size_t cWavDecoder::read(char* buffer, size_t size)
{
    size_t count = std::min(size, m_size - m_position);
    count -= count % size_t(m_format.frameBytes);
    std::memcpy(buffer, m_samples + m_position, count);
    m_position += count;
    return count;
}

Bool cWavDecoder::seek(double seconds)
{
    if (seconds < 0)
        return false;
    const size_t frame = size_t(seconds * m_format.rate);
    const size_t position = frame * size_t(m_format.frameBytes);
    // The exact end is allowed, and read() then returns 0. At 22050 Hz with 4-byte frames, 0.5 s
    // is frame 11025, byte 44100.
    if (position > m_size)
        return false;
    m_position = position;
    return true;
}

double cWavDecoder::tell() { return double(m_position / size_t(m_format.frameBytes)) / m_format.rate; }

double cWavDecoder::length() const { return double(m_size / size_t(m_format.frameBytes)) / m_format.rate; }
}
}
