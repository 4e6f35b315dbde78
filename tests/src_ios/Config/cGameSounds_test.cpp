/*
 * Drives the sound table with a recording sound manager and a hand-run clock, covering silence
 * windows, unknown ids, the three music families and the fade of level music. The fixture writes a
 * small table and builds cGameSounds from it. Tests start sounds, advance time with frame(), then
 * compare the file names the manager recorded or the music handles the table holds. Open windows,
 * running music and the chosen district carry over within a test, so the looped cases reset what
 * they depend on.
 */
#include "Config/cGameSounds.h"
#include "sound/cSound.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "support/xmlText.h"
#include "ui/cLogicUI.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// Records what the sound table asks of the engine's sound manager. Music handles are
// real engine sounds without a kit sound, so their volume can be read back.
class cRecordingSoundManager : public cQuietSoundManager
{
public:
    void playSound(const String& file) override { played.push_back(file); }
    SoundPtr createMusic(const String& file, Bool play, Bool loop, Bool stream) override
    {
        // The request is recorded before musicOn is looked at, so tracks also lists starts that
        // return no handle.
        tracks.push_back(file);
        EXPECT_TRUE(play && loop && stream) << "music plays at once, looped and streamed";
        // An empty handle stands for music being switched off; the table has to cope with it and
        // try again on a later start.
        if (!musicOn)
            return SoundPtr();
        return SoundPtr(new cSound(nullptr, file, 0, "", false, nullptr, true));
    }
    std::vector<String> played;
    std::vector<String> tracks;
    bool musicOn = true;
};

// The id "twice" is repeated on purpose, to show which entry holds and that it is reported. Only
// district 1 has a theme of its own, game_music1, so other districts have to fall back to
// game_music.
const char* const TABLE = "<GameSounds><Sounds>"
                          "<S id='buy_sell' path='coin.ogg'/>"
                          "<S id='game_goal' path='chime.ogg'/>"
                          "<S id='twice' path='first.ogg'/>"
                          "<S id='twice' path='second.ogg'/>"
                          "<S id='main_menu_music' path='menu.ogg'/>"
                          "<S id='map_music' path='map.ogg'/>"
                          "<S id='game_music' path='level.ogg'/>"
                          "<S id='game_music1' path='ridge.ogg'/>"
                          "</Sounds></GameSounds>";

class GameSounds : public ::testing::Test
{
protected:
    GameSounds()
    {
        // The file has to be written and indexed before cGameSounds is constructed, since the
        // constructor loads the table.
        m_data.write("GameSounds.xml", TABLE);
        m_data.index();
        m_sounds = new cGameSounds();
    }
    ~GameSounds() override
    {
        // Members are destroyed after this body, so the table goes while the manager, the clock
        // and the UI logic it works with still exist.
        delete m_sounds;
        cScavenger::freeAll();
    }
    // Frames of dt seconds each, through the UI logic as the game runs them.
    void frame(Float dt)
    {
        // The clock advances before the logic is processed, and both receive the same dt.
        m_time.update(dt);
        m_logic.process(dt);
    }

    cLogCapture m_log;
    cResourceTestRoot m_data;
    cRecordingSoundManager m_manager;
    cTime m_time;
    cLogicUI m_logic;
    cGameSounds* m_sounds;
};

// One step of a sound script: play under a window, play at once, or run a frame.
struct sStep
{
    enum eKind
    {
        SINGLE,
        NOW,
        FRAME
    } kind;
    const char* id;
    Float value;  // silence window of SINGLE, frame time of FRAME
};

// A named list of steps and the files that have to be played over the whole script, in order.
struct sSoundScript
{
    const char* name;
    std::vector<sStep> steps;
    std::vector<String> played;
};

