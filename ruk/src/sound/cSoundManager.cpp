/*
 * Turns the game's audio calls into requests to the sound kit, holding the volume and on/off
 * switch of effects and music. Installing the plugin and opening the device are separate steps.
 * Until the device opens, volumes and switches are merely stored, and the calls that make sounds
 * return null or do nothing. Category-wide calls tell music from effects by a bit in the kit
 * sound's tag. Once a frame, update() lets the kit clean up and then has each registered sound
 * deliver its events. Shutdown saves the volumes before it takes the kit down.
 */
#include "sound/cSoundManager.h"
#include "core/cEngine.h"
#include "core/callStack.h"
#include "core/log.h"
#include "sound/cSound.h"
#include "sound/kit/cKitManager.h"
#include "sound/kit/cKitPlugin.h"
#include "sound/soundVolume.h"
#include <OgreRoot.h>
#include <algorithm>

namespace ruk
{
// The value stands in the header; this definition gives the constant the storage it needs wherever
// it is bound to a reference.
const UInt cSoundManager::MUSIC_TAG;

namespace
{
// Tests one bit and ignores the rest of the tag: 0x1001 counts as music, 0x0001 as an effect.
Bool isMusic(kit::cKitSound* sound) { return (sound->getTag() & cSoundManager::MUSIC_TAG) != 0; }
}

cSoundManager::cSoundManager()
    : m_soundSystem(nullptr), m_plugin(nullptr), m_soundVolume(1), m_musicVolume(1), m_soundEnabled(true),
      m_musicEnabled(true), m_initialised(false), m_deviceTried(false), m_dispatchIndex(0), m_dispatching(false)
{
}

// The registered sounds are forgotten, not touched.
cSoundManager::~cSoundManager() {}

void cSoundManager::initialize()
{
    install();
    openDevice();
}

void cSoundManager::install()
{
    RUK_TRY
    logMessage("-*- Initialize Sound manager -*-");
    m_plugin = new kit::cKitPlugin();
    Ogre::Root::getSingleton().installPlugin(m_plugin);
    // The pointer is borrowed: the manager belongs to the plugin and goes with it.
    m_soundSystem = m_plugin->getManager();
    // Read without a device all the same, so that shut-down stores the player's volumes unchanged.
    readVolumes();
    RUK_CATCH("void cSoundManager::install()")
}

void cSoundManager::openDevice()
{
    RUK_TRY
    if (m_deviceTried || !m_soundSystem)
        return;
    // Set before the attempt, so a device that failed to open is not tried again on a later call.
    m_deviceTried = true;
    if (!m_soundSystem->init("", 100, 64))
    {
        logWarning("Sound system not initialized (" + m_soundSystem->getLastError() + "): the game runs without sound");
        return;
    }
    m_soundSystem->setResourceGroupName(RESOURCE_GROUP_GAME_DATA);
    m_soundSystem->setDistanceModel(AL_LINEAR_DISTANCE);
    Bool disable = false;
    // The setting leaves the device open and turns both switches off, so setSoundEnabled(true) can
    // still bring effects back later.
    cEngine::readConstant("sound", "disable", disable);
    m_initialised = true;
    // The switches the game may have set before the device opened stay as they are.
    if (disable)
        m_soundEnabled = m_musicEnabled = false;
    RUK_CATCH("void cSoundManager::openDevice()")
}

void cSoundManager::readVolumes()
{
    // Settings hold whole percents from 0 to 100, the manager holds fractions: 80 becomes 0.8. The
    // cast to Float comes before the division, as 80 / 100 in integers would give 0.
    auto isPercent = [](UInt volume) { return volume <= 100; };
    UInt music = 50;
    cEngine::readSetting("sound", "music_volume", music, isPercent);
    setMusicVolume(Float(music) / 100);
    UInt sound = 50;
    cEngine::readSetting("sound", "sound_volume", sound, isPercent);
    setSoundVolume(Float(sound) / 100);
}

void cSoundManager::update(Float dt)
{
    if (!m_initialised || (!m_soundEnabled && !m_musicEnabled))
        return;
    m_soundSystem->update(dt);
    // By index: a listener may make or release sounds while events are delivered.
    m_dispatching = true;
    // The size is read again on each pass, so a sound registered by a listener lands at the end
    // and gets its turn in the same frame.
    for (m_dispatchIndex = 0; m_dispatchIndex < m_sounds.size(); ++m_dispatchIndex)
        m_sounds[m_dispatchIndex]->dispatchEvents();
    m_dispatching = false;
}

void cSoundManager::shutdown()
{
    RUK_TRY
    logMessage("-*- Shutdown Sound manager -*-");
    if (iSettings* settings = iSettings::getSingletonPtr())
    {
        const UInt music = volumeToPercent(getMusicVolume());
        const UInt sound = volumeToPercent(getSoundVolume());
        settings->setPropertyT("sound", "music_volume", music);
        settings->setPropertyT("sound", "sound_volume", sound);
    }
    if (m_soundSystem)
        m_soundSystem->destroyAllSounds();
    // Dropped before the plugin is deleted, because the kit manager it points to does not outlive
    // the plugin.
    m_soundSystem = nullptr;
    m_initialised = false;
    if (m_plugin)
    {
        if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
            root->uninstallPlugin(m_plugin);
        delete m_plugin;
        m_plugin = nullptr;
    }
    RUK_CATCH("void cSoundManager::shutdown()")
}

// Callers check m_initialised first; nothing here guards against a missing kit, and a kit that is
// not running throws. The generated name keeps sounds of the same file apart, since the kit
// refuses a name in use.
kit::cKitSound* cSoundManager::createKitSound(const String& file, Bool stream, Bool loop)
{
    return m_soundSystem->createSound(cSound::s_nameGenerator.generate(), file, stream, loop);
}

void cSoundManager::playSound(const String& file)
{
    RUK_TRY
    if (!m_soundEnabled || !m_initialised)
        return;
    kit::cKitSound* sound = createKitSound(file, false, false);
    sound->play();
    sound->setVolume(m_soundVolume);
    // No cSound wraps this one, so nobody would release it; the mark lets the kit's update()
    // destroy it once it has finished.
    sound->markTemporary();
    RUK_CATCH("void cSoundManager::playSound(const String& file)")
}

SoundPtr cSoundManager::createSound(const String& file, Bool play, Bool loop)
{
    RUK_TRY
    SoundPtr sound = makeSound(file, loop);
    if (sound)
    {
        // The volume goes in before play(), so that playback starts at the category's level.
        sound->setVolume(m_soundVolume);
        if (play)
            sound->play();
    }
    return sound;
    RUK_CATCH("SoundPtr cSoundManager::createSound(const String& file, Bool play, Bool loop)")
}

SoundPtr cSoundManager::createMusic(const String& file, Bool play, Bool loop, Bool stream)
{
    RUK_TRY
    SoundPtr sound = makeMusic(file, loop, stream);
    if (sound)
    {
        sound->setVolume(m_musicVolume);
        if (play)
            sound->play();
    }
    return sound;
    RUK_CATCH("SoundPtr cSoundManager::createMusic(const String& file, Bool play, Bool loop, Bool stream)")
}

SoundPtr cSoundManager::makeSound(const String& file, Bool loop)
{
    if (!m_soundEnabled || !m_initialised)
        return SoundPtr();
    return SoundPtr(new cSound(createKitSound(file, false, loop)));
}

SoundPtr cSoundManager::makeMusic(const String& file, Bool loop, Bool stream)
{
    if (!m_musicEnabled || !m_initialised)
        return SoundPtr();
    kit::cKitSound* sound = createKitSound(file, stream, loop);
    // Without the tag the sound would count as an effect, and the music volume, pause and stop
    // calls would pass it by.
    sound->setTag(MUSIC_TAG);
    return SoundPtr(new cSound(sound));
}

void cSoundManager::pauseAll()
{
    if (m_initialised)
        m_soundSystem->pauseAllSounds();
}

void cSoundManager::resumeAll()
{
    if (m_initialised)
        m_soundSystem->resumeAllSounds();
}

void cSoundManager::stopAll()
{
    if (m_initialised)
        m_soundSystem->stopAllSounds();
}

// Walks a copy of the names and looks each one up again, skipping any that has gone meanwhile. The
// action runs with the kit's lock released, so it may call functions that take that lock; the
// mutex is not recursive.
template <class Action>
void cSoundManager::forEachKitSound(Bool music, Action action)
{
    if (!m_initialised)
        return;
    for (const String& name : m_soundSystem->getSoundNameList())
        if (kit::cKitSound* sound = m_soundSystem->getSound(name))
            if (isMusic(sound) == music)
                action(sound);
}

void cSoundManager::pauseSounds() { forEachKitSound(false, [](kit::cKitSound* sound) { sound->pause(); }); }
void cSoundManager::resumeSounds() { forEachKitSound(false, [](kit::cKitSound* sound) { sound->resume(); }); }
void cSoundManager::stopSounds() { forEachKitSound(false, [](kit::cKitSound* sound) { sound->stop(); }); }
void cSoundManager::pauseMusic() { forEachKitSound(true, [](kit::cKitSound* sound) { sound->pause(); }); }
void cSoundManager::resumeMusic() { forEachKitSound(true, [](kit::cKitSound* sound) { sound->resume(); }); }
void cSoundManager::stopMusic() { forEachKitSound(true, [](kit::cKitSound* sound) { sound->stop(); }); }

// The value is kept even without a device, which is what lets readVolumes() run before
// openDevice(). Sounds made later take it from m_soundVolume, existing ones get it here. The range
// is not checked.
void cSoundManager::setSoundVolume(Float volume)
{
    m_soundVolume = volume;
    forEachKitSound(false, [volume](kit::cKitSound* sound) { sound->setVolume(volume); });
}

void cSoundManager::setMusicVolume(Float volume)
{
    m_musicVolume = volume;
    forEachKitSound(true, [volume](kit::cKitSound* sound) { sound->setVolume(volume); });
}

// The switch is what playSound() and makeSound() test. Effects that already exist are stopped but
// not destroyed.
void cSoundManager::setSoundEnabled(Bool on)
{
    m_soundEnabled = on;
    if (!on)
        stopSounds();
}

void cSoundManager::setMusicEnabled(Bool on)
{
    m_musicEnabled = on;
    if (!on)
        stopMusic();
}

// Stores a bare pointer without owning it. A duplicate is refused because it would have its events
// delivered twice a frame, and unregisterSound() would remove just one of the entries, leaving a
// dangling pointer.
void cSoundManager::registerSound(cSound* sound)
{
    if (std::find(m_sounds.begin(), m_sounds.end(), sound) != m_sounds.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Sound is already registered", "cSoundManager::registerSound");
    m_sounds.push_back(sound);
}

void cSoundManager::unregisterSound(cSound* sound)
{
    auto found = std::find(m_sounds.begin(), m_sounds.end(), sound);
    if (found == m_sounds.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Sound not found", "cSoundManager::unregisterSound");
    // Taken before erase() invalidates the iterator. If sound 1 goes while sound 2 delivers, the
    // old sound 3 slides to place 2; the index drops to 1 and the loop's increment returns it to
    // 2. At index 0 the unsigned value wraps round and the increment brings it back to 0.
    const size_t index = size_t(found - m_sounds.begin());
    m_sounds.erase(found);
    // Keeps the delivery loop on the sound that follows the removed one.
    if (m_dispatching && index <= m_dispatchIndex)
        --m_dispatchIndex;
}
}
