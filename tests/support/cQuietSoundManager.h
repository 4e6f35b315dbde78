/*
 * Answers the sound manager interface without any audio: play, pause, stop and register requests
 * are dropped, and both create calls return a default-constructed SoundPtr. A volume set here is
 * read back by its getter, while the enabled state is fixed.
 */
#pragma once
#include "sound/iSoundManager.h"

// A sound manager that plays nothing and keeps only its two volumes; tests override
// what they watch.
class cQuietSoundManager : public ruk::iSoundManager
{
public:
    void playSound(const ruk::String&) override {}
    ruk::SoundPtr createSound(const ruk::String&, ruk::Bool, ruk::Bool) override { return ruk::SoundPtr(); }
    ruk::SoundPtr createMusic(const ruk::String&, ruk::Bool, ruk::Bool, ruk::Bool) override { return ruk::SoundPtr(); }
    void pauseAll() override {}
    void resumeAll() override {}
    void stopAll() override {}
    void pauseSounds() override {}
    void resumeSounds() override {}
    void stopSounds() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    // The value is kept as given, without clamping: 1.5 reads back as 1.5.
    void setSoundVolume(ruk::Float volume) override { sound = volume; }
    ruk::Float getSoundVolume() override { return sound; }
    void setMusicVolume(ruk::Float volume) override { music = volume; }
    ruk::Float getMusicVolume() override { return music; }
    void setSoundEnabled(ruk::Bool) override {}
    void setMusicEnabled(ruk::Bool) override {}
    // Stays true even after setSoundEnabled(false), so code that asks first still goes on to its
    // play calls.
    ruk::Bool isSoundEnabled() override { return true; }
    ruk::Bool isMusicEnabled() override { return true; }
    void registerSound(ruk::cSound*) override {}
    void unregisterSound(ruk::cSound*) override {}

    ruk::Float sound = 1;
    ruk::Float music = 1;
};