TEST_F(GameSounds, SilenceWindowRules)
{
    const sStep::eKind S = sStep::SINGLE, N = sStep::NOW, F = sStep::FRAME;
    // In the second script a window of 0.3 opens at time 0. The call at 0.2 is swallowed, and the
    // one at 0.31 plays because the window ended at 0.3. Had the swallowed call renewed the
    // window, it would last until 0.5 and the third call would be silent. The immediate play in
    // the sixth script must not move the end either, so its last call at 0.31 plays too.
    const std::vector<sSoundScript> scripts = {
        {"a burst in one frame plays once; a call after the window plays again",
         {{S, "buy_sell", 0.1f}, {S, "buy_sell", 0.1f}, {F, "", 0.2f}, {S, "buy_sell", 0.1f}},
         {"coin.ogg", "coin.ogg"}},
        {"a call during the window does not lengthen it",
         {{S, "buy_sell", 0.3f}, {F, "", 0.2f}, {S, "buy_sell", 0.3f}, {F, "", 0.11f}, {S, "buy_sell", 0.3f}},
         {"coin.ogg", "coin.ogg"}},
        {"a frame longer than the rest of the window ends it in that frame",
         {{S, "buy_sell", 0.5f}, {F, "", 0.1f}, {S, "buy_sell", 0.5f}, {F, "", 2}, {S, "buy_sell", 0.5f}},
         {"coin.ogg", "coin.ogg"}},
        {"no window at all: every call plays",
         {{S, "buy_sell", 0}, {S, "buy_sell", 0}, {F, "", 0.01f}, {S, "buy_sell", 0}},
         {"coin.ogg", "coin.ogg", "coin.ogg"}},
        {"ids have windows of their own",
         {{S, "buy_sell", 1}, {S, "game_goal", 1}, {S, "buy_sell", 1}},
         {"coin.ogg", "chime.ogg"}},
        {"playing at once ignores the window and leaves its end where it was",
         {{S, "buy_sell", 0.3f}, {N, "buy_sell", 0}, {F, "", 0.31f}, {S, "buy_sell", 0.3f}},
         {"coin.ogg", "coin.ogg", "coin.ogg"}},
        {"a repeated id keeps its later entry", {{N, "twice", 0}}, {"second.ogg"}},
        {"an unknown id plays nothing and opens no window",
         {{S, "nothing", 1}, {N, "nothing", 0}, {S, "buy_sell", 0}},
         {"coin.ogg"}},
    };
    for (const sSoundScript& script : scripts)
    {
        SCOPED_TRACE(script.name);
        // One table serves all scripts, so the record is emptied here and open windows are run out
        // after each script.
        m_manager.played.clear();
        for (const sStep& step : script.steps)
        {
            if (step.kind == sStep::SINGLE)
                m_sounds->playSingle(step.id, step.value, 0);
            else if (step.kind == sStep::NOW)
                m_sounds->playImmediately(step.id);
            else
                frame(step.value);
        }
        EXPECT_EQ(m_manager.played, script.played);
        frame(10);  // every window over before the next script
        // The longest window in the scripts is 1 second, so after 10 seconds none can still be
        // open.
        EXPECT_FALSE(m_sounds->isSilent("buy_sell"));
    }
}

TEST_F(GameSounds, RandomPartOfTheWindowStaysWithinItsBound)
{
    // The window's length is random, between 0.1 and 0.3 seconds, so the bounds are tried twenty
    // times.
    for (int i = 0; i < 20; ++i)
    {
        m_manager.played.clear();
        m_sounds->playSingle("buy_sell", 0.1f, 0.2f);
        frame(0.09f);
        m_sounds->playSingle("buy_sell", 0.1f, 0.2f);
        EXPECT_EQ(m_manager.played.size(), 1u) << "the mandatory part always holds";
        // This brings the time to 0.09 + 0.22 = 0.31, just past the longest window of 0.1 + 0.2,
        // so the next call has to play whatever was drawn.
        frame(0.22f);
        m_sounds->playSingle("buy_sell", 0.1f, 0.2f);
        EXPECT_EQ(m_manager.played.size(), 2u) << "the window is at most mandatory + random";
        // The last call opened a window of its own; one second outlasts it, so the next round
        // starts without one.
        frame(1);
    }
}

TEST_F(GameSounds, UnknownIdsAreLoggedOnceAndNeverThrow)
{
    EXPECT_NO_THROW(m_sounds->playImmediately("nothing"));
    EXPECT_NO_THROW(m_sounds->playSingle("nothing", 1, 0));
    SoundPtr track;
    EXPECT_NO_THROW(track = m_sounds->playMusic("nothing"));
    EXPECT_FALSE(track);
    EXPECT_EQ(m_sounds->getSound("nothing"), "");
    // The id was asked for four times, through both ways of playing, the music call and getSound,
    // yet it is logged once, so a sound requested repeatedly does not flood the log.
    EXPECT_EQ(m_log.count("Error: Unknown sound id: nothing"), 1u);
    EXPECT_TRUE(m_manager.played.empty());
    EXPECT_TRUE(m_manager.tracks.empty());
    EXPECT_EQ(m_sounds->getSound("game_goal"), "chime.ogg");
}

TEST_F(GameSounds, RepeatedIdIsReported)
{
    // The table is loaded in the fixture's constructor while m_log is already listening, so the
    // test only has to read the log.
    EXPECT_TRUE(m_log.contains("Warning: GameSounds.xml: sound id \"twice\" is given twice"));
}

TEST_F(GameSounds, MissingOrEmptySoundsElementGivesAnEmptyTable)
{
    for (const char* text : {"<GameSounds/>", "<GameSounds><Sounds/></GameSounds>"})
    {
        auto xml = xmlDocument(text);
        // Loading replaces the table instead of adding to it: buy_sell was known from the
        // fixture's file and has to be gone afterwards.
        m_sounds->loadXML(xml.get());
        m_manager.played.clear();
        m_sounds->playImmediately("buy_sell");
        EXPECT_TRUE(m_manager.played.empty()) << text;
    }
}

