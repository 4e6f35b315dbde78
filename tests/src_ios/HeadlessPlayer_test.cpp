// Every shipped level can be won: a player without a window, who has won only the levels
// before it, plays each one with the shipped tutorial through the buttons on screen, on a
// fixed frame, and must meet its goals within its silver time. A level saved while its
// player has actions under way resumes as it stood.
#include "Controllers/TimedUnitAction.h"
#include "cHeadlessPlayer.h"
#include "cShippedGameFixture.h"
#include "Tutorial/BriefTip.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialGate.h"
#include "Util/Util.h"
#include "core/cProfile.h"
#include "Level/levelFrameTime.h"
#include "support/cTempDir.h"
#include "support/thrownDescription.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

using namespace ruk;

namespace
{
struct sPlayResult
{
    bool won = false;
    Float seconds = 0;
    Int gold = 0;
    Int silver = 0;
    // Special units still offering an upgrade or a demolition stage at the end.
    Int specials_left = 0;
    // Special units the level placed.
    Int specials = 0;
};

class HeadlessPlayer : public cShippedGameFixture, public testing::WithParamInterface<Int>
{
protected:
    // The longest frame the level counts: the clock and every timer run as on a slow machine.
    static Float frame() { return MAX_LEVEL_FRAME_TIME; }
    // The player looks at the field every few frames, as a person clicks.
    static const int FRAMES_PER_MOVE = 5;

    // The effects of the field's changes, the build panel and the tutorial as shipped.
    HeadlessPlayer()
    {
        for (const char* effect : {"FlyingIconText", "FlyEcoRentText", "FlyEcoText", "FlyPowerText", "FlyPplText",
                                   "BuildTutorFlash"})
            ship(std::string("effects/") + effect + ".xml", std::string("Effects/") + effect + ".xml");
        for (const char* name : {"UI/HousePanel.xml", cTutorialManager::FILE_NAME, cBriefTip::FILE_NAME})
            ship(name);
    }
    ~HeadlessPlayer() override
    {
        m_game.reset();
        delete cProfile::getSingletonPtr();
        m_tutorial.reset();
        clearEnabledViews();
        clearEnabledUnits();
        ruk::cProfile::clearProperties();
    }

    // The shipped tutorial of a player who has finished the levels before this one: the
    // tips those levels taught are done.
    void makeTutorial(Int level)
    {
        m_tutorial.reset(new cTutorialManager());
        for (Int tip = 0; tip < TIPS_COUNT; ++tip)
        {
            const Int tip_level = m_tutorial->getTip(tip).level;
            if (tip_level >= 1 && tip_level < level)
                m_tutorial->setDone(tip);
        }
    }

    static void TearDownTestSuite()
    {
        std::printf("| level | won | game time | gold | silver | special units |\n|---|---|---|---|---|---|\n");
        for (const auto& row : s_results)
            std::printf("| %d | %s | %.1f s | %d s | %d s | %d |\n", row.first, row.second.won ? "yes" : "no",
                        row.second.seconds, row.second.gold, row.second.silver, row.second.specials);
        s_results.clear();
    }

    // The special units whose button still offers an upgrade or a demolition stage.
    static Int offeringSpecials(const cGame& game)
    {
        Int count = 0;
        for (const cUnitPtr& unit : game.m_units)
            count += unit->getSpecialProgress() != nullptr;
        return count;
    }

    // Plays the level from its start, as a player reaching it for the first time, until its
    // goals are met or its silver time has gone by; a play that `stop` ends earlier leaves the
    // level running and no result.
    sPlayResult play(Int level, const std::function<bool(const cGame&)>& stop = nullptr)
    {
        const cGameConfig& config = *cGameConfig::getSingletonPtr();
        sPlayResult result;
        result.gold = config.goldTime(level);
        result.silver = config.silverTime(level);
        // The level's draws (damage, garbage, treasures, traffic) come out the same on every run.
        std::srand(unsigned(level));
        cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, level);
        cProfile::setInt(PROFILE_MAX_FINISHED_LVL, level - 1);
        cProfile::setInt(PROFILE_OPENED_LEVEL, level);
        makeTutorial(level);
        // The zoom mode the game ships with, on the screen its window gives.
        cGameConfig::getSingletonPtr()->m_use_zoom = true;
        cGame& game = makeGame(level);
        cGameConfig::getSingletonPtr()->m_game_size = Vector2(1024, 768);
        loadSteps();
        game.onLoadFinish();
        result.specials = offeringSpecials(game);
        cHeadlessPlayer player(game);
        for (int step = 0; game.m_level_time <= Float(result.silver); ++step)
        {
            if (step % FRAMES_PER_MOVE == 0)
                player.move();
            m_frames.frame(frame());
            if (stop && stop(game))
                return result;
            if (game.m_level_state == LEVEL_AWARDS || game.m_level_state == LEVEL_COMPLETE ||
                game.m_level_state == LEVEL_ACHIEVEMENTS)
            {
                result.won = true;
                break;
            }
            // A level that never starts its clock is lost as well.
            if (step > 100000)
                break;
        }
        result.seconds = game.m_level_time;
        result.specials_left = offeringSpecials(game);
        s_results[level] = result;
        return result;
    }

