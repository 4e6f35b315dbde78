/*
 * Forwards playback calls to a kit sound and brings the kit's reports back to the engine's
 * listeners. loadImpl or the wrapping constructor sets the kit sound pointer, soundDestroyed and
 * destroyKitSound clear it, and playback calls made while it is null do nothing or give a default.
 * Reports enter m_events through queueEvent and leave through dispatchEvents. The pointer and the
 * queue have a lock each, since the kit's thread touches both.
 */
#include "sound/cSound.h"
#include "core/callStack.h"
#include "core/log.h"
#include "sound/iSoundManager.h"
#include "sound/kit/cKitManager.h"
#include <algorithm>

namespace ruk
{
Ogre::NameGenerator cSound::s_nameGenerator("Sound_");

cSound::cSound(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle, const String& group,
               Bool isManual, Ogre::ManualResourceLoader* loader, Bool stream)
    : Ogre::Resource(creator, name, handle, group, isManual, loader), m_stream(stream), m_loop(false),
      m_sound(nullptr), m_volume(1), m_registered(false), m_alive(nullptr)
{
    registerWithManager();
}

cSound::cSound(kit::cKitSound* sound)
    : Ogre::Resource(nullptr, "", 0, ""), m_stream(sound->isStream()), m_loop(false), m_sound(sound), m_volume(1),
      m_registered(false), m_alive(nullptr)
{
    sound->setListener(this);
    registerWithManager();
}

// The flag records whether registration took place, so the destructor does not unregister a sound
// the manager never had.
void cSound::registerWithManager()
{
    if (iSoundManager* manager = iSoundManager::getSingletonPtr())
    {
        manager->registerSound(this);
        m_registered = true;
    }
}

cSound::~cSound()
{
    // A listener may destroy the sound from inside dispatchEvents; this tells that call, through
    // its local flag, to stop touching members.
    if (m_alive)
        *m_alive = false;
    // A destructor must not throw: what goes wrong here is logged.
    try
    {
        if (!m_listeners.empty())
            logError("cSound has registered listeners");
        iSoundManager* manager = iSoundManager::getSingletonPtr();
        if (m_registered && manager)
            manager->unregisterSound(this);
        // Called here because the base class destructor can no longer reach the unloadImpl
        // override.
        destroyKitSound();
    }
    catch (...)
    {
        traceCurrentException();
        logError(getCallStack() + "\ncSound::~cSound");
    }
    std::lock_guard<std::mutex> lock(m_eventsLock);
    m_events.clear();
}

kit::cKitSound* cSound::kitSound() const
{
    std::lock_guard<std::mutex> lock(m_soundLock);
    return m_sound;
}

void cSound::destroyKitSound()
{
    // Takes the pointer and lets go of the lock before destroySound: soundDestroyed locks
    // m_soundLock itself and would wait forever if it were still held here.
    kit::cKitSound* sound = kitSound();
    kit::cKitManager* kit = kit::cKitManager::getSingletonPtr();
    // The kit's destroyed report clears m_sound before the call returns.
    if (sound && kit)
        kit->destroySound(sound);
    std::lock_guard<std::mutex> lock(m_soundLock);
    m_sound = nullptr;
}

void cSound::play()
{
    if (kit::cKitSound* sound = kitSound())
        sound->play();
}

void cSound::stop()
{
    if (kit::cKitSound* sound = kitSound())
        sound->stop();
}

void cSound::pause()
{
    if (kit::cKitSound* sound = kitSound())
        sound->pause();
}

Bool cSound::isPlaying()
{
    kit::cKitSound* sound = kitSound();
    return sound && sound->isPlaying();
}

Bool cSound::isPaused()
{
    kit::cKitSound* sound = kitSound();
    return sound && sound->isPaused();
}

void cSound::setLoop(Bool loop)
{
    m_loop = loop;
    if (kit::cKitSound* sound = kitSound())
        sound->loop(loop);
}

void cSound::setVolume(Float volume)
{
    m_volume = volume;
    if (kit::cKitSound* sound = kitSound())
        sound->setVolume(volume);
}

Bool cSound::isStream()
{
    // While there is no kit sound to ask, the value given at construction answers.
    kit::cKitSound* sound = kitSound();
    return sound ? sound->isStream() : m_stream;
}

void cSound::setPlayPosition(Float seconds)
{
    if (kit::cKitSound* sound = kitSound())
        sound->setPlayPosition(seconds);
}

Float cSound::getPlayPosition()
{
    kit::cKitSound* sound = kitSound();
    return sound ? sound->getPlayPosition() : 0;
}

void cSound::registerSoundEventListener(iSoundEventListener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Listener is already registered",
                    "cSound::registerSoundEventListener");
    m_listeners.push_back(listener);
}

