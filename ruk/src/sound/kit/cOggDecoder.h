/*
 * Declares the Ogg Vorbis decoder, which keeps libvorbisfile's state between reads.
 */
#pragma once
#include "sound/kit/iKitDecoder.h"
#include <vorbis/vorbisfile.h>

namespace ruk
{
namespace kit
{
// Decodes Ogg Vorbis from memory with libvorbisfile.
class cOggDecoder : public iKitDecoder
{
public:
    cOggDecoder(const Ogre::MemoryDataStreamPtr& data, const String& file);
    ~cOggDecoder() override;
    // A copy would share that state, and both destructors would clear it.
    cOggDecoder(const cOggDecoder&) = delete;
    cOggDecoder& operator=(const cOggDecoder&) = delete;

    size_t read(char* buffer, size_t size) override;
    Bool seek(double seconds) override;
    double tell() override;
    double length() const override { return m_length; }

private:
    // Keeps the stream alive, as m_file holds only a raw pointer to it.
    Ogre::MemoryDataStreamPtr m_data;
    OggVorbis_File m_file;
    double m_length;
};
}
}
