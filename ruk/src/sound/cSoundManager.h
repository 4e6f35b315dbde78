#pragma once
#include "sound/iSoundManager.h"
#include <vector>

namespace ruk
{
namespace kit
{
class cKitManager;
class cKitPlugin;
class cKitSound;
}

// The engine's audio service over the sound kit: starts the kit, keeps the volumes and
// switches of the two categories, makes sounds and music, and delivers the sounds'
// queued events once a frame on the main thread.
class cSoundManager : public iSoundManager
{
public:
    // Kit sounds made as music carry this bit in their tag.
    static const UInt MUSIC_TAG = 0x1000;

    cSoundManager();
    ~cSoundManager() override;

    // install() and then openDevice().
    void initialize();
    // Installs the sound plugin and reads the player's volumes; every sound stays silent
    // until openDevice().
    void install();
    // Opens the audio device, once: opening it takes a while, which the engine spends after
    // its first frame. Without a device the game runs silent.
    void openDevice();
    void update(Float dt);
    void shutdown();

    void playSound(const String& file) override;
    SoundPtr createSound(const String& file, Bool play, Bool loop) override;
    SoundPtr createMusic(const String& file, Bool play, Bool loop, Bool stream) override;
    SoundPtr makeSound(const String& file, Bool loop);
    SoundPtr makeMusic(const String& file, Bool loop, Bool stream);

    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void pauseSounds() override;
    void resumeSounds() override;
    void stopSounds() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;

    void setSoundVolume(Float volume) override;
    Float getSoundVolume() override { return m_soundVolume; }
    void setMusicVolume(Float volume) override;
    Float getMusicVolume() override { return m_musicVolume; }
    void setSoundEnabled(Bool on) override;
    void setMusicEnabled(Bool on) override;
    Bool isSoundEnabled() override { return m_soundEnabled; }
    Bool isMusicEnabled() override { return m_musicEnabled; }

    void registerSound(cSound* sound) override;
    void unregisterSound(cSound* sound) override;

private:
    // Calls action on every kit sound of the category, temporary effects included.
    template <class Action>
    void forEachKitSound(Bool music, Action action);
    kit::cKitSound* createKitSound(const String& file, Bool stream, Bool loop);
    void readVolumes();

    kit::cKitManager* m_soundSystem;
    kit::cKitPlugin* m_plugin;
    Float m_soundVolume;
    Float m_musicVolume;
    Bool m_soundEnabled;
    Bool m_musicEnabled;
    Bool m_initialised;
    Bool m_deviceTried;
    std::vector<cSound*> m_sounds;
    // The sound whose events are being delivered, and whether delivery is under way.
    size_t m_dispatchIndex;
    Bool m_dispatching;
};
}
