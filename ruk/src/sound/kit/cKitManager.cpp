/*
 * Runs the sound kit on two threads: the caller's thread opens files, creates and destroys sounds
 * and queues requests, while a worker carries the requests out and ticks the sounds. One mutex
 * guards the sound lists, the request ring and the source pool. Slow work, such as reading and
 * decoding a file, happens before the mutex is taken, so playing sounds are not starved. Sounds
 * are held by bare pointers, so destroySound() has to clear a sound from every list and from the
 * ring before deleting it.
 */
#include "sound/kit/cKitManager.h"
#include "core/log.h"
#include "sound/kit/audioBackends.h"
#include "sound/kit/audioLibraryLog.h"
#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <algorithm>
#include <chrono>

namespace ruk
{
namespace kit
{
cKitManager::cKitManager()
    : m_quit(false), m_running(false), m_group(Ogre::RGN_DEFAULT), m_device(nullptr), m_context(nullptr),
      m_queueHead(0), m_queueCount(0)
{
}

// The worker is joined before the sounds go, and the sounds go before the device closes, since
// deleting their buffers needs the OpenAL context. A kit that never started has no thread to join.
cKitManager::~cKitManager()
{
    if (m_running)
    {
        {
            tLock lock(m_lock);
            m_quit = true;
        }
        m_wake.notify_all();
        m_worker.join();
        destroyAllSounds();
    }
    closeDevice();
}

Bool cKitManager::init(const String& device, UInt maxSources, UInt queueSize)
{
    if (m_running)
        return true;
    routeAudioLibraryLog();
    chooseAudioBackends();
    m_device = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!m_device)
    {
        m_lastError = device.empty() ? String("no audio device") : "no audio device '" + device + "'";
        return false;
    }
    m_context = alcCreateContext(m_device, nullptr);
    if (!m_context || !alcMakeContextCurrent(m_context))
    {
        m_lastError = "the audio device refused a context";
        closeDevice();
        return false;
    }
    // Clears any old error, so that the check in the loop reflects alGenSources alone.
    alGetError();
    for (UInt i = 0; i < maxSources; ++i)
    {
        ALuint source = 0;
        alGenSources(1, &source);
        // A device may grant fewer sources than asked for; the kit runs with what it got and fails
        // only when there are none.
        if (alGetError() != AL_NO_ERROR)
            break;
        m_sources.push_back(source);
    }
    if (m_sources.empty())
    {
        m_lastError = "the audio device has no sources";
        closeDevice();
        return false;
    }
    // Reversed because acquireSource() takes from the back: sources 1, 2, 3 are stored as 3, 2, 1,
    // and 1 is handed out first.
    m_freeSources.assign(m_sources.rbegin(), m_sources.rend());
    m_queue.assign(std::max<UInt>(1, queueSize), sAction());
    m_quit = false;
    m_worker = std::thread(&cKitManager::workerLoop, this);
    m_running = true;
    logMessage(String("Sound kit: device '") + alcGetString(m_device, ALC_DEVICE_SPECIFIER) + "', " +
               std::to_string(m_sources.size()) + " sources");
    return true;
}

// Also cleans up after a failed init(), so each step copes with what was never made. Sources are
// deleted while the context is current, the context is released before it is destroyed, and the
// device closes last.
void cKitManager::closeDevice()
{
    if (!m_sources.empty())
        alDeleteSources(ALsizei(m_sources.size()), m_sources.data());
    m_sources.clear();
    m_freeSources.clear();
    if (m_context)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device)
        alcCloseDevice(m_device);
    m_device = nullptr;
    m_running = false;
}

// Does nothing before init() has succeeded, and the model is not remembered for later.
void cKitManager::setDistanceModel(ALenum model)
{
    tLock lock(m_lock);
    if (m_running)
        alDistanceModel(model);
}

Ogre::MemoryDataStreamPtr cKitManager::readFile(const String& file)
{
    Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(file, m_group);
    return Ogre::MemoryDataStreamPtr(new Ogre::MemoryDataStream(stream));
}

