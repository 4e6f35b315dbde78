/*
 * Holds what both decoders share: the check that maps a PCM layout to an OpenAL format, and the
 * error for unusable files.
 */
#include "sound/kit/kitFormat.h"
#include <OgreException.h>

namespace ruk
{
namespace kit
{
Bool makeKitFormat(Int channels, Int bits, Int rate, sKitFormat& format)
{
    // On false the caller's format is left untouched.
    if (rate <= 0 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return false;
    if (channels == 1)
        format.format = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    else
        format.format = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    format.rate = rate;
    format.channels = channels;
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
    format.frameBytes = channels * bits / 8;
    return true;
}

void throwBadSound(const String& file, const String& reason)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Can't play sound '" + file + "': " + reason,
                "kit::openKitDecoder");
}
}
}