    // A player's profile in a folder of its own, where the level saves; the comics are seen.
    void makeProfile()
    {
        m_engine.mWritableDir = m_dir.path();
        new cProfile(UTFString("Tess"));
        for (int comic = 1; comic <= 4; ++comic)
            cProfile::setInt(PROFILE_COMICS + std::to_string(comic), 1);
    }

    static std::map<Int, sPlayResult> s_results;
    std::unique_ptr<cTutorialManager> m_tutorial;
    cTempDir m_dir;
};

std::map<Int, sPlayResult> HeadlessPlayer::s_results;

TEST_P(HeadlessPlayer, WinsTheLevelAndTheProfileKeepsItsResult)
{
    const Int level = GetParam();
    sPlayResult result;
    EXPECT_EQ(thrownDescription([&] { result = play(level); }), "");
    ASSERT_TRUE(result.won) << "level " << level << " not won in " << result.seconds << " s of game time";
    EXPECT_LE(result.seconds, Float(result.silver)) << "won after the silver time";
    // A special unit is raised to its top level or pulled down stage by stage to nothing.
    EXPECT_EQ(result.specials_left, 0) << "of " << result.specials << " special units";
    // The first level teaches the game: a player who follows its tips promptly reaches its
    // gold. The head-less player takes the tips' road at once; a person's reactions on it
    // may take a fifth more.
    const Float HUMAN_REACTIONS = 1.2f;
    if (level == 1)
    {
        EXPECT_LE(result.seconds * HUMAN_REACTIONS, Float(result.gold));
    }
    // The profile keeps the level's medal by the clock: 4 gold, 3 silver, 2 none.
    const Int medal = result.seconds <= Float(result.gold) ? 4 : result.seconds <= Float(result.silver) ? 3 : 2;
    EXPECT_EQ(cProfile::getInt(PROFILE_LEVEL_STATE + std::to_string(level)), medal);
    EXPECT_EQ(cProfile::getInt(PROFILE_MAX_FINISHED_LVL), level);
}

// The timed unit actions under way on the level.
size_t unitActions(const cGame& game)
{
    size_t count = 0;
    for (const auto& entry : game.m_controller.getStartedActions())
        count += dynamic_cast<const TimedUnitAction*>(entry.second.get()) != nullptr;
    return count;
}

// Saved a little way into the level with actions under way, the level resumes with its units
// and actions. With RUK_LEVELSAVE_SEEDS naming a folder the save
// goes there as "level-<n>": the level save fuzzer's seeds are made so.
TEST_P(HeadlessPlayer, ResumesASaveTakenWithActionsUnderWay)
{
    const Int level = GetParam();
    makeProfile();
    ASSERT_EQ(thrownDescription([&] {
                  play(level, [](const cGame& game) { return game.m_level_time > 2 && unitActions(game) > 0; });
              }),
              "");
    ASSERT_EQ(m_game->m_level_state, LEVEL_RUNNING);
    const size_t units = m_game->m_units.size();
    const size_t actions = unitActions(*m_game);
    ASSERT_GT(actions, 0u) << "level " << level;
    m_game->save();
    const std::string saved = readFile(getBinarySaveName());
    if (const char* seeds = std::getenv("RUK_LEVELSAVE_SEEDS"))
        std::ofstream(std::string(seeds) + "/level-" + std::to_string(level), std::ios::binary) << saved;

    sLevelInfo info;
    info.level = level;
    info.continue_save = true;
    m_game.reset();
    m_game.reset(new cGame(info, nullptr));
    loadSteps();
    EXPECT_TRUE(m_game->m_lvl_info.continue_save) << "level " << level;
    EXPECT_EQ(m_log.count(" is damaged: "), 0u);
    EXPECT_EQ(m_game->m_units.size(), units);
    EXPECT_EQ(unitActions(*m_game), actions);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, HeadlessPlayer, testing::Range<Int>(1, cShippedGameFixture::LEVELS + 1));
} // namespace
