/*
 * Runs the sound manager on the fixture's settings, constants and log, and checks start-up,
 * volumes, category switches, pausing and failures. Settings and constants are filled in before
 * the manager starts, and the saved volumes are compared after it stops. Each sound made through
 * the manager has a kit sound behind it, which kitSound() finds by a name counted from Sound_1 in
 * creation order, so reordering the creations in a test changes the names it must look up. Play,
 * pause and stop take effect later on a worker, so the tests wait for a state with waitFor, and
 * use letWorkerRun where the point is that nothing changes.
 */
#include "sound/cMusicResourceManager.h"
#include "sound/cSound.h"
#include "sound/cSoundManager.h"
#include "sound/kit/cKitManager.h"
#include "support/cSoundFixture.h"
#include "support/cWaveOutput.h"

using namespace ruk;

namespace
{
class SoundManager : public cSoundFixture
{
protected:
    // Goes straight through the kit singleton, so it may only be called while a started manager
    // exists.
    size_t kitSoundCount() { return kit::cKitManager::getSingletonPtr()->getSoundNameList().size(); }
};

TEST_F(SoundManager, StartsWithDefaultVolumesWhenTheSettingsHaveNone)
{
    startSoundManager();
    EXPECT_TRUE(m_log.contains("-*- Initialize Sound manager -*-"));
    EXPECT_TRUE(m_log.contains("Can't get property 'music_volume' from section 'sound' set it to default"));
    EXPECT_TRUE(m_log.contains("Can't get property 'sound_volume' from section 'sound' set it to default"));
    // The manager holds a volume as a fraction, the settings as a percentage in text: the default
    // 0.5 is what appears as 50 after the stop below.
    EXPECT_FLOAT_EQ(m_manager->getMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m_manager->getSoundVolume(), 0.5f);
    EXPECT_TRUE(m_manager->isSoundEnabled());
    EXPECT_TRUE(m_manager->isMusicEnabled());
    stopSoundManager();
    EXPECT_TRUE(m_log.contains("-*- Shutdown Sound manager -*-"));
    EXPECT_EQ(m_settings->table.text("sound", "music_volume"), "50");
    EXPECT_EQ(m_settings->table.text("sound", "sound_volume"), "50");
}

// One trip of both volumes: the stored texts are read at start, the set values are applied while
// running, and the saved texts are expected once the manager has stopped.
struct sVolumeCase
{
    const char* name;
    const char* storedMusic;
    const char* storedSound;
    float startMusic;
    float startSound;
    float setMusic; // negative: leave it as started
    float setSound;
    const char* savedMusic;
    const char* savedSound;
};

class SoundVolumes : public SoundManager, public ::testing::WithParamInterface<sVolumeCase>
{
};

TEST_P(SoundVolumes, RoundTripThroughTheSettings)
{
    const sVolumeCase& c = GetParam();
    m_settings->table.put("sound", "music_volume", c.storedMusic);
    m_settings->table.put("sound", "sound_volume", c.storedSound);
    // The stored texts must be in the table before this call, or the manager would start from its
    // defaults instead.
    startSoundManager();
    EXPECT_FLOAT_EQ(m_manager->getMusicVolume(), c.startMusic);
    EXPECT_FLOAT_EQ(m_manager->getSoundVolume(), c.startSound);
    // Only a value below -1 skips the setter, as KEEP (-2) does. A value of -0.5 still passes this
    // test and reaches the setter, which the NegativeStoredAsZero case relies on.
    if (c.setMusic >= -1)
        m_manager->setMusicVolume(c.setMusic);
    if (c.setSound >= -1)
        m_manager->setSoundVolume(c.setSound);
    stopSoundManager();
    EXPECT_EQ(m_settings->table.text("sound", "music_volume"), c.savedMusic);
    EXPECT_EQ(m_settings->table.text("sound", "sound_volume"), c.savedSound);
}

const float KEEP = -2;

// The float nearest to 0.29 lies slightly below it, so a hundred times that value is a hair under
// 29 and cutting off the fraction could save 28; the case expects 29. In the last case -0.5 is
// saved as 0, while the sound volume, left at KEEP, keeps its stored 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundVolumes,
    ::testing::Values(sVolumeCase{"KeptAsRead", "30", "80", 0.3f, 0.8f, KEEP, KEEP, "30", "80"},
                      sVolumeCase{"RoundedNotTruncated", "50", "50", 0.5f, 0.5f, 0.29f, 0.57f, "29", "57"},
                      sVolumeCase{"FullAndHalf", "0", "0", 0, 0, 1.0f, 0.5f, "100", "50"},
                      sVolumeCase{"NegativeStoredAsZero", "10", "10", 0.1f, 0.1f, -0.5f, KEEP, "0", "10"}),
    [](const ::testing::TestParamInfo<sVolumeCase>& info) { return std::string(info.param.name); });

