#pragma once

namespace ruk
{
class iSound;

// What happened to a sound; delivered on the main thread by the sound manager's update.
enum eSoundEvent
{
    SE_LOADED = 1,
    SE_DESTROYED = 2,
    SE_PLAYED = 3,
    SE_PAUSED = 4,
    SE_STOPPED = 5,
    // The sound wrapped round to its start.
    SE_LOOPED = 6
};

// Receives a sound's events. Never deleted through this interface.
class iSoundEventListener
{
public:
    virtual void onSoundEvent(iSound* sound, eSoundEvent event) = 0;

protected:
    ~iSoundEventListener() {}
};
}
