#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <OgreSharedPtr.h>

namespace ruk
{
class cSound;
// The last release deletes the sound.
typedef Ogre::SharedPtr<cSound> SoundPtr;

// The engine's audio service: effects ("sound") and music, each with a volume and an
// on/off switch. Used on the main thread only.
class iSoundManager : public cSingleton<iSoundManager>
{
public:
    // Plays the file once at the sound volume; nothing is kept of it.
    virtual void playSound(const String& file) = 0;
    // Null while the category is off or there is no sound device.
    virtual SoundPtr createSound(const String& file, Bool play, Bool loop) = 0;
    virtual SoundPtr createMusic(const String& file, Bool play, Bool loop, Bool stream) = 0;

    virtual void pauseAll() = 0;
    // Plays on what the last pauseAll paused.
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    virtual void pauseSounds() = 0;
    // Plays on the paused sounds of the category; stopped ones stay stopped.
    virtual void resumeSounds() = 0;
    virtual void stopSounds() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;

    virtual void setSoundVolume(Float volume) = 0;
    virtual Float getSoundVolume() = 0;
    virtual void setMusicVolume(Float volume) = 0;
    virtual Float getMusicVolume() = 0;
    // Switching a category off stops its sounds; switching it on starts nothing.
    virtual void setSoundEnabled(Bool on) = 0;
    virtual void setMusicEnabled(Bool on) = 0;
    virtual Bool isSoundEnabled() = 0;
    virtual Bool isMusicEnabled() = 0;

    // Every cSound registers itself at construction and unregisters at destruction.
    virtual void registerSound(cSound* sound) = 0;
    virtual void unregisterSound(cSound* sound) = 0;
};
}
