#pragma once
#include "sound/kit/cKitSound.h"
#include "utils/cSingleton.h"
#include <AL/alc.h>
#include <OgreStringVector.h>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ruk
{
namespace kit
{
// The sound kit: one OpenAL device and context, a pool of sources, the sounds by name,
// and a worker thread that wakes every 10 ms, takes the kit's lock, performs the queued
// requests and keeps the playing sounds fed. Sound files are read whole through OGRE's
// resource streams on the calling thread, so the worker never touches an archive.
// Made and deleted by cKitPlugin; used from one thread (the main thread) besides the worker.
class cKitManager : public cSingleton<cKitManager>
{
public:
    cKitManager();
    ~cKitManager() override;

    // Opens the device (an empty name: the default one), makes up to maxSources sources,
    // keeps up to queueSize requests and starts the worker thread. False, with the reason
    // in getLastError, when there is no usable device; the kit then plays nothing.
    Bool init(const String& device, UInt maxSources, UInt queueSize);
    Bool isRunning() const { return m_running; }
    const String& getLastError() const { return m_lastError; }

    // The resource group sound files are opened from.
    void setResourceGroupName(const String& group) { m_group = group; }
    const String& getResourceGroupName() const { return m_group; }
    void setDistanceModel(ALenum model);

    // Throws Ogre's exceptions for a missing or unplayable file, a name in use, or a kit
    // that is not running.
    cKitSound* createSound(const String& name, const String& file, Bool stream, Bool loop);
    // Null when there is no sound of that name.
    cKitSound* getSound(const String& name);
    Bool hasSound(const String& name) { return getSound(name) != nullptr; }
    Ogre::StringVector getSoundNameList();
    void destroySound(cKitSound* sound);
    void destroyAllSounds();

    // Pauses the playing sounds and remembers them for resumeAllSounds.
    void pauseAllSounds();
    // Plays on the sounds the last pause-all paused that are still paused, and forgets them.
    void resumeAllSounds();
    void stopAllSounds();

    // The work done on the main thread once a frame: destroys the temporary sounds that stopped.
    void update(Float dt);

private:
    friend class cKitSound;
    enum eAction
    {
        KA_PLAY,
        KA_PAUSE,
        KA_STOP,
        KA_RESUME,
        KA_PAUSE_ALL,
        KA_RESUME_ALL,
        KA_STOP_ALL
    };
    struct sAction
    {
        eAction action;
        cKitSound* sound;
    };
    typedef std::unique_lock<std::mutex> tLock;

    void enqueue(eAction action, cKitSound* sound);
    // The rest of the private part runs with m_lock held.
    void performQueued();
    void perform(const sAction& action);
    void dropActionsOf(cKitSound* sound);
    void workerLoop();
    ALuint acquireSource();
    void releaseSource(ALuint source);
    void closeDevice();

    std::shared_ptr<cKitBuffer> makeStaticBuffer(const String& file);
    Ogre::MemoryDataStreamPtr readFile(const String& file);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::thread m_worker;
    Bool m_quit;
    Bool m_running;
    String m_lastError;
    String m_group;
    ALCdevice* m_device;
    ALCcontext* m_context;
    std::vector<ALuint> m_sources;
    std::vector<ALuint> m_freeSources;
    // A ring of queued requests, performed in order.
    std::vector<sAction> m_queue;
    size_t m_queueHead;
    size_t m_queueCount;
    // In creation order; the map finds them by name.
    std::vector<cKitSound*> m_sounds;
    std::unordered_map<String, cKitSound*> m_byName;
    std::vector<cKitSound*> m_pausedByPauseAll;
    // Static data by file, kept while a sound uses it (main thread only).
    std::map<String, std::weak_ptr<cKitBuffer>> m_buffers;
};
}
}
