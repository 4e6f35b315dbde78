#pragma once
#include "core/rukTypes.h"
#include <OgreDataStream.h>
#include <AL/al.h>
#include <memory>

namespace ruk
{
namespace kit
{
// The PCM layout a decoder produces.
struct sKitFormat
{
    ALenum format = 0;
    Int rate = 0;
    Int channels = 0;
    // Bytes of one sample frame (all channels).
    Int frameBytes = 0;
};

// Turns one sound file, held in memory, into PCM that OpenAL takes as it is.
class iKitDecoder
{
public:
    virtual ~iKitDecoder() {}
    // Fills up to size bytes (whole frames); returns the bytes written, 0 at the end
    // of the sound or on data that cannot be decoded.
    virtual size_t read(char* buffer, size_t size) = 0;
    // Moves the read position; false when the position cannot be reached.
    virtual Bool seek(double seconds) = 0;
    virtual double tell() = 0;
    // The whole sound's length in seconds.
    virtual double length() const = 0;
    const sKitFormat& format() const { return m_format; }

protected:
    sKitFormat m_format;
};

// A decoder for an Ogg Vorbis or WAV file, chosen by the file's first bytes.
// Throws Ogre's invalid-parameters exception naming the file when the data is not a
// sound the kit can play.
std::unique_ptr<iKitDecoder> openKitDecoder(const Ogre::MemoryDataStreamPtr& data, const String& file);
}
}