void cSound::unregisterSoundEventListener(iSoundEventListener* listener)
{
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Listener not found", "cSound::unregisterSoundEventListener");
    m_listeners.erase(found);
}

void cSound::dispatchEvents()
{
    m_delivering.clear();
    {
        // Only the swap is done under the lock, so the kit's thread can queue new events while
        // listeners run. m_events takes over the emptied vector and its memory.
        std::lock_guard<std::mutex> lock(m_eventsLock);
        std::swap(m_events, m_delivering);
    }
    // Events taken while nobody listens are dropped here, not kept for a later listener.
    if (m_delivering.empty() || m_listeners.empty())
        return;
    // Copies: a listener may register, unregister or even let go of this sound.
    const std::vector<iSoundEventListener*> listeners = m_listeners;
    const std::vector<eSoundEvent> events = m_delivering;
    Bool alive = true;
    // Calls nest when a listener calls dispatchEvents again. The destructor clears only the
    // innermost flag, so each level passes the news outward and returns without touching the
    // destroyed object.
    Bool* outer = m_alive;
    m_alive = &alive;
    // One listener gets the whole batch before the next: with listeners A and B and the events
    // played and stopped, A hears both first, then B.
    for (iSoundEventListener* listener : listeners)
        for (eSoundEvent event : events)
        {
            listener->onSoundEvent(this, event);
            if (!alive)
            {
                if (outer)
                    *outer = false;
                return;
            }
        }
    m_alive = outer;
}

void cSound::queueEvent(eSoundEvent event)
{
    std::lock_guard<std::mutex> lock(m_eventsLock);
    m_events.push_back(event);
}

void cSound::soundLoaded(kit::cKitSound*) { queueEvent(SE_LOADED); }

void cSound::soundDestroyed(kit::cKitSound*)
{
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        m_sound = nullptr;
    }
    queueEvent(SE_DESTROYED);
}

void cSound::soundPlayed(kit::cKitSound*) { queueEvent(SE_PLAYED); }
void cSound::soundStopped(kit::cKitSound*) { queueEvent(SE_STOPPED); }
void cSound::soundPaused(kit::cKitSound*) { queueEvent(SE_PAUSED); }
void cSound::soundLooped(kit::cKitSound*) { queueEvent(SE_LOOPED); }

void cSound::loadImpl()
{
    kit::cKitManager* kit = kit::cKitManager::getSingletonPtr();
    // Without a sound device the resource loads and stays silent.
    if (!kit || !kit->isRunning())
        return;
    kit::cKitSound* sound = kit->createSound(s_nameGenerator.generate(), mName, m_stream, false);
    {
        std::lock_guard<std::mutex> lock(m_soundLock);
        m_sound = sound;
    }
    // Set after the pointer is stored. The other way round, a destroyed report could clear m_sound
    // first and the store would then put the dead pointer back.
    sound->setListener(this);
}

// The resource object itself stays and is silent; loading it again makes a new kit sound if the
// kit is running.
void cSound::unloadImpl() { destroyKitSound(); }
}