// The two expected flags serve twice: as the state of the switch and as whether a sound of that
// category is made at all.
struct sCategoryCase
{
    const char* name;
    bool disableConstant;
    int soundSwitch; // -1 leaves the switch as started, 0 off, 1 on
    int musicSwitch;
    bool soundMade;
    bool musicMade;
};

class SoundCategories : public SoundManager, public ::testing::WithParamInterface<sCategoryCase>
{
};

TEST_P(SoundCategories, SwitchesDecideWhatIsMade)
{
    const sCategoryCase& c = GetParam();
    m_constants->table.put("sound", "disable", c.disableConstant ? "true" : "false");
    startSoundManager();
    if (c.soundSwitch >= 0)
        m_manager->setSoundEnabled(c.soundSwitch == 1);
    if (c.musicSwitch >= 0)
        m_manager->setMusicEnabled(c.musicSwitch == 1);
    EXPECT_EQ(m_manager->isSoundEnabled(), c.soundMade);
    EXPECT_EQ(m_manager->isMusicEnabled(), c.musicMade);

    // With its category off, creation gives an empty pointer rather than throwing, so callers must
    // test the result before they use it.
    EXPECT_EQ(bool(m_manager->createSound("click.ogg", false, false)), c.soundMade);
    EXPECT_EQ(bool(m_manager->createMusic("menu_theme.ogg", false, true, true)), c.musicMade);
    // Counted after the two creations above, so the difference comes from playSound alone. It
    // returns nothing, and the kit's list is where its effect shows: one more sound when sounds
    // are on, none when they are off.
    const size_t before = kitSoundCount();
    m_manager->playSound("build.wav");
    EXPECT_EQ(kitSoundCount(), before + (c.soundMade ? 1 : 0));
}

// The constant only sets how both switches start. In DisabledThenSoundOn it turns both off, then
// the sound switch is set to 1: sounds are made again while music stays off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCategories,
    ::testing::Values(sCategoryCase{"BothOn", false, -1, -1, true, true},
                      sCategoryCase{"DisabledByConstant", true, -1, -1, false, false},
                      sCategoryCase{"SoundOff", false, 0, -1, false, true},
                      sCategoryCase{"MusicOff", false, -1, 0, true, false},
                      sCategoryCase{"DisabledThenSoundOn", true, 1, -1, true, false},
                      sCategoryCase{"DisabledThenMusicOn", true, -1, 1, false, true}),
    [](const ::testing::TestParamInfo<sCategoryCase>& info) { return std::string(info.param.name); });

// The engine opens the audio device after its first frame: until then the sounds are
// silent, a switch the game set stays, and the device opens once.
TEST_F(SoundManager, SoundsWaitForTheDeviceWhichOpensOnce)
{
    // Built by hand instead of through startSoundManager(), so that the time between install() and
    // openDevice() can be tested.
    m_manager = new cSoundManager();
    m_manager->install();
    EXPECT_FALSE(m_manager->createSound("click.ogg", false, false));
    EXPECT_FALSE(m_manager->createMusic("menu_theme.ogg", false, false, true));
    m_manager->setMusicEnabled(false);
    m_manager->setSoundVolume(0.3f);
    m_manager->openDevice();
    // The second call must change nothing: the music switch and the volume set before the first
    // one are checked afterwards.
    m_manager->openDevice();
    EXPECT_FALSE(m_manager->isMusicEnabled());
    SoundPtr sound = m_manager->createSound("click.ogg", false, false);
    ASSERT_TRUE(sound);
    // The name is Sound_1 although two creations were refused earlier, so a refused call uses up
    // no number. The volume set before the device opened also applies to sounds made after it.
    EXPECT_FLOAT_EQ(kitSound("Sound_1")->getVolume(), 0.3f);
    EXPECT_FALSE(m_manager->createMusic("menu_theme.ogg", false, false, true));
}

