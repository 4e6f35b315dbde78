#pragma once

namespace ruk
{
namespace kit
{
class cKitSound;

// Receives what happens to one kit sound. The kit calls it on its worker thread or,
// inside a kit call, on the caller's thread, with the kit's lock held (all but
// soundDestroyed): a listener only records what happened and never calls the kit back.
class iKitSoundListener
{
public:
    virtual ~iKitSoundListener() {}
    virtual void soundLoaded(cKitSound* sound) = 0;
    // Arrives before the kit's destroy call returns; the sound is gone afterwards.
    virtual void soundDestroyed(cKitSound* sound) = 0;
    virtual void soundPlayed(cKitSound* sound) = 0;
    virtual void soundStopped(cKitSound* sound) = 0;
    virtual void soundPaused(cKitSound* sound) = 0;
    // The sound wrapped round to its start while looping.
    virtual void soundLooped(cKitSound* sound) = 0;
};
}
}
