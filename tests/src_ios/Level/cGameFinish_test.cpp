/*
 * Plays short levels to their end and checks what a win leaves behind: profile values, awards, a
 * removed save, and the level states on the way to the results or a restart. The fixture puts its
 * own configuration files in place before a level is created; tests then set the level's clock and
 * store the result directly, or run frames until the level moves on by itself. In the profile, an
 * LR value is 1 for an open level, 2 for one finished without an award, 3 for silver and 4 for
 * gold. Where the level destroys itself, the fixture's ownership is released first.
 */
#include "Awards/AwardManager.h"
#include "UI/Comics/cComics.h"
#include "UI/Hud/cIconText.h"
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Loading/cPreloader.h"
#include "cAppDelegate.h"
#include "ui/utils/cUI.h"
#include "src_ios/cSaveFixture.h"
#include "Level/levelSaveFile.h"
#include "Tutorial/TutorialTips.h"
#include "support/cNullTutorialManager.h"
#include <vector>

using namespace ruk;

namespace
{
// Gold in 300 s, silver in 400 s; repute 5, 10 and 20; the first level's coins 10, 20, 30;
// award 19 for gold with at most 3 s to spare.
class GameFinish : public cSaveFixture
{
protected:
    GameFinish()
    {
        // For each config the order is delete, rewrite the file, create: the singleton is replaced
        // only once its new file is on disk. The new objects are not kept here, because the code
        // reaches them through getSingletonPtr.
        delete cGameConfig::getSingletonPtr();
        rewrite("GameConfig.xml",
                "<GameConfig levels_number='6' max_money_value='99999' max_workers_value='99' weak_rep='5'"
                " silver_rep='10' gold_rep='20'><Timings><L t1='300' t2='400'/><L t1='300' t2='400'/></Timings>"
                "<MCoins><l g='30' s='20' n='10'/><l g='40' s='25' n='12'/></MCoins></GameConfig>");
        new cGameConfig();
        write(cAwardManager::FILE_NAME, awardsFile({{AW_JUST_IN_TIME, 3}}));
        delete cUnitsConfig::getSingletonPtr();
        // House and Park, which the levels below place, have to come from unitTypes(); the two
        // types added here complete the set for the green award.
        rewrite("Units/Units.xml", std::string("<Units><Unit Name='Money' Category='res'/>"
                                               "<Unit Name='Men' Category='res'/>") +
                                       unitTypes() +
                                       "<Unit Name='Garden_G' Category='eco_unit'/>"
                                       "<Unit Name='ForestReserve' Category='eco_unit'/></Units>");
        new cUnitsConfig();
        // Drops whatever was logged while the configs were replaced, so that a later look at the
        // log sees the test's own lines.
        m_log.clear();
    }
    static Int profile(const std::string& name) { return cProfile::getInt(name); }
    static bool earned(eAwards award) { return cAwardManager::getInstance()->getAward(award).m_completed; }
    // The level finishes at that clock.
    cGame& finishAt(Float seconds)
    {
        // The clock is set directly instead of being run, so exact limits such as 300.0 s can be
        // tested. The result is stored straight from here, without passing through the level's end
        // states.
        cGame& game = playLevel(false);
        game.m_level_time = seconds;
        game.saveLevelToProfile();
        return game;
    }
};

// Both limits are inclusive: 300.0 s is still gold (4) and 300.5 s is silver (3), while 400.5 s
// misses silver and gives 2.
TEST_F(GameFinish, TheClockGivesGoldSilverOrNoAwardAndTheNextLevelOpens)
{
    const std::vector<std::pair<Float, Int>> cases = {{300.0f, 4}, {300.5f, 3}, {400.5f, 2}};
    for (const auto& c : cases)
    {
        // Each case starts from an unfinished level with empty totals; otherwise the result of the
        // previous case would leave only a difference to credit, and the full points and coins
        // could not be compared.
        cProfile::setInt("LR1", 1);
        cProfile::setInt("LR2", 0);
        cProfile::setInt("DR2", 0);
        cProfile::setInt("MCoins", 0);
        cGame& game = finishAt(c.first);
        EXPECT_EQ(profile("LR1"), c.second) << c.first;
        EXPECT_EQ(profile("LR2"), 1);
        EXPECT_EQ(profile("DR2"), game.getReputePoints(cGame::eLevelResults(c.second)));
        EXPECT_EQ(profile("MCoins"), game.getLevelCoins(cGame::eLevelResults(c.second)));
        EXPECT_EQ(profile("MaxFinishedLvl"), 1);
    }
}

// Finishing again pays only what the new result is worth beyond the stored one. From silver to
// gold that is 20 - 10 = 10 repute and 30 - 20 = 10 coins, so 100 becomes 110 and 50 becomes 60.
TEST_F(GameFinish, ABetterResultCreditsTheDifferenceAndASlowerOneNothing)
{
    cProfile::setInt("LR1", 3);
    cProfile::setInt("DR2", 100);
    cProfile::setInt("MCoins", 50);
    // A save has to exist before the finish, or its absence afterwards would prove nothing.
    playLevel(false).save();
    ASSERT_TRUE(hasBinarySave());
    cGame& gold = finishAt(299);
    EXPECT_EQ(profile("LR1"), 4);
    EXPECT_EQ(profile("DR2"), 100 + 20 - 10);
    EXPECT_EQ(profile("MCoins"), 50 + 30 - 20);
    // The level's own info carries the repute credited by this finish, the difference of 10, and
    // not the profile's new total of 110.
    EXPECT_EQ(gold.m_lvl_info.total_repute, 10);
    EXPECT_FALSE(hasBinarySave());

    // At 500 s the result is only 2, so the stored gold and both totals must stay. The lowered
    // MaxFinishedLvl is raised to 1 again, and the next level's 2 must not fall back to the 1 that
    // merely opens it.
    cProfile::setInt("LR2", 2);
    cProfile::setInt("MaxFinishedLvl", 0);
    finishAt(500);
    EXPECT_EQ(profile("LR1"), 4);
    EXPECT_EQ(profile("DR2"), 110);
    EXPECT_EQ(profile("MCoins"), 60);
    EXPECT_EQ(profile("MaxFinishedLvl"), 1);
    EXPECT_EQ(profile("LR2"), 2);

    // A damaged profile's value is worth nothing.
    cProfile::setInt("LR1", 9);
    // 9 lies outside the known results. It earns no points, and even a gold finish at 1 s leaves
    // it as stored, since 4 is not higher than 9.
    EXPECT_EQ(finishAt(1).getReputePoints(cGame::eLevelResults(9)), 0);
    EXPECT_EQ(profile("LR1"), 9);
}

TEST_F(GameFinish, TheLevelEndAwards)
{
    // Every plot taken, 3 s to spare, two of the three green units.
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 0, 0) +
                       "</Cells><Units><U Id='h' Type='House' Cell='0 0'/><U Id='a' Type='Garden_G' Cell='1 0'/>"
                       "<U Id='b' Type='Park' Cell='2 0'/></Units>");
    cGame& game = playLevel(false);
    // 300 - 297 leaves exactly the 3 s that the award allows, so this checks that the limit itself
    // still counts.
    game.m_level_time = 297;
    game.saveLevelToProfile();
    game.giveLevelAwards();
    EXPECT_TRUE(earned(AW_NO_FREE_CELL));
    EXPECT_TRUE(earned(AW_JUST_IN_TIME));
    EXPECT_FALSE(earned(AW_GREEN_TRIO));
    EXPECT_FALSE(earned(AW_ALL_GOLD));

    // The third green unit; gold on every level up to the last.
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 4, 0) +
                       "</Cells><Units><U Id='a' Type='Garden_G' Cell='0 0'/><U Id='b' Type='Park' Cell='1 0'/>"
                       "<U Id='c' Type='ForestReserve' Cell='2 0'/></Units>");
    // With two levels in the game, gold on all of them needs LR1 and LR2 at 4. LR2 is set by hand
    // and LR1 gets its 4 from the 200 s finish; the result is therefore stored before the awards
    // are given.
    m_last_level = 2;
    cProfile::setInt("LR2", 4);
    cGame& all = playLevel(false);
    all.m_level_time = 200;
    all.saveLevelToProfile();
    all.giveLevelAwards();
    EXPECT_TRUE(earned(AW_GREEN_TRIO));
    EXPECT_TRUE(earned(AW_ALL_GOLD));
}

