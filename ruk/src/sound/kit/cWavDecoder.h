/*
 * Declares the WAV decoder, which copies samples from the loaded file without converting them.
 */
#pragma once
#include "sound/kit/iKitDecoder.h"

namespace ruk
{
namespace kit
{
// Reads 8- or 16-bit PCM WAV files from memory.
class cWavDecoder : public iKitDecoder
{
public:
    cWavDecoder(const Ogre::MemoryDataStreamPtr& data, const String& file);

    size_t read(char* buffer, size_t size) override;
    Bool seek(double seconds) override;
    double tell() override;
    double length() const override;

private:
    Ogre::MemoryDataStreamPtr m_data;
    // Points into the memory of m_data, which therefore has to live as long.
    const unsigned char* m_samples;
    size_t m_size;
    size_t m_position;
};
}
}
