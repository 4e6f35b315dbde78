/*
 * Checks how a level passes from created to waiting to running, and what a pause, a purchase, the
 * autosave, the menu key and the tutorial do in those states. The tests share one small level,
 * written to disk before a game is started. loadGame() stops at LEVEL_CREATED, so the test calls
 * onLoadFinish() itself, while playGame() goes on to the waiting or running level. From there a
 * test gives commands, steps time through m_frames and reads the game's own members. Settings and
 * tutorial state have to be in place before the game starts.
 */
#include "UI/Hud/cIconText.h"
#include "Units/cUnit.h"
#include "src_ios/cRunningGameFixture.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"

using namespace ruk;

namespace
{
class GameStates : public cRunningGameFixture
{
protected:
    GameStates()
    {
        // Two houses on a 4 by 4 field, of which just "mine" belongs to the player, so a test can
        // tell the owners apart. The 500 money and 4 men are the base of the sums below.
        writeLevel("Power='50'", "<InitialResources><R Name='Money' Count='500'/><R Name='Men' Count='4'/>"
                                 "</InitialResources><Goals><G type='16' number='20'/></Goals><Cells>" +
                                     cells("LotCell", 0, 0, 3, 3) +
                                     "</Cells><Units><U Id='mine' Type='House' Cell='0 0' IsPlayer='true'/>"
                                     "<U Id='rival' Type='House' Cell='2 2'/></Units>");
    }
    // Game.xml with another autosave interval.
    void saveEvery(const std::string& seconds)
    {
        // The text must still contain save_time='30', which is the 14 characters replaced; if it
        // is not found, replace() throws std::out_of_range. Call this before playGame() so that
        // the new level starts with the interval.
        std::string xml = gameXml();
        xml.replace(xml.find("save_time='30'"), 14, "save_time='" + seconds + "'");
        rewrite(cGame::GAME_FILE, xml);
    }
    // Progress of the level's single goal, which follows the number of men; at() throws if the
    // level has no goals.
    Int workersGoal() { return m_game->m_goals.m_goals.at(0).progress; }
};

TEST_F(GameStates, TheLevelWaitsForTheFirstCommandThenRunsItsClockOnlyWhileUnpaused)
{
    cCountingGame& game = loadGame();
    EXPECT_EQ(game.m_level_state, LEVEL_CREATED);
    // Both houses get the same state before the load ends, so the difference afterwards comes from
    // onLoadFinish(): it resets the rival's to 0 and keeps the player's.
    game.getUnitById("rival")->setSellState(cUnit::NOT_FOR_SELL);
    game.getUnitById("mine")->setSellState(cUnit::NOT_FOR_SELL);

    // No parameter panel: the briefing stops and the level waits at once.
    game.onLoadFinish();
    EXPECT_EQ(game.m_level_state, LEVEL_READY);
    EXPECT_TRUE(game.isActive());
    EXPECT_TRUE(game.m_pause_text->m_visible);
    EXPECT_EQ(workersGoal(), 4);
    EXPECT_EQ(game.getUnitById("rival")->getSellState(), 0);
    EXPECT_EQ(game.getUnitById("mine")->getSellState(), cUnit::NOT_FOR_SELL);
    m_frames.frames(4, FRAME);
    EXPECT_EQ(game.m_level_time, 0);
    EXPECT_EQ(actions(AT_SPAWN_VEHICLE), 0u);

    // The purchase is the first command, so it also starts the level: 500 - 100 leaves 400 money,
    // and 4 + 5 gives 9 men, workers and goal progress.
    game.buyRes(RES_MEN, 5, 100);
    EXPECT_EQ(game.m_level_state, LEVEL_RUNNING);
    EXPECT_FALSE(game.m_pause_text->m_visible);
    EXPECT_EQ(game.getMoney(), 400);
    EXPECT_EQ(game.m_resources.getItemValue(RES_MEN), 9);
    EXPECT_EQ(game.m_workers, 9);
    EXPECT_EQ(workersGoal(), 9);
    EXPECT_EQ(actions(AT_SPAWN_VEHICLE), 1u);
    EXPECT_EQ(actions(AT_SPAWN_PED), 1u);

    m_frames.frames(4, FRAME);
    EXPECT_FLOAT_EQ(game.m_level_time, 0.2f);
    game.setPause(true);
    m_frames.frames(4, FRAME);
    EXPECT_FLOAT_EQ(game.m_level_time, 0.2f);
    EXPECT_FALSE(game.m_pause_text->m_visible) << "pausing a running level leaves the pause text alone";
    game.setPause(false);
    // A stall counts as a tenth of a second.
    m_frames.frame(5);
    EXPECT_FLOAT_EQ(game.m_level_time, 0.3f);

    // Another command starts nothing again.
    game.runLevel();
    EXPECT_EQ(actions(AT_SPAWN_VEHICLE), 1u);
    EXPECT_EQ(game.m_level_state, LEVEL_RUNNING);
}

TEST_F(GameStates, PausingWhileWaitingHidesThePauseTextAndResumingShowsIt)
{
    cCountingGame& game = playGame();
    game.setPause(true);
    EXPECT_FALSE(game.m_pause_text->m_visible);
    EXPECT_FALSE(game.isActive());
    EXPECT_FALSE(game.m_menu_button->isEnabled());
    game.setPause(false);
    EXPECT_TRUE(game.m_pause_text->m_visible);
    EXPECT_TRUE(game.m_menu_button->isEnabled());
    EXPECT_EQ(game.m_level_state, LEVEL_READY);
}

TEST_F(GameStates, AResumedLevelRunsWhenItsStartEffectEnds)
{
    cCountingGame& game = playGame(1, true);
    EXPECT_EQ(game.m_level_state, LEVEL_RUNNING);
    EXPECT_FALSE(game.m_pause_text->m_visible);
}

TEST_F(GameStates, BuyingMoreThanTheMoneyOrAboveTheCapChangesOnlyWhatTheBagGained)
{
    cCountingGame& game = playGame();
    // A price above the 500 money is refused whole: no men, no payment, and the level goes on
    // waiting.
    game.buyRes(RES_MEN, 5, 600);
    EXPECT_EQ(game.m_level_state, LEVEL_READY);
    EXPECT_EQ(game.getMoney(), 500);
    EXPECT_EQ(game.m_workers, 4);
    EXPECT_EQ(logged("Warning: cGame: 5 Men for 600 can't be bought with 500 money"), 1u);
    // The bag holds at most 12 men.
    game.buyRes(RES_MEN, 10, 100);
    // The full price is paid although 4 + 10 men are cut to 12, and the workers grow by the 8 that
    // fitted, not by the 10 ordered.
    EXPECT_EQ(game.getMoney(), 400);
    EXPECT_EQ(game.m_resources.getItemValue(RES_MEN), 12);
    EXPECT_EQ(game.m_workers, 12);
    EXPECT_EQ(workersGoal(), 12);
    // Any other resource changes only the bag.
    game.buyRes(RES_MONEY, 50, 0);
    EXPECT_EQ(game.getMoney(), 450);
    EXPECT_EQ(game.m_workers, 12);
}

TEST_F(GameStates, TheFirstLevelEverGivesTheFirstCoinsOnceAndTheHighestLevelStarted)
{
    writeLevel("", "<Units/>", 2);
    loadGame(2);
    EXPECT_EQ(cProfile::getInt("MCoins"), 25);
    EXPECT_EQ(cProfile::getInt("MaxWatchedLvl"), 1);
    EXPECT_EQ(cProfile::getInt("Counter"), 1);
    EXPECT_EQ(cProfile::getInt("MaxLaunchedLvl"), 2);
    // Starting a second level counts up "Counter" but pays no coins again.
    loadGame(1);
    EXPECT_EQ(cProfile::getInt("MCoins"), 25);
    EXPECT_EQ(cProfile::getInt("Counter"), 2);
    EXPECT_EQ(cProfile::getInt("MaxLaunchedLvl"), 2) << "a lower level keeps the highest";
}

// Frames of 0.1 s, the longest the level counts.
TEST_F(GameStates, TheAutosaveRunsOnRunningTimeOnlyAndAFinishedActionSavesARunningLevel)
{
    saveEvery("0.35");
    cCountingGame& game = playGame();
    m_frames.frames(8, 0.1f);
    game.onActionFinished();
    EXPECT_EQ(game.m_saves, 0) << "a waiting level is never saved";

    game.runLevel();
    // Three frames make 0.3 s, short of 0.35; the fourth reaches 0.4 and saves. Had the 0.8 s of
    // waiting counted, a save would have come sooner.
    m_frames.frames(3, 0.1f);
    EXPECT_EQ(game.m_saves, 0);
    m_frames.frame(0.1f);
    EXPECT_EQ(game.m_saves, 1);
    game.setPause(true);
    m_frames.frames(8, 0.1f);
    EXPECT_EQ(game.m_saves, 1);
    game.setPause(false);
    // A finished action saves at once, without waiting for the interval.
    game.onActionFinished();
    EXPECT_EQ(game.m_saves, 2);

    // An interval of 0 turns the autosave off: 4 s of running save nothing.
    saveEvery("0");
    cCountingGame& unsaved = playGame();
    unsaved.runLevel();
    m_frames.frames(40, 0.1f);
    EXPECT_EQ(unsaved.m_saves, 0);
}

TEST_F(GameStates, OnlyEscapeOpensTheMenuAndPausesTheLevel)
{
    cCountingGame& game = playGame();
    game.runLevel();
    // The handler returns false for both keys, so the menu's visibility and the level's activity
    // show whether the key was taken.
    EXPECT_FALSE(cGame::onShowGameMenu_key(&game, OIS::KeyEvent(nullptr, OIS::KC_M, 'm')));
    EXPECT_FALSE(cUGameMenu::getSingletonPtr()->isVisible());
    EXPECT_TRUE(game.isActive());
    EXPECT_FALSE(cGame::onShowGameMenu_key(&game, OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)));
    EXPECT_TRUE(cUGameMenu::getSingletonPtr()->isVisible());
    EXPECT_FALSE(game.isActive());
    const Float time = game.m_level_time;
    m_frames.frames(4, FRAME);
    EXPECT_EQ(game.m_level_time, time);
}