TEST_F(SoundManager, SwitchingSoundsOffStopsEffectsAndSwitchingOnRestartsNothing)
{
    writeFile("long.wav", toneWav(5));
    startSoundManager();
    SoundPtr loop = m_manager->createSound("long.wav", true, true);
    SoundPtr music = m_manager->createMusic("menu_theme.ogg", true, true, true);
    m_manager->playSound("long.wav");
    // playSound hands back no pointer, so the effect is found by its name: the loop took Sound_1
    // and the music Sound_2.
    kit::cKitSound* effect = kitSound("Sound_3");
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(waitFor([&] { return loop->isPlaying() && music->isPlaying() && effect->isPlaying(); }));

    m_manager->setSoundEnabled(false);
    ASSERT_TRUE(waitFor([&] { return !loop->isPlaying() && !effect->isPlaying(); }));
    m_manager->setSoundEnabled(true);
    // There is no state to wait for when nothing should restart, so the worker gets a chance to
    // run before the checks. Without this a wrong restart could go unnoticed.
    letWorkerRun();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    // The stopped effect was temporary: the next frame removes it.
    m_manager->update(0.016f);
    // Looked up by name again, because the effect pointer must not be used once update() has
    // removed the kit sound.
    EXPECT_EQ(kitSound("Sound_3"), nullptr);
}

TEST_F(SoundManager, VolumesReachOnlyTheirCategory)
{
    startSoundManager();
    // Declared before the sound pointers, so it is destroyed after them when the test ends.
    cMusicResourceManager resources;
    SoundPtr sound = m_manager->createSound("click.ogg", false, false);
    SoundPtr music = m_manager->createMusic("menu_theme.ogg", false, false, true);
    Ogre::ResourcePtr resource = resources.createResource("coin.ogg", RESOURCE_GROUP_GAME_DATA);
    resource->load();
    // The loaded resource takes the third number, after the sound and the music. Checking it here
    // stops the test before the pointer is dereferenced below.
    ASSERT_NE(kitSound("Sound_3"), nullptr);

    m_manager->setMusicVolume(0.2f);
    m_manager->setSoundVolume(0.7f);
    EXPECT_FLOAT_EQ(kitSound("Sound_1")->getVolume(), 0.7f);
    EXPECT_FLOAT_EQ(kitSound("Sound_2")->getVolume(), 0.2f);
    // A "Music" resource is not tagged as music: it follows the sound volume.
    EXPECT_FLOAT_EQ(kitSound("Sound_3")->getVolume(), 0.7f);
    resources.removeAll();
}

TEST_F(SoundManager, ResumeAllPlaysOnExactlyWhatPauseAllPaused)
{
    writeFile("long.wav", toneWav(5));
    startSoundManager();
    SoundPtr playing = m_manager->createSound("long.wav", true, true);
    SoundPtr paused = m_manager->createSound("long.wav", true, true);
    SoundPtr stopped = m_manager->createSound("long.wav", false, true);
    SoundPtr music = m_manager->createMusic("menu_theme.ogg", true, true, true);
    ASSERT_TRUE(waitFor([&] { return playing->isPlaying() && music->isPlaying(); }));
    // Paused by its own call, not by pauseAll(). The wait makes sure the worker has done it first;
    // otherwise pauseAll() might still find this sound playing, and resumeAll() would then rightly
    // start it again.
    paused->pause();
    ASSERT_TRUE(waitFor([&] { return paused->isPaused(); }));

    m_manager->pauseAll();
    ASSERT_TRUE(waitFor([&] { return playing->isPaused() && music->isPaused(); }));
    m_manager->resumeAll();
    ASSERT_TRUE(waitFor([&] { return playing->isPlaying() && music->isPlaying(); }));
    letWorkerRun();
    // resumeAll() has to remember which sounds pauseAll() paused. Resuming everything that is
    // paused would wake this one too.
    EXPECT_TRUE(paused->isPaused());
    // Made with its start flag false, so it never played: neither call may bring it into the
    // playing or paused state.
    EXPECT_FALSE(stopped->isPlaying() || stopped->isPaused());
}

