#pragma once
#include "sound/kit/iKitDecoder.h"

namespace ruk
{
namespace kit
{
// The whole PCM of one file in an OpenAL buffer, shared by every static sound of the file.
// Made and deleted with the kit's lock held.
class cKitBuffer
{
public:
    // Decodes everything the decoder holds; throws for a file without samples.
    static std::vector<char> decodeAll(iKitDecoder& decoder, const String& file);
    cKitBuffer(const std::vector<char>& pcm, const sKitFormat& format);
    ~cKitBuffer();
    cKitBuffer(const cKitBuffer&) = delete;
    cKitBuffer& operator=(const cKitBuffer&) = delete;

    ALuint id() const { return m_id; }
    const sKitFormat& format() const { return m_format; }
    double length() const { return m_length; }

private:
    ALuint m_id;
    sKitFormat m_format;
    double m_length;
};

// Throws Ogre's internal-error exception when OpenAL reports an error for what was done.
void checkAl(const char* what);
}
}