// Sounds of one file share a buffer for as long as one of them holds it; the map's weak pointer
// does not keep it alive. The lock is taken after decoding, for the upload alone.
std::shared_ptr<cKitBuffer> cKitManager::makeStaticBuffer(const String& file)
{
    auto known = m_buffers.find(file);
    if (known != m_buffers.end())
        if (std::shared_ptr<cKitBuffer> buffer = known->second.lock())
            return buffer;
    std::unique_ptr<iKitDecoder> decoder = openKitDecoder(readFile(file), file);
    const std::vector<char> pcm = cKitBuffer::decodeAll(*decoder, file);
    tLock lock(m_lock);
    std::shared_ptr<cKitBuffer> buffer = std::make_shared<cKitBuffer>(pcm, decoder->format());
    m_buffers[file] = buffer;
    return buffer;
}

cKitSound* cKitManager::createSound(const String& name, const String& file, Bool stream, Bool loop)
{
    if (!m_running)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The sound kit is not running", "kit::cKitManager::createSound");
    if (hasSound(name))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "A sound named '" + name + "' already exists",
                    "kit::cKitManager::createSound");
    // Opened before the lock and before the sound is listed, so a missing or unplayable file
    // throws without leaving a trace in the kit.
    std::unique_ptr<iKitDecoder> decoder;
    std::shared_ptr<cKitBuffer> buffer;
    if (stream)
        decoder = openKitDecoder(readFile(file), file);
    else
        buffer = makeStaticBuffer(file);

    tLock lock(m_lock);
    cKitSound* sound = stream ? new cKitSound(*this, name, file, std::move(decoder), loop)
                              : new cKitSound(*this, name, file, buffer, loop);
    m_sounds.push_back(sound);
    m_byName[name] = sound;
    return sound;
}

cKitSound* cKitManager::getSound(const String& name)
{
    tLock lock(m_lock);
    auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

Ogre::StringVector cKitManager::getSoundNameList()
{
    tLock lock(m_lock);
    Ogre::StringVector names;
    names.reserve(m_sounds.size());
    for (cKitSound* sound : m_sounds)
        names.push_back(sound->getName());
    return names;
}

void cKitManager::destroySound(cKitSound* sound)
{
    // A pointer that is not in the list is ignored without being read, so it may belong to a sound
    // already deleted.
    iKitSoundListener* listener = nullptr;
    {
        tLock lock(m_lock);
        auto found = std::find(m_sounds.begin(), m_sounds.end(), sound);
        if (found == m_sounds.end())
            return;
        m_sounds.erase(found);
        m_byName.erase(sound->getName());
        // Requests still waiting hold the bare pointer, and the worker would use it after the
        // delete.
        dropActionsOf(sound);
        m_pausedByPauseAll.erase(std::remove(m_pausedByPauseAll.begin(), m_pausedByPauseAll.end(), sound),
                                 m_pausedByPauseAll.end());
        sound->detach();
        listener = sound->m_listener;
    }
    // Out of every list: the worker no longer sees it, and the listener may take locks of its own.
    if (listener)
        listener->soundDestroyed(sound);
    tLock lock(m_lock);
    // The name is copied because the sound that holds it is deleted next. Its buffer may go with
    // it, which is why the lock is held again; the map entry is then removed if no other sound
    // uses the file.
    const String file = sound->getFileName();
    delete sound;
    auto known = m_buffers.find(file);
    if (known != m_buffers.end() && known->second.expired())
        m_buffers.erase(known);
}

void cKitManager::destroyAllSounds()
{
    // Works on a copy, because destroySound() takes the lock itself and shrinks m_sounds.
    std::vector<cKitSound*> sounds;
    {
        tLock lock(m_lock);
        sounds = m_sounds;
    }
    for (cKitSound* sound : sounds)
        destroySound(sound);
}

void cKitManager::pauseAllSounds() { enqueue(KA_PAUSE_ALL, nullptr); }
void cKitManager::resumeAllSounds() { enqueue(KA_RESUME_ALL, nullptr); }
void cKitManager::stopAllSounds() { enqueue(KA_STOP_ALL, nullptr); }

void cKitManager::update(Float dt)
{
    // Collected first and destroyed after the lock is released, for destroySound() locks again and
    // would change the list under the loop.
    std::vector<cKitSound*> finished;
    {
        tLock lock(m_lock);
        for (cKitSound* sound : m_sounds)
            if (sound->m_temporary && sound->m_finished && sound->m_state == cKitSound::STOPPED)
                finished.push_back(sound);
    }
    for (cKitSound* sound : finished)
        destroySound(sound);
}

// Returns before the request is performed; the worker picks it up on its next wake, normally
// within about 10 ms. Requests made while the kit is not running are dropped.
void cKitManager::enqueue(eAction action, cKitSound* sound)
{
    tLock lock(m_lock);
    if (!m_running)
        return;
    // A full queue is worked off here rather than dropping or reordering a request.
    if (m_queueCount == m_queue.size())
        performQueued();
    // The slot after the last request, wrapped round: with 64 slots, head 60 and count 10, it is
    // slot 6.
    m_queue[(m_queueHead + m_queueCount) % m_queue.size()] = sAction{action, sound};
    ++m_queueCount;
}

void cKitManager::performQueued()
{
    while (m_queueCount > 0)
    {
        const sAction action = m_queue[m_queueHead];
        m_queueHead = (m_queueHead + 1) % m_queue.size();
        --m_queueCount;
        perform(action);
    }
}

// Closes the gaps in place and keeps the order: A, B, A, C without A becomes B, C with a count of
// 2. The write position never passes the read position, so no unread request is overwritten.
// Requests for all sounds carry a null pointer and stay.
void cKitManager::dropActionsOf(cKitSound* sound)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_queueCount; ++i)
    {
        const sAction action = m_queue[(m_queueHead + i) % m_queue.size()];
        if (action.sound != sound)
            m_queue[(m_queueHead + kept++) % m_queue.size()] = action;
    }
    m_queueCount = kept;
}