TEST_F(GameFinish, TheLevelEndRunsThroughAwardsResultsAndTeardown)
{
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 0, 0) + "</Cells><Units><U Id='a' Type='House' Cell='0 0'/></Units>");
    cGame& game = playLevel(false);
    game.save();
    // Keeps the starting state and then each change seen after a frame. A state that came and went
    // within one frame would be missing from the list, so the comparison also demands that each
    // one lasts until a frame's end. The limit of 2000 frames, 100 s of game time, stops a level
    // that never gets there.
    std::vector<Int> states = {game.m_level_state};
    for (int frame = 0; frame < 2000 && game.m_level_state != LEVEL_ACHIEVEMENTS; ++frame)
    {
        m_frames.frame(0.05f);
        if (game.m_level_state != states.back())
            states.push_back(game.m_level_state);
    }
    EXPECT_EQ(states, (std::vector<Int>{LEVEL_RUNNING, LEVEL_AWARDS, LEVEL_COMPLETE, LEVEL_ACHIEVEMENTS}));
    EXPECT_TRUE(game.m_achievements->m_visible);
    EXPECT_FALSE(game.isActive());
    EXPECT_TRUE(game.m_controller.getStartedActions().empty());
    EXPECT_FALSE(hasBinarySave());

    game.finishLevel(AFTER_DESTROY_MAP);
    EXPECT_EQ(game.m_level_state, LEVEL_FINISHED);
    // The level stays on the screen as it stands, taking no clicks, until its countdown
    // hands it over; then it goes with its units.
    ASSERT_FALSE(game.m_units.empty());
    // A weak pointer, so that the test itself does not keep the unit alive; its expiry later shows
    // that the units went with the level.
    const cUnitWPtr unit = game.m_units.front();
    for (const cUnitPtr& shown : game.m_units)
        EXPECT_FALSE(shown->isEnabled());
    // From here the level deletes itself when its countdown ends. If the fixture still owned it,
    // it would be deleted twice.
    m_game.release();
    for (int frame = 0; frame < 100 && cGame::getSingletonPtr(); ++frame)
        m_frames.frame(0.05f);
    EXPECT_EQ(cGame::getSingletonPtr(), nullptr);
    EXPECT_TRUE(unit.expired());
}