TEST_F(GameSounds, MusicFamilies)
{
    m_sounds->playMenuMusic(true);
    SoundPtr menu = m_sounds->getMenuMusic();
    ASSERT_TRUE(menu);
    // Starting a family that already plays asks the manager for nothing, so the handle stays the
    // same and one track is recorded.
    m_sounds->playMenuMusic(true);
    EXPECT_EQ(m_sounds->getMenuMusic(), menu) << "a playing track is left playing";
    EXPECT_EQ(m_manager.tracks, std::vector<String>{"menu.ogg"});
    EXPECT_EQ(m_sounds->getMusic(), cGameSounds::MUSIC_MENU);

    // The main menu's order when it comes up: level off, map off, menu on.
    m_sounds->playMapMusic(false);
    // The menu track still plays, but getMusic reports the family last started or stopped. The
    // restart below therefore starts the map music, although the map was only ever told to stop.
    EXPECT_EQ(m_sounds->getMusic(), cGameSounds::MUSIC_MAP) << "stopping marks the family too";
    EXPECT_TRUE(m_sounds->getMenuMusic());
    m_sounds->restartMusic();
    EXPECT_TRUE(m_sounds->getMapMusic()) << "a restart starts the family touched last, stopped or not";
    EXPECT_EQ(m_manager.tracks.back(), "map.ogg");

    m_sounds->playMenuMusic(false);
    EXPECT_FALSE(m_sounds->getMenuMusic());
    m_sounds->playLevelMusic(true);
    // Holding the old handle keeps the old sound alive, so the new one cannot reuse its address
    // and the comparison below is reliable.
    SoundPtr first = m_sounds->getLevelMusic();
    m_sounds->restartMusic();
    EXPECT_TRUE(m_sounds->getLevelMusic());
    EXPECT_NE(m_sounds->getLevelMusic(), first) << "a restart begins the track anew";

    // The menu was stopped above, so this start really asks the manager and gets an empty handle.
    // The table must not take that for a playing track, or the start after it would be skipped.
    m_manager.musicOn = false;
    m_sounds->playMenuMusic(true);
    EXPECT_FALSE(m_sounds->getMenuMusic()) << "no handle while music is off";
    m_manager.musicOn = true;
    m_sounds->playMenuMusic(true);
    EXPECT_TRUE(m_sounds->getMenuMusic()) << "the next start tries again";
}

// The map, the main menu and the level each come up with their own family alone, begun anew.
TEST_F(GameSounds, PlayOnlyLeavesOneFamilyPlayingFromItsStart)
{
    for (cGameSounds::eMusic family : {cGameSounds::MUSIC_MENU, cGameSounds::MUSIC_MAP, cGameSounds::MUSIC_LEVEL})
    {
        // All three families are started first, so playOnly has two to stop and the chosen one to
        // begin again, although it is already playing.
        m_sounds->playMenuMusic(true);
        m_sounds->playMapMusic(true);
        m_sounds->playLevelMusic(true);
        // These copies keep the earlier sounds alive, so a differing pointer afterwards proves a
        // new track.
        const SoundPtr before[] = {m_sounds->getMenuMusic(), m_sounds->getMapMusic(), m_sounds->getLevelMusic()};
        m_sounds->playOnly(family);
        const SoundPtr after[] = {m_sounds->getMenuMusic(), m_sounds->getMapMusic(), m_sounds->getLevelMusic()};
        for (int i = 0; i < 3; ++i)
        {
            // Relies on the enumerators following one another in the order menu, map, level, which
            // is also the order of both arrays.
            const bool chosen = family == cGameSounds::MUSIC_MENU + i;
            EXPECT_EQ(bool(after[i]), chosen) << family << " family " << i;
            if (chosen)
            {
                EXPECT_NE(after[i], before[i]) << family << ": the chosen track begins anew";
            }
        }
        EXPECT_EQ(m_sounds->getMusic(), family);
    }
}

// A level plays its district's theme; a district the table has no theme for, the plain one.
TEST_F(GameSounds, TheLevelTrackIsItsDistrictsOwnOrThePlainOne)
{
    // District 1 finds game_music1. The others have no theme in the table, and even the negative
    // or large numbers give the plain track without an error.
    struct
    {
        Int district;
        const char* track;
    } cases[] = {{1, "ridge.ogg"}, {0, "level.ogg"}, {2, "level.ogg"}, {-1, "level.ogg"}, {11, "level.ogg"}};
    // The constructor has already logged the repeated id, which would otherwise appear among the
    // problems checked at the end.
    m_log.clear();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.district);
        m_sounds->setLevelDistrict(c.district);
        // playOnly begins the track anew even if it is playing, so each case records a request;
        // playLevelMusic would leave the previous district's track running.
        m_sounds->playOnly(cGameSounds::MUSIC_LEVEL);
        EXPECT_EQ(m_manager.tracks.back(), c.track);
        m_sounds->restartMusic();
        EXPECT_EQ(m_manager.tracks.back(), c.track) << "a restart keeps the district's track";
    }
    EXPECT_EQ(m_log.problems(), "") << "a district without a theme is no fault";
}

