/*
 * Picks the decoder by the file's leading mark; the decoder's constructor then checks the rest and
 * may still throw.
 */
#include "sound/kit/cOggDecoder.h"
#include "sound/kit/cWavDecoder.h"
#include "sound/kit/kitFormat.h"
#include <cstring>

namespace ruk
{
namespace kit
{
std::unique_ptr<iKitDecoder> openKitDecoder(const Ogre::MemoryDataStreamPtr& data, const String& file)
{
    const unsigned char* bytes = data->getPtr();
    // The size is tested first so that memcmp never reads past shorter data.
    if (data->size() >= 4 && std::memcmp(bytes, "OggS", 4) == 0)
        return std::unique_ptr<iKitDecoder>(new cOggDecoder(data, file));
    if (data->size() >= 4 && std::memcmp(bytes, "RIFF", 4) == 0)
        return std::unique_ptr<iKitDecoder>(new cWavDecoder(data, file));
    throwBadSound(file, "neither Ogg Vorbis nor WAV");
}
}
}
