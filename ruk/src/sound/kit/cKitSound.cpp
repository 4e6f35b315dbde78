/*
 * Plays one sound through an OpenAL source held only while the sound is playing or paused. Queued
 * requests are carried out later by the perform methods: startSource() attaches the shared buffer
 * or fills a ring of stream buffers from the decoder, and tick() keeps the sound going until
 * finish() gives the source back. Position, loop flag and gain are remembered without a source and
 * applied at the next start. The manager's lock guards this state, so methods touching it take the
 * lock or expect it held.
 */
#include "sound/kit/cKitSound.h"
#include "sound/kit/cKitManager.h"
#include <algorithm>

namespace ruk
{
namespace kit
{
typedef std::lock_guard<std::mutex> tKitLock;

cKitSound::cKitSound(cKitManager& manager, const String& name, const String& file,
                     const std::shared_ptr<cKitBuffer>& buffer, Bool loop)
    : m_manager(manager), m_name(name), m_file(file), m_buffer(buffer), m_streamBuffers(), m_bufferStarts(),
      m_firstQueued(0), m_queued(0), m_streamEnded(false), m_source(0), m_state(STOPPED), m_loop(loop), m_gain(1),
      m_startOffset(0), m_lastOffset(0), m_listener(nullptr), m_loadedPending(true), m_temporary(false),
      m_finished(false), m_tag(0)
{
}

cKitSound::cKitSound(cKitManager& manager, const String& name, const String& file,
                     std::unique_ptr<iKitDecoder> decoder, Bool loop)
    : cKitSound(manager, name, file, std::shared_ptr<cKitBuffer>(), loop)
{
    // The delegated constructor has completed, so an exception from here on runs the destructor;
    // buffer names not yet generated are 0, which alDeleteBuffers ignores.
    m_decoder = std::move(decoder);
    const sKitFormat& format = m_decoder->format();
    // A quarter of a second per buffer: a second queued ahead of the worker's 10 ms passes.
    const size_t frames = std::max<size_t>(1, size_t(format.rate) / 4);
    // At 44100 Hz in 16-bit stereo this is 11025 frames of 4 bytes, 44100 bytes, so a full buffer
    // always ends on a whole frame.
    m_pcm.resize(frames * size_t(format.frameBytes));
    alGetError();
    alGenBuffers(STREAM_BUFFERS, m_streamBuffers);
    checkAl("alGenBuffers");
}

cKitSound::~cKitSound()
{
    // OpenAL refuses to delete a buffer that is still on a source, so the source has to be
    // detached before this.
    if (m_decoder)
        alDeleteBuffers(STREAM_BUFFERS, m_streamBuffers);
}

void cKitSound::play() { m_manager.enqueue(cKitManager::KA_PLAY, this); }
void cKitSound::pause() { m_manager.enqueue(cKitManager::KA_PAUSE, this); }
void cKitSound::stop() { m_manager.enqueue(cKitManager::KA_STOP, this); }
void cKitSound::resume() { m_manager.enqueue(cKitManager::KA_RESUME, this); }

Bool cKitSound::isPlaying()
{
    tKitLock lock(m_manager.m_lock);
    return m_state == PLAYING;
}

Bool cKitSound::isPaused()
{
    tKitLock lock(m_manager.m_lock);
    return m_state == PAUSED;
}

Bool cKitSound::isStopped()
{
    tKitLock lock(m_manager.m_lock);
    return m_state == STOPPED;
}

void cKitSound::loop(Bool loop)
{
    tKitLock lock(m_manager.m_lock);
    m_loop = loop;
    // A stream loops by seeking its decoder; a static sound lets OpenAL wrap round.
    if (m_source && !isStream())
        alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

Bool cKitSound::isLooping()
{
    tKitLock lock(m_manager.m_lock);
    return m_loop;
}

void cKitSound::setVolume(Float gain)
{
    // Written this way round, the test also turns away NaN, for which gain >= 0 is false.
    if (!(gain >= 0))
        return;
    tKitLock lock(m_manager.m_lock);
    m_gain = gain;
    if (m_source)
        alSourcef(m_source, AL_GAIN, gain);
}

Float cKitSound::getVolume()
{
    tKitLock lock(m_manager.m_lock);
    return m_gain;
}

void cKitSound::setPlayPosition(Float seconds)
{
    tKitLock lock(m_manager.m_lock);
    // Negative values and NaN become 0. In a 2 s sound at 44100 Hz a request for 5 s lands on 2 -
    // 1/44100 s, and an empty sound gives 0.
    double position = seconds > 0 ? double(seconds) : 0.0;
    // The last sample frame is the furthest a source can be placed.
    position = std::min(position, std::max(0.0, length() - 1.0 / rate()));
    if (!m_source)
    {
        m_startOffset = position;
        return;
    }
    if (!isStream())
    {
        alSourcef(m_source, AL_SEC_OFFSET, ALfloat(position));
        // Moved along with the source, so that tickStatic() does not take a jump backwards for a
        // loop.
        m_lastOffset = ALint(position * rate());
        return;
    }
    // The queue still holds data from the old position. OpenAL empties it only on a stopped
    // source, so the stop comes first, then the ring is reset, and only then may fillStream()
    // reuse all the buffers.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    m_queued = 0;
    m_firstQueued = 0;
    m_streamEnded = !m_decoder->seek(position);
    if (!fillStream())
    {
        finish();
        return;
    }
    if (m_state == PLAYING)
        alSourcePlay(m_source);
}

Float cKitSound::getPlayPosition()
{
    tKitLock lock(m_manager.m_lock);
    if (!m_source)
        return Float(m_startOffset);
    ALfloat offset = 0;
    alGetSourcef(m_source, AL_SEC_OFFSET, &offset);
    if (!isStream())
        return offset;
    // OpenAL counts the offset from the start of the oldest buffer still queued: if that buffer
    // starts at 1.5 s and the offset is 0.3 s, the position is 1.8 s.
    return Float((m_queued ? m_bufferStarts[m_firstQueued] : 0.0) + offset);
}

void cKitSound::setListener(iKitSoundListener* listener)
{
    tKitLock lock(m_manager.m_lock);
    m_listener = listener;
    if (listener && m_loadedPending)
    {
        m_loadedPending = false;
        listener->soundLoaded(this);
    }
}

void cKitSound::markTemporary()
{
    tKitLock lock(m_manager.m_lock);
    m_temporary = true;
}

Bool cKitSound::isTemporary()
{
    tKitLock lock(m_manager.m_lock);
    return m_temporary;
}

void cKitSound::setTag(UInt tag)
{
    tKitLock lock(m_manager.m_lock);
    m_tag = tag;
}

UInt cKitSound::getTag()
{
    tKitLock lock(m_manager.m_lock);
    return m_tag;
}

double cKitSound::length() const { return isStream() ? m_decoder->length() : m_buffer->length(); }

Int cKitSound::rate() const { return isStream() ? m_decoder->format().rate : m_buffer->format().rate; }

void cKitSound::notify(void (iKitSoundListener::*notification)(cKitSound*))
{
    if (m_listener)
        (m_listener->*notification)(this);
}

void cKitSound::performPlay()
{
    if (m_state == PLAYING)
        return;
    if (m_state == PAUSED)
        alSourcePlay(m_source);
    else if (!startSource())
    {
        // Without a source or any stream data the state stays STOPPED and the listener hears no
        // soundPlayed.
        m_finished = true;
        return;
    }
    m_state = PLAYING;
    m_finished = false;
    notify(&iKitSoundListener::soundPlayed);
}

Bool cKitSound::startSource()
{
    m_source = m_manager.acquireSource();
    if (!m_source)
        return false;
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_source, AL_POSITION, 0, 0, 0);
    alSourcef(m_source, AL_GAIN, m_gain);
    // This start uses the offset up, so the next play after a stop begins at 0 unless a new
    // position is set.
    const double start = m_startOffset;
    m_startOffset = 0;
    if (isStream())
    {
        alSourcei(m_source, AL_LOOPING, AL_FALSE);
        m_queued = 0;
        m_firstQueued = 0;
        m_streamEnded = !m_decoder->seek(start);
        if (!fillStream())
        {
            detach();
            return false;
        }
    }
    else
    {
        alSourcei(m_source, AL_BUFFER, ALint(m_buffer->id()));
        alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
        alSourcef(m_source, AL_SEC_OFFSET, ALfloat(start));
        m_lastOffset = ALint(start * rate());
    }
    alSourcePlay(m_source);
    return true;
}

Bool cKitSound::fillStream()
{
    for (ALuint buffer : m_streamBuffers)
        if (m_streamEnded || !queueNextBuffer(buffer))
            break;
    return m_queued > 0;
}

Bool cKitSound::queueNextBuffer(ALuint buffer)
{
    double start = m_decoder->tell();
    size_t got = m_decoder->read(m_pcm.data(), m_pcm.size());
    // At the end of a looping sound the decoder goes back to 0 and reads once more for the same
    // buffer. There is only one retry, so a sound without data ends here instead of looping for
    // ever.
    if (got == 0 && m_loop && m_decoder->seek(0))
    {
        notify(&iKitSoundListener::soundLooped);
        start = 0;
        got = m_decoder->read(m_pcm.data(), m_pcm.size());
    }
    if (got == 0)
    {
        m_streamEnded = true;
        return false;
    }
    const sKitFormat& format = m_decoder->format();
    alBufferData(buffer, format.format, m_pcm.data(), ALsizei(got), format.rate);
    alSourceQueueBuffers(m_source, 1, &buffer);
    m_bufferStarts[(m_firstQueued + m_queued) % STREAM_BUFFERS] = start;
    ++m_queued;
    return true;
}

void cKitSound::performPause()
{
    if (m_state != PLAYING)
        return;
    alSourcePause(m_source);
    m_state = PAUSED;
    notify(&iKitSoundListener::soundPaused);
}

void cKitSound::performResume()
{
    if (m_state == PAUSED)
        performPlay();
}

void cKitSound::performStop()
{
    // Set even when the sound is already stopped; a position chosen for the next play is dropped
    // as well.
    m_finished = true;
    m_startOffset = 0;
    if (m_state == STOPPED)
        return;
    finish();
}

void cKitSound::finish()
{
    detach();
    m_state = STOPPED;
    m_finished = true;
    notify(&iKitSoundListener::soundStopped);
}

void cKitSound::detach()
{
    if (!m_source)
        return;
    // OpenAL changes the buffer only on a stopped source, so the stop comes first. Setting buffer
    // 0 also clears a stream's whole queue before the source goes back.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    m_manager.releaseSource(m_source);
    m_source = 0;
    m_queued = 0;
    m_firstQueued = 0;
}

void cKitSound::tick()
{
    if (m_state != PLAYING)
        return;
    if (isStream())
        tickStream();
    else
        tickStatic();
}

void cKitSound::tickStatic()
{
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED)
    {
        finish();
        return;
    }
    if (!m_loop)
        return;
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    // Within one pass the offset only grows, so a smaller value than last time, say 300 after
    // 88000, means the source wrapped round.
    if (offset < m_lastOffset)
        notify(&iKitSoundListener::soundLooped);
    m_lastOffset = offset;
}

void cKitSound::tickStream()
{
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    // The ring moves on before the refill: from first 0 with 4 queued, one processed buffer leaves
    // first 1 with 3 queued, and the refilled one is noted in slot (1 + 3) % 4 = 0, just freed.
    for (; processed > 0 && m_queued > 0; --processed)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_firstQueued = (m_firstQueued + 1) % STREAM_BUFFERS;
        --m_queued;
        if (!m_streamEnded)
            queueNextBuffer(buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return;
    // Ran dry before the worker came round: play on from what is queued, or end.
    if (m_queued > 0)
        alSourcePlay(m_source);
    else
        finish();
}
}
}