void cKitManager::perform(const sAction& action)
{
    switch (action.action)
    {
    case KA_PLAY:
        action.sound->performPlay();
        break;
    case KA_PAUSE:
        action.sound->performPause();
        break;
    case KA_STOP:
        action.sound->performStop();
        break;
    case KA_RESUME:
        action.sound->performResume();
        break;
    case KA_PAUSE_ALL:
        // Sounds that are not playing are left off the list, so resume-all does not start those
        // the game had paused or stopped itself.
        for (cKitSound* sound : m_sounds)
            if (sound->m_state == cKitSound::PLAYING)
            {
                sound->performPause();
                m_pausedByPauseAll.push_back(sound);
            }
        break;
    case KA_RESUME_ALL:
        for (cKitSound* sound : m_pausedByPauseAll)
            sound->performResume();
        m_pausedByPauseAll.clear();
        break;
    case KA_STOP_ALL:
        for (cKitSound* sound : m_sounds)
            sound->performStop();
        // Forgotten here, so that a later resume-all does not touch sounds from before the stop.
        m_pausedByPauseAll.clear();
        break;
    }
}

void cKitManager::workerLoop()
{
    tLock lock(m_lock);
    while (!m_quit)
    {
        // Gives up the lock while it sleeps, which is when the main thread gets in. Nothing wakes
        // it early for a new request, only for quitting; requests still queued at that point are
        // not performed.
        m_wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_quit; });
        if (m_quit)
            break;
        performQueued();
        for (cKitSound* sound : m_sounds)
            sound->tick();
    }
}

// Returns 0 when all sources are in use, so the caller must check before using the result.
ALuint cKitManager::acquireSource()
{
    if (m_freeSources.empty())
        return 0;
    const ALuint source = m_freeSources.back();
    m_freeSources.pop_back();
    return source;
}

// The source goes to the back, so the one released last is the next to be handed out.
void cKitManager::releaseSource(ALuint source) { m_freeSources.push_back(source); }
}
}