TEST_F(SoundManager, CategoryResumePlaysOnOnlyPausedSounds)
{
    writeFile("long.wav", toneWav(5));
    startSoundManager();
    SoundPtr playing = m_manager->createSound("long.wav", true, true);
    SoundPtr finished = m_manager->createSound("long.wav", true, false);
    SoundPtr music = m_manager->createMusic("menu_theme.ogg", true, true, true);
    ASSERT_TRUE(waitFor([&] { return playing->isPlaying() && finished->isPlaying() && music->isPlaying(); }));
    // A stopped sound is the contrast to the paused one: resumeSounds() must pass over it.
    finished->stop();
    ASSERT_TRUE(waitFor([&] { return !finished->isPlaying(); }));

    m_manager->pauseSounds();
    ASSERT_TRUE(waitFor([&] { return playing->isPaused(); }));
    EXPECT_TRUE(music->isPlaying());
    m_manager->resumeSounds();
    ASSERT_TRUE(waitFor([&] { return playing->isPlaying(); }));
    letWorkerRun();
    EXPECT_FALSE(finished->isPlaying());

    m_manager->pauseMusic();
    ASSERT_TRUE(waitFor([&] { return music->isPaused(); }));
    EXPECT_TRUE(playing->isPlaying());
    // Stopping music that is paused ends the pause as well, so the resumeMusic() that follows
    // finds nothing to play on.
    m_manager->stopMusic();
    ASSERT_TRUE(waitFor([&] { return !music->isPaused(); }));
    m_manager->resumeMusic();
    letWorkerRun();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManager, RegistrationRefusesDuplicatesAndUnknownSounds)
{
    startSoundManager();
    SoundPtr sound = m_manager->createSound("click.ogg", false, false);
    try
    {
        // createSound() has already registered the sound, so this first explicit call is the
        // duplicate.
        m_manager->registerSound(sound.get());
        FAIL() << "registered twice";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "Sound is already registered");
    }
    m_manager->unregisterSound(sound.get());
    try
    {
        m_manager->unregisterSound(sound.get());
        FAIL() << "unregistered an unknown sound";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "Sound not found");
    }
    // Registering works again after an unregister, and the sound is once more registered, as
    // createSound() left it, when its pointer goes out of scope.
    m_manager->registerSound(sound.get());
}

TEST_F(SoundManager, MissingAndBrokenFilesFailWithTheirNames)
{
    writeFile("broken.ogg", "OggS but nothing else");
    startSoundManager();
    const char* files[] = {"missing.ogg", "broken.ogg"};
    // The failure arrives as a String holding a trace, not as an Ogre::Exception, and must name
    // both the file and the method. ADD_FAILURE does not return, so the second file is tried even
    // if the first is accepted.
    for (const char* file : files)
        try
        {
            m_manager->createSound(file, true, false);
            ADD_FAILURE() << file << " was accepted";
        }
        catch (const String& trace)
        {
            EXPECT_NE(trace.find(file), String::npos) << trace;
            EXPECT_NE(trace.find("SoundPtr cSoundManager::createSound("), String::npos) << trace;
        }
    // A creation that fails must leave no kit sound behind.
    EXPECT_EQ(kitSoundCount(), 0u);
}

TEST_F(SoundManager, WithoutAnAudioDeviceTheGameGoesOnSilentlyWithOneWarning)
{
    m_settings->table.put("sound", "music_volume", "30");
    m_settings->table.put("sound", "sound_volume", "80");
    // The output is blocked only while the manager starts, and released straight afterwards so
    // that later tests find a device.
    cWaveOutput::block();
    startSoundManager();
    cWaveOutput::unblock();
    // The longer text on the next line contains this one, so a count of 1 for both means that the
    // phrase was logged once, and as a warning.
    EXPECT_EQ(m_log.count("Sound system not initialized"), 1u);
    EXPECT_EQ(m_log.count("Warning: Sound system not initialized (no audio device)"), 1u);
    EXPECT_EQ(m_log.count("Error:"), 0u);
    // From here on the calls only have to come back: creations give empty pointers and the rest do
    // nothing that fails.
    EXPECT_FALSE(m_manager->createSound("click.ogg", true, false));
    EXPECT_FALSE(m_manager->createMusic("menu_theme.ogg", true, true, true));
    m_manager->playSound("click.ogg");
    m_manager->pauseAll();
    m_manager->stopSounds();
    m_manager->update(0.016f);
    // The player's volumes survive a run without sound.
    stopSoundManager();
    EXPECT_EQ(m_settings->table.text("sound", "music_volume"), "30");
    EXPECT_EQ(m_settings->table.text("sound", "sound_volume"), "80");
}
}