// The purse that met the goals is the number the money counter shows before the results,
// not one it was still counting through.
TEST_F(GameFinish, TheMoneyCounterShowsThePurseWhenTheGoalsAreMet)
{
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 0, 0) + "</Cells><Units><U Id='a' Type='House' Cell='0 0'/></Units>");
    cGame& game = playLevel(false);
    // The gain of 2500 is large enough for the counter to lag behind the purse. The check before
    // the frame proves that lag, without which the equality after it would mean nothing.
    cGameResources gain;
    gain.addItem(RES_MONEY, 2500);
    game.m_resources += gain;
    game.onResourcesChanged(&game.m_resources);
    const cIconText& counter = *game.getLevelUI()->m_money;
    EXPECT_NE(counter.m_text.asUTF8(), std::to_string(game.getMoney())) << "the count has only begun";
    m_frames.frame(0.05f);
    // The goals must have been met in this single frame, so the counter is compared right at the
    // win and not after it had time to finish counting.
    ASSERT_NE(game.m_level_state, LEVEL_RUNNING);
    EXPECT_EQ(counter.m_text.asUTF8(), std::to_string(game.getMoney()));
    EXPECT_EQ(counter.getValue(), game.getMoney());
}

TEST_F(GameFinish, TheResultMarksTheLevelSaveAsFinishedInTheSameProfileWrite)
{
    cGame& game = playLevel(false);
    game.save();
    std::string bytes;
    ASSERT_TRUE(readCheckedLevelSave(savePath(), bytes).empty());
    // The checksum has to be taken now, because storing the result removes the save file.
    const UInt checksum = levelSaveChecksum(bytes);
    game.m_level_time = 200;
    game.saveLevelToProfile();
    EXPECT_FALSE(hasBinarySave());
    // Reads the profile from disk, not from memory, so the mark must already have been written by
    // saveLevelToProfile itself.
    const std::string properties = readFile(cProfile::getProfilesDir() + cProfile::getSingletonPtr()->getProfileID() + ".xml");
    EXPECT_NE(properties.find("Name=\"" + PROFILE_FINISHED_SAVE + "\" Val=\"" + std::to_string(checksum) + "\""),
              std::string::npos)
        << properties;
}

