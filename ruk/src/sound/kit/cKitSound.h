#pragma once
#include "sound/kit/cKitBuffer.h"
#include "sound/kit/iKitDecoder.h"
#include "sound/kit/iKitSoundListener.h"
#include <memory>
#include <vector>

namespace ruk
{
namespace kit
{
class cKitManager;

// One sound of the kit: a static sound shares its file's whole PCM, a streamed sound
// decodes its file bit by bit on the kit's worker thread. Play, pause, stop and resume
// are queued for the worker thread; everything else takes effect at once. Every
// method may be called from the thread that owns the kit (the main thread); only the
// kit deletes sounds, on that thread.
class cKitSound
{
public:
    const String& getName() const { return m_name; }
    const String& getFileName() const { return m_file; }
    Bool isStream() const { return m_decoder != nullptr; }

    void play();
    void pause();
    void stop();
    // Plays the sound on only when it is paused at the time the request is performed.
    void resume();

    Bool isPlaying();
    Bool isPaused();
    Bool isStopped();

    void loop(Bool loop);
    Bool isLooping();
    // A negative gain is ignored.
    void setVolume(Float gain);
    Float getVolume();
    void setPlayPosition(Float seconds);
    Float getPlayPosition();

    // A listener set after the sound was loaded hears soundLoaded once, inside this call.
    void setListener(iKitSoundListener* listener);
    // The kit destroys a temporary sound once it has stopped.
    void markTemporary();
    Bool isTemporary();
    // A word for the kit's user; the kit sets it to 0 and never reads it.
    void setTag(UInt tag);
    UInt getTag();

private:
    friend class cKitManager;
    enum eState
    {
        STOPPED,
        PLAYING,
        PAUSED
    };
    static const UInt STREAM_BUFFERS = 4;

    cKitSound(cKitManager& manager, const String& name, const String& file, const std::shared_ptr<cKitBuffer>& buffer,
              Bool loop);
    cKitSound(cKitManager& manager, const String& name, const String& file, std::unique_ptr<iKitDecoder> decoder,
              Bool loop);
    ~cKitSound();
    cKitSound(const cKitSound&) = delete;
    cKitSound& operator=(const cKitSound&) = delete;

    // The rest runs with the kit's lock held.
    void performPlay();
    void performPause();
    void performStop();
    void performResume();
    // The worker's pass over a playing sound: refills a stream, notices the end and loops.
    void tick();
    void tickStatic();
    void tickStream();
    Bool startSource();
    Bool fillStream();
    Bool queueNextBuffer(ALuint buffer);
    void finish();
    // Stops the source and gives it back to the kit.
    void detach();
    double length() const;
    Int rate() const;
    void notify(void (iKitSoundListener::*notification)(cKitSound*));

    cKitManager& m_manager;
    const String m_name;
    const String m_file;
    std::shared_ptr<cKitBuffer> m_buffer;
    std::unique_ptr<iKitDecoder> m_decoder;
    ALuint m_streamBuffers[STREAM_BUFFERS];
    // Where in the sound each queued stream buffer starts, oldest first.
    double m_bufferStarts[STREAM_BUFFERS];
    UInt m_firstQueued;
    UInt m_queued;
    std::vector<char> m_pcm;
    Bool m_streamEnded;
    ALuint m_source;
    eState m_state;
    Bool m_loop;
    Float m_gain;
    double m_startOffset;
    ALint m_lastOffset;
    iKitSoundListener* m_listener;
    Bool m_loadedPending;
    Bool m_temporary;
    Bool m_finished;
    UInt m_tag;
};
}
}
