#pragma once
#include "sound/iSound.h"
#include "sound/iSoundEventListener.h"
#include "sound/kit/iKitSoundListener.h"
#include <OgreNameGenerator.h>
#include <OgreResource.h>
#include <mutex>
#include <vector>

namespace ruk
{
// The engine's handle of one kit sound. The kit reports what happens to the sound on its
// own thread; the reports wait in a queue until the sound manager's update hands them to
// the listeners on the main thread. Made by the sound manager around a kit sound it has
// just created, or by the "Sound" and "Music" resource managers as a resource that
// creates its kit sound when loaded.
class cSound : public iSound, public Ogre::Resource, public kit::iKitSoundListener
{
public:
    cSound(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle, const String& group,
           Bool isManual, Ogre::ManualResourceLoader* loader, Bool stream);
    explicit cSound(kit::cKitSound* sound);
    ~cSound() override;

    void play() override;
    void stop() override;
    void pause() override;
    Bool isPlaying() override;
    Bool isPaused() override;
    void setLoop(Bool loop) override;
    Bool getLoop() override { return m_loop; }
    void setVolume(Float volume) override;
    Float getVolume() override { return m_volume; }
    Bool isStream() override;
    void setPlayPosition(Float seconds) override;
    Float getPlayPosition() override;

    void registerSoundEventListener(iSoundEventListener* listener);
    void unregisterSoundEventListener(iSoundEventListener* listener);
    // Hands the queued events to the listeners; called by the sound manager's update.
    void dispatchEvents();

    // Names every kit sound the engine creates: "Sound_1", "Sound_2", ...
    static Ogre::NameGenerator s_nameGenerator;

protected:
    void loadImpl() override;
    void unloadImpl() override;
    size_t calculateSize() const override { return 0; }

private:
    void soundLoaded(kit::cKitSound* sound) override;
    void soundDestroyed(kit::cKitSound* sound) override;
    void soundPlayed(kit::cKitSound* sound) override;
    void soundStopped(kit::cKitSound* sound) override;
    void soundPaused(kit::cKitSound* sound) override;
    void soundLooped(kit::cKitSound* sound) override;

    void queueEvent(eSoundEvent event);
    // m_sound as it is now; the kit may clear it from its own thread.
    kit::cKitSound* kitSound() const;
    void destroyKitSound();
    void registerWithManager();

    Bool m_stream;
    Bool m_loop;
    kit::cKitSound* m_sound;
    Float m_volume;
    std::vector<iSoundEventListener*> m_listeners;
    std::vector<eSoundEvent> m_events;
    std::mutex m_eventsLock;
    mutable std::mutex m_soundLock;
    // The events being delivered; kept to reuse its memory.
    std::vector<eSoundEvent> m_delivering;
    Bool m_registered;
    // Set while events are delivered: cleared when a listener destroys the sound.
    Bool* m_alive;
};
}
