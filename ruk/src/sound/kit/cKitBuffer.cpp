/*
 * Decodes a sound file to PCM in memory and loads it into an OpenAL buffer. Decoding makes no
 * OpenAL calls, so it can run before the kit's lock is taken for the upload.
 */
#include "sound/kit/cKitBuffer.h"
#include "sound/kit/kitFormat.h"
#include <OgreException.h>

namespace ruk
{
namespace kit
{
void checkAl(const char* what)
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR,
                    String("OpenAL error ") + std::to_string(error) + " in " + what, "kit::checkAl");
}

std::vector<char> cKitBuffer::decodeAll(iKitDecoder& decoder, const String& file)
{
    // One second of audio per read: 44100 frames of 4 bytes make 176400 bytes. A short read is no
    // end; only a read of 0 bytes is.
    const size_t chunk = size_t(decoder.format().rate) * size_t(decoder.format().frameBytes);
    std::vector<char> pcm;
    size_t used = 0;
    for (;;)
    {
        pcm.resize(used + chunk);
        const size_t got = decoder.read(pcm.data() + used, chunk);
        used += got;
        if (got == 0)
            break;
    }
    pcm.resize(used);
    if (pcm.empty())
        throwBadSound(file, "no samples");
    return pcm;
}

cKitBuffer::cKitBuffer(const std::vector<char>& pcm, const sKitFormat& format) : m_id(0), m_format(format)
{
    // Clears an older error, which checkAl() would otherwise blame on alGenBuffers.
    alGetError();
    alGenBuffers(1, &m_id);
    checkAl("alGenBuffers");
    alBufferData(m_id, format.format, pcm.data(), ALsizei(pcm.size()), format.rate);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        // The destructor does not run when a constructor throws, so the buffer is deleted here.
        alDeleteBuffers(1, &m_id);
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "OpenAL error " + std::to_string(error) + " in alBufferData",
                    "kit::cKitBuffer");
    }
    // In seconds; 226400 bytes at 4 per frame and 44100 Hz give about 1.28.
    m_length = double(pcm.size() / size_t(format.frameBytes)) / format.rate;
}

cKitBuffer::~cKitBuffer() { alDeleteBuffers(1, &m_id); }
}
}