// A tip that stays up until the level takes it down.
class cTipLeftUp : public cNullTutorialManager
{
public:
    // Takes the tutorial manager's place for as long as the object lives, so a test declares it as
    // a local variable.
    cTipLeftUp() { installOver(); }
    ~cTipLeftUp() override { restorePrevious(); }
    Int currentTipId() const override { return m_up ? TIP_MORE_HOUSES : -1; }
    Bool isTipShown() const override { return m_up; }
    // The one place that clears m_up; a false value at the end of a test therefore proves that the
    // level asked for the tip to be taken down.
    void cancelActiveTip() override { m_up = false; }
    bool m_up = true;
};

TEST_F(GameFinish, ATipLeftUpAtTheWinHoldsBackNeitherTheAwardsNorTheResults)
{
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 0, 0) + "</Cells><Units><U Id='a' Type='House' Cell='0 0'/></Units>");
    cGame& game = playLevel(false);
    cTipLeftUp tip;
    for (int frame = 0; frame < 2000 && game.m_level_state != LEVEL_ACHIEVEMENTS; ++frame)
        m_frames.frame(0.05f);
    EXPECT_EQ(game.m_level_state, LEVEL_ACHIEVEMENTS);
    EXPECT_FALSE(tip.m_up) << "the win takes the tip down";
    EXPECT_TRUE(game.m_achievements->m_visible);
}

TEST_F(GameFinish, TheLastLevelPlaysTheFinalComicOnceBeforeTheResults)
{
    write(cComics::LAYOUT, "<Comics FadeInTime='0' FadeOutTime='0'><Comics4><Scene1 TimeShowing='5'/></Comics4></Comics>");
    // Set before the level is played, so that level 1 counts as the last one and the final comic
    // is due.
    m_last_level = 1;
    cGame& game = playLevel(false);
    game.checkShowRateMeDlg();
    EXPECT_EQ(game.m_level_state, LEVEL_COMPLETE);
    game.checkFinalComics();
    EXPECT_EQ(game.m_level_state, LEVEL_FINAL_COMICS);
    cComics* comic = cComics::getSingletonPtr();
    ASSERT_TRUE(comic);
    EXPECT_EQ(comic->getComicsId(), 4);
    EXPECT_TRUE(comic->isVisible());
    // Ends the comic without waiting for its 5 s scene; with a fade-out time of 0, three frames
    // are enough for it to go and for the level to move on to the results.
    comic->startHiding();
    m_frames.frames(3, 0.05f);
    EXPECT_EQ(cComics::getSingletonPtr(), nullptr);
    EXPECT_EQ(game.m_level_state, LEVEL_ACHIEVEMENTS);
    EXPECT_EQ(profile("comics4"), 1);

    // The value 1 now stored under "comics4" makes the second finish skip the comic and go
    // straight to the results.
    cGame& again = playLevel(false);
    again.checkShowRateMeDlg();
    again.checkFinalComics();
    EXPECT_EQ(again.m_level_state, LEVEL_ACHIEVEMENTS);
    EXPECT_EQ(cComics::getSingletonPtr(), nullptr);
}