TEST_F(GameStates, TheFirstLevelsTutorialStartsTheClockUntilItsFirstTipsAreDone)
{
    // The tutorial has to exist before playGame(), because the level consults it while starting.
    cOpeningTutorial tutorial;
    cCountingGame& game = playGame();
    EXPECT_EQ(game.m_level_state, LEVEL_RUNNING);
    EXPECT_EQ(tutorial.m_calls, (std::vector<std::string>{"clear 1", "flag off"}));

    // With these tips done the level waits for a command again, as it does without a tutorial.
    tutorial.m_done = {0, 1, 4};
    tutorial.m_calls.clear();
    cCountingGame& done = playGame();
    EXPECT_EQ(done.m_level_state, LEVEL_READY);
    // The house tip, once done, stays done with fewer than six houses: it showed once.
    done.runLevel();
    m_frames.frame(FRAME);
    EXPECT_EQ(tutorial.m_calls, (std::vector<std::string>{"clear 1"}));
}

TEST_F(GameStates, TheSixthHouseOfTheFirstLevelEndsOnlyTheHouseTip)
{
    cOpeningTutorial tutorial;
    tutorial.m_done = {0, 1};
    tutorial.m_current = 7;
    cCountingGame& game = playGame();
    game.runLevel();
    // Four houses in the free row y = 3 join "mine" and "rival", which makes six.
    for (int x = 0; x < 4; ++x)
        game.buildUnit("House", Vector2::ZERO, game.cellCenterPoint(Vector2(x, 3)));
    // Drops the calls made while starting and building, so that the next frame's calls stand
    // alone.
    tutorial.m_calls.clear();
    m_frames.frame(FRAME);
    EXPECT_EQ(tutorial.m_calls, std::vector<std::string>{"done 4"});
    EXPECT_EQ(tutorial.m_current, 7);

    // Tip 4 is open again and now the current one, so it is stopped before it is marked done;
    // above, with tip 7 current, there was no stop.
    tutorial.m_done = {0, 1};
    tutorial.m_current = 4;
    tutorial.m_calls.clear();
    m_frames.frame(FRAME);
    EXPECT_EQ(tutorial.m_calls, (std::vector<std::string>{"stop 4", "done 4"}));
    tutorial.m_calls.clear();
    // The six houses still stand, but a tip already done is not ended twice.
    m_frames.frame(FRAME);
    EXPECT_TRUE(tutorial.m_calls.empty());
}
}
