/*
 * Drives the kit directly, below the sound manager: which files it refuses, how names are looked
 * up, and how playing copes with positions, long request queues and too few sources. Starting the
 * sound manager in SetUp creates the kit, and the tests then borrow it through its singleton.
 * Sounds come back as plain pointers that the kit owns, and they change state only when its worker
 * handles a request, hence the waits after play, pause and stop.
 */
#include "sound/cSoundManager.h"
#include "sound/kit/cKitManager.h"
#include "support/cSoundFixture.h"
#include <OgreException.h>

using namespace ruk;
using namespace std::string_literals;

namespace
{
class KitManager : public cSoundFixture
{
protected:
    void SetUp() override
    {
        cSoundFixture::SetUp();
        startSoundManager();
        m_kit = kit::cKitManager::getSingletonPtr();
        // A failed ASSERT here keeps the test body from running, so the tests use m_kit without
        // checking it again.
        ASSERT_TRUE(m_kit && m_kit->isRunning());
    }
    kit::cKitManager* m_kit = nullptr;
};

// Builds the first 36 bytes of a WAV file, up to the end of the format chunk; the caller adds the
// data chunk. For encoding 1, 6 channels and 16 bits it writes 8000 * 6 * 16 / 8 = 96000 bytes a
// second and 12 bytes a frame. The RIFF size stays at 36 whatever is added.
std::string wavHeader(uint16_t encoding, uint16_t channels, uint16_t bits)
{
    // The s suffix keeps the zero bytes, at which a plain C string would end.
    std::string wav = "RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00"s;
    // Copies the lowest bytes of the value as they lie in memory, which gives the byte order WAV
    // needs on a little-endian machine.
    auto put = [&](uint32_t value, int bytes) { wav.append(reinterpret_cast<const char*>(&value), size_t(bytes)); };
    put(encoding, 2);
    put(channels, 2);
    put(8000, 4);
    put(8000u * channels * bits / 8, 4);
    put(uint32_t(channels * bits / 8), 2);
    put(bits, 2);
    return wav;
}

// The content is a std::string because it may hold zero bytes. The reason is the text expected
// right after the file name in the error.
struct sBadSound
{
    const char* name;
    std::string content;
    const char* reason;
};

TEST_F(KitManager, RefusesFilesItCannotPlayWithAClearReason)
{
    // Contents with zero bytes use the s suffix or an explicit length: late.wav is 12 + 8 + 4 = 24
    // bytes. The last entry announces 2147483647 bytes of data but holds one, less than a single
    // 16-bit sample, so it counts as having none.
    const sBadSound files[] = {
        {"empty.ogg", "", "neither Ogg Vorbis nor WAV"},
        {"text.wav", "just some text", "neither Ogg Vorbis nor WAV"},
        {"cut.ogg", "OggS\x00\x02 broken"s, "not an Ogg Vorbis stream"},
        {"riff.wav", "RIFF\x04\x00\x00\x00WAVE"s, "no sample data"},
        {"float.wav", wavHeader(3, 1, 32) + "data\x04\x00\x00\x00\x00\x00\x00\x00"s, "only 8- and 16-bit PCM"},
        {"surround.wav", wavHeader(1, 6, 16) + "data\x00\x00\x00\x00"s, "only 8- and 16-bit PCM"},
        {"late.wav", std::string("RIFF\x10\x00\x00\x00WAVEdata\x04\x00\x00\x00\x01\x02\x03\x04", 24),
         "sample data before the format"},
        {"silent.wav", wavHeader(1, 1, 16) + std::string("data\x00\x00\x00\x00", 8), "no samples"},
        {"hugechunk.wav", wavHeader(1, 1, 16) + std::string("data\xff\xff\xff\x7f\x01", 9), "no samples"},
    };
    // Nine files, each tried as static and as streamed, less the two skipped streams, make 16
    // attempts.
    for (const sBadSound& file : files)
        writeFile(file.name, file.content);
    for (const sBadSound& file : files)
        for (bool stream : {false, true})
        {
            if (stream && String(file.reason) == "no samples")
                continue; // a stream finds out while playing: it simply ends
            try
            {
                // The added s makes the streamed name differ from the static one, so a refusal
                // can't come from a duplicate name.
                m_kit->createSound(String("bad_") + file.name + (stream ? "s" : ""), file.name, stream, false);
                ADD_FAILURE() << file.name << " accepted";
            }
            catch (const Ogre::Exception& e)
            {
                EXPECT_NE(e.getDescription().find(String("Can't play sound '") + file.name + "': " + file.reason),
                          String::npos)
                    << e.getDescription();
            }
        }
    // No refused file may leave its name behind in the kit.
    EXPECT_TRUE(m_kit->getSoundNameList().empty());
}

TEST_F(KitManager, AStreamThatHasNoSamplesEndsAtOnce)
{
    writeFile("silent.wav", wavHeader(1, 1, 16) + std::string("data\x00\x00\x00\x00", 8));
    kit::cKitSound* sound = m_kit->createSound("silent", "silent.wav", true, true);
    sound->play();
    letWorkerRun();
    EXPECT_TRUE(sound->isStopped());
}

TEST_F(KitManager, NamesAreUniqueAndLookedUp)
{
    kit::cKitSound* sound = m_kit->createSound("one", "click.ogg", false, false);
    EXPECT_EQ(m_kit->getSound("one"), sound);
    EXPECT_EQ(m_kit->getSound("two"), nullptr);
    // The name alone decides: a different file under a taken name is refused too.
    EXPECT_THROW(m_kit->createSound("one", "coin.ogg", false, false), Ogre::Exception);
    m_kit->destroySound(sound);
    EXPECT_FALSE(m_kit->hasSound("one"));
}

TEST_F(KitManager, PlayPositionMovesStaticAndStreamedSounds)
{
    writeFile("long.wav", toneWav(4));
    kit::cKitSound* tone = m_kit->createSound("tone", "long.wav", false, false);
    // Set before the first play, the position must be kept and used as the starting point.
    tone->setPlayPosition(1.5f);
    EXPECT_NEAR(tone->getPlayPosition(), 1.5f, 0.01f);
    tone->play();
    ASSERT_TRUE(waitFor([&] { return tone->isPlaying(); }));
    // The clock runs between the call and the check, so while playing only a lower bound holds;
    // the stream below also gets an upper one.
    EXPECT_GE(tone->getPlayPosition(), 1.5f);
    tone->setPlayPosition(3.0f);
    EXPECT_GE(tone->getPlayPosition(), 3.0f);

    kit::cKitSound* theme = m_kit->createSound("theme", "menu_theme.ogg", true, false);
    theme->play();
    ASSERT_TRUE(waitFor([&] { return theme->isPlaying(); }));
    theme->setPlayPosition(5.0f);
    const Float position = theme->getPlayPosition();
    EXPECT_GE(position, 5.0f);
    EXPECT_LT(position, 6.0f);
    // A position past the end is the last sample (the menu theme lasts a little over a minute).
    theme->setPlayPosition(1000.0f);
    EXPECT_LE(theme->getPlayPosition(), 70.0f);
    EXPECT_TRUE(waitFor([&] { return theme->isStopped(); }));
}

TEST_F(KitManager, RequestsBeyondTheQueueAreKeptInOrder)
{
    writeFile("long.wav", toneWav(2));
    kit::cKitSound* sound = m_kit->createSound("tone", "long.wav", false, false);
    // Queues 400 requests, far faster than they are handled. The resume must come after the last
    // pause: if it were lost or overtook it, the sound would stay paused.
    for (int i = 0; i < 200; ++i)
    {
        sound->play();
        sound->pause();
    }
    sound->resume();
    ASSERT_TRUE(waitFor([&] { return sound->isPlaying(); }));
    for (int i = 0; i < 100; ++i)
        sound->play();
    // The same check with a stop behind 100 plays: a play handled late would start the sound
    // again, which the extra worker run below would reveal.
    sound->stop();
    ASSERT_TRUE(waitFor([&] { return sound->isStopped(); }));
    letWorkerRun();
    EXPECT_TRUE(sound->isStopped());
}

TEST_F(KitManager, RunsOutOfSourcesWithoutFailing)
{
    writeFile("long.wav", toneWav(2));
    std::vector<kit::cKitSound*> sounds;
    for (int i = 0; i < 110; ++i)
    {
        sounds.push_back(m_kit->createSound("tone" + std::to_string(i), "long.wav", false, false));
        sounds.back()->play();
    }
    // Index 99 is the hundredth sound, so at least 100 can play together. The last, index 109,
    // gets no source: it stays stopped and nothing is thrown.
    ASSERT_TRUE(waitFor([&] { return sounds[99]->isPlaying(); }));
    letWorkerRun();
    EXPECT_TRUE(sounds[109]->isStopped());
    // A source comes free once a sound stops.
    sounds[0]->stop();
    // Requests are handled in order, so the stop above frees a source before this play looks for
    // one.
    sounds[109]->play();
    EXPECT_TRUE(waitFor([&] { return sounds[109]->isPlaying(); }));
}

TEST_F(KitManager, AnUnknownDeviceIsReportedNotThrown)
{
    kit::cKitManager* kit = m_kit;
    // The running kit has to go before another one is made, as the singleton allows a single
    // instance. m_kit must not be used after this.
    stopSoundManager();
    EXPECT_EQ(kit::cKitManager::getSingletonPtr(), nullptr);
    (void)kit;
    kit::cKitManager other;
    EXPECT_FALSE(other.init("no such device", 4, 4));
    EXPECT_EQ(other.getLastError(), "no audio device 'no such device'");
    EXPECT_FALSE(other.isRunning());
    // Opening fails with a return value and a stored text, but creating a sound on a kit that
    // isn't running throws.
    EXPECT_THROW(other.createSound("x", "click.ogg", false, false), Ogre::Exception);
}
}