TEST_F(GameFinish, PlayingAgainLoadsTheLevelFromItsStart)
{
    cGame& game = playLevel(false);
    game.m_level_time = 77;
    game.save();
    // Together with the save at 77 s this would let a level continue. The restart must clear the
    // flag and begin at 0 s.
    game.m_lvl_info.continue_save = true;
    game.finishLevel(AFTER_DESTROY_RESTART);
    m_game.release();
    cGame* next = nullptr;
    for (int frame = 0; frame < 200; ++frame)
    {
        m_frames.frame(0.05f);
        // Read again after every frame, since the singleton pointer changes when the old level
        // gives way to the new one.
        next = cGame::getSingletonPtr();
        if (next && next->m_load_step == cGame::LOAD_SHOW)
            break;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->m_lvl_info.continue_save);
    EXPECT_EQ(next->m_level, 1);
    EXPECT_FLOAT_EQ(next->m_level_time, 0);
    EXPECT_EQ(next->m_units.size(), 4u);
    // The loading screen hands the level over at the player's Continue, and goes.
    cPreloader* loading = nullptr;
    for (cView* root : cUI::getRoots())
        if (cPreloader* preloader = dynamic_cast<cPreloader*>(root))
            loading = preloader;
    ASSERT_NE(loading, nullptr);
    // The button is disabled until the screen is ready, so the test waits for it as a player would
    // before it calls the handler.
    for (int frame = 0; frame < 200 && !loading->getButton()->isEnabled(); ++frame)
        m_frames.frame(0.05f);
    loading->onExitBtn();
    for (int frame = 0; frame < 200 && next->m_level_state == LEVEL_CREATED; ++frame)
        m_frames.frame(0.05f);
    EXPECT_NE(next->m_level_state, LEVEL_CREATED);
    m_frames.frame(0.05f);
    // The restarted level was created outside the fixture, which takes it over here so that it is
    // deleted with the test.
    m_game.reset(next);
}
}

namespace
{
TEST_F(GameFinish, ConfirmingTheExitWhileTheRestartedLevelLoadsLeavesTheLoadingScreenWithoutIt)
{
    // Has to exist before the restart, because the test finds the loading screen through its
    // m_activeView.
    cAppDelegate delegate;
    cGame& game = playLevel(false);
    game.finishLevel(AFTER_DESTROY_RESTART);
    m_game.release();
    cGame* next = nullptr;
    for (int frame = 0; frame < 200 && !next; ++frame)
    {
        m_frames.frame(0.05f);
        next = cGame::getSingletonPtr();
    }
    ASSERT_NE(next, nullptr);
    // The case depends on this moment: the exit must hit a level that exists but has not finished
    // loading.
    ASSERT_LT(next->m_load_step, cGame::LOAD_SHOW) << "the level is still loading";
    // The loading screen is what the player sees: the exit question pauses it.
    cPreloader* loading = dynamic_cast<cPreloader*>(delegate.m_activeView);
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(delegate.isScreen(loading)) << "no darkening is left over it when the player stays";

    // The view stands for the open exit dialog and is handed to onExitConfirm. The level is gone
    // as soon as that call returns, so the fixture takes nothing over here.
    cView* question = new cView(nullptr);
    cAppDelegate::onExitConfirm(question);
    EXPECT_EQ(cGame::getSingletonPtr(), nullptr);
    // The screen goes on without the deleted level and never hands over to it.
    for (int frame = 0; frame < 100; ++frame)
        m_frames.frame(0.05f);
    // Pressing Continue now must neither reach the deleted level nor bring up a new one.
    loading->onExitBtn();
    for (int frame = 0; frame < 20; ++frame)
        m_frames.frame(0.05f);
    EXPECT_EQ(cGame::getSingletonPtr(), nullptr);
}
}
