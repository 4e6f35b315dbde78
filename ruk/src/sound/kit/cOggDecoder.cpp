/*
 * Decodes Ogg Vorbis to 16-bit PCM by letting libvorbisfile read an OGRE stream through callbacks.
 * The constructor opens the stream and fixes the format that every later read() must match.
 */
#include "sound/kit/cOggDecoder.h"
#include "sound/kit/kitFormat.h"
#include <cstdio>

namespace ruk
{
namespace kit
{
namespace
{
Ogre::DataStream* streamOf(void* source) { return static_cast<Ogre::DataStream*>(source); }

// Like fread, this returns whole items rather than bytes.
size_t readData(void* target, size_t size, size_t count, void* source)
{
    if (size == 0)
        return 0;
    return streamOf(source)->read(target, size * count) / size;
}

int seekData(void* source, ogg_int64_t offset, int whence)
{
    Ogre::DataStream* stream = streamOf(source);
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR)
        target += ogg_int64_t(stream->tell());
    else if (whence == SEEK_END)
        target += ogg_int64_t(stream->size());
    if (target < 0 || target > ogg_int64_t(stream->size()))
        return -1;
    stream->seek(size_t(target));
    return 0;
}

long tellData(void* source) { return long(streamOf(source)->tell()); }
}

cOggDecoder::cOggDecoder(const Ogre::MemoryDataStreamPtr& data, const String& file) : m_data(data), m_length(0)
{
    // There is no close callback because m_data owns the stream.
    const ov_callbacks callbacks = {readData, seekData, nullptr, tellData};
    if (ov_open_callbacks(m_data.get(), &m_file, nullptr, 0, callbacks) != 0)
        throwBadSound(file, "not an Ogg Vorbis stream");
    const vorbis_info* info = ov_info(&m_file, -1);
    if (!info || !makeKitFormat(info->channels, 16, Int(info->rate), m_format))
    {
        // The destructor does not run when a constructor throws, so the opened file is cleared
        // here.
        ov_clear(&m_file);
        throwBadSound(file, "only mono and stereo sounds are played");
    }
    m_length = ov_time_total(&m_file, -1);
    if (m_length < 0)
        m_length = 0;
}

cOggDecoder::~cOggDecoder() { ov_clear(&m_file); }

size_t cOggDecoder::read(char* buffer, size_t size)
{
    size_t done = 0;
    // ov_read often returns less than was asked for, so it is called until the buffer is full. A
    // hole in the data is skipped; the end or another error stops the loop.
    while (done < size)
    {
        int section = 0;
        // Little-endian, 2 bytes per sample, signed: the layout given to makeKitFormat() as 16
        // bits.
        const long got = ov_read(&m_file, buffer + done, int(size - done), 0, 2, 1, &section);
        if (got == OV_HOLE)
            continue;
        if (got <= 0)
            break;
        // A chained stream that changes its layout cannot go on in the same buffer.
        const vorbis_info* info = ov_info(&m_file, section);
        if (!info || info->channels != m_format.channels || info->rate != m_format.rate)
            break;
        // Counted only after the layout check, so bytes of a differing section are not returned.
        done += size_t(got);
    }
    return done;
}

Bool cOggDecoder::seek(double seconds) { return ov_time_seek(&m_file, seconds) == 0; }

double cOggDecoder::tell()
{
    const double position = ov_time_tell(&m_file);
    return position < 0 ? 0 : position;
}
}
}