TEST_F(GameSounds, LevelMusicFades)
{
    struct sCase
    {
        const char* name;
        Float musicVolume, trackVolume, fadeTime;
        std::vector<Float> frames;
        Float volumeAfter;  // of the level track; -1: the track stopped
    };
    // The fade is linear: 0.8 over 2 seconds stands at 0.4 after two frames of 0.5. After the full
    // 2 seconds the track is stopped, not left playing at volume 0. In the last three cases no
    // fade begins, so the track keeps its 0.8 however long the frames run.
    const std::vector<sCase> cases = {
        {"halfway", 1, 0.8f, 2, {0.5f, 0.5f}, 0.4f},
        {"ends by stopping the track", 1, 0.8f, 2, {1, 1}, -1},
        {"music volume 0 starts no fade", 0, 0.8f, 2, {1, 1.5f}, 0.8f},
        {"a fade of no time starts nothing", 1, 0.8f, 0, {1}, 0.8f},
        {"a negative time starts nothing", 1, 0.8f, -1, {1}, 0.8f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_manager.music = c.musicVolume;
        // A playing track is left alone by a start, so the one from the case before is stopped to
        // give each case a fresh handle.
        m_sounds->playLevelMusic(false);
        m_sounds->playLevelMusic(true);
        ASSERT_TRUE(m_sounds->getLevelMusic());
        m_sounds->getLevelMusic()->setVolume(c.trackVolume);
        m_sounds->fadeLevelMusic(c.fadeTime);
        for (Float dt : c.frames)
            frame(dt);
        if (c.volumeAfter < 0)
        {
            EXPECT_FALSE(m_sounds->getLevelMusic());
            // A finished fade removes the handle but keeps the family, so a restart would begin
            // the level music again.
            EXPECT_EQ(m_sounds->getMusic(), cGameSounds::MUSIC_LEVEL);
        }
        else
        {
            ASSERT_TRUE(m_sounds->getLevelMusic());
            EXPECT_NEAR(m_sounds->getLevelMusic()->getVolume(), c.volumeAfter, 1e-5);
        }
    }
}

TEST_F(GameSounds, SecondFadeStartsFromTheLoweredVolume)
{
    m_sounds->playLevelMusic(true);
    m_sounds->getLevelMusic()->setVolume(0.8f);
    m_sounds->fadeLevelMusic(2);
    frame(1);
    // One second into the first fade the volume is 0.4. The new fade lowers that to 0 within 1
    // second, so half a second later it is 0.2; starting from the original 0.8 would give 0.4.
    m_sounds->fadeLevelMusic(1);
    frame(0.5f);
    EXPECT_NEAR(m_sounds->getLevelMusic()->getVolume(), 0.2f, 1e-5);
}

TEST_F(GameSounds, ANewLevelTrackOutlivesTheFadeOfTheOldOne)
{
    m_sounds->playLevelMusic(true);
    m_sounds->getLevelMusic()->setVolume(0.8f);
    m_sounds->fadeLevelMusic(2);
    frame(1);
    // Stopping the track has to end its fade as well, since the fade still had one second to run.
    m_sounds->playLevelMusic(false);
    m_sounds->playLevelMusic(true);
    SoundPtr next = m_sounds->getLevelMusic();
    next->setVolume(0.7f);
    // Two seconds reach past the point where the old fade would have ended. If it were still
    // active, it would have changed the new track's volume or stopped it.
    frame(1);
    frame(1);
    EXPECT_EQ(m_sounds->getLevelMusic(), next) << "the new track keeps playing";
    EXPECT_NEAR(next->getVolume(), 0.7f, 1e-5);
}

TEST_F(GameSounds, IsHiddenDisabledAndRunsEveryFrame)
{
    EXPECT_FALSE(m_sounds->isVisible());
    EXPECT_FALSE(m_sounds->isEnabled());
    // The object is hidden and disabled itself, yet counts as enabled here; windows and fades
    // depend on it being processed in frame().
    EXPECT_TRUE(m_sounds->isAbsoluteEnabled());
    // The fixture's table still exists, so constructing a second one has to throw.
    EXPECT_THROW(cGameSounds(), Ogre::Exception);
}
}
