// The start of play: the parameter panel slides in and holds the level's input until it
// has arrived, then each level opens its tutorial on the panels that teach it.
#include "Tutorial/TutorialGate.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cSpecialProgress.h"
#include "UI/Hud/cToolPanel.h"
#include "Tutorial/TutorialTips.h"
#include "Units/cUnit.h"
#include "src_ios/UI/Hud/cHudFixture.h"
#include "src_ios/cRunningGameFixture.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include <algorithm>

using namespace ruk;

namespace
{
class GameOpening : public cHudFixture
{
protected:
    // Every level the tests open has its medal times.
    GameOpening() { cGameConfig::getSingletonPtr()->m_lvl_timings.resize(13, std::make_pair(300, 600)); }
    ~GameOpening() override
    {
        // What may be clicked is kept outside the game object, so a limit set by a tip would
        // otherwise carry over into the next test.
        clearEnabledViews();
        clearEnabledUnits();
    }
    // The level, loaded and shown after its loading screen, for a player who has started
    // levels up to max_launched; its goal of 20 workers keeps it running.
    cGame& open(Int level, Int max_launched, const std::string& units = "")
    {
        // Written before the game is made, because what the parameter panel shows at the start
        // depends on how far the player has got: at 1 it stays hidden, at 3 it slides in.
        cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, max_launched);
        writeLevel("", "<InitialResources><R Name='Money' Count='500'/><R Name='Men' Count='4'/></InitialResources>"
                       "<Goals><G type='16' number='20'/></Goals><Cells>" + cells("LotCell", 0, 0, 2, 2) + "</Cells><Units>" + units + "</Units>",
                   level);
        cGame& game = makeGame(level);
        loadSteps();
        game.onLoadFinish();
        return game;
    }
    // Long enough for the panel's half-second slides.
    void slidesEnd() { frames(6); }
};

TEST_F(GameOpening, TheParametersSlideInAndNoButtonReactsUntilTheyHaveArrived)
{
    cGame& game = open(3, 3);
    EXPECT_EQ(game.m_level_state, LEVEL_BRIEFING_STOPPED);
    EXPECT_TRUE(params().m_visible);
    EXPECT_TRUE(params().m_men_panel.m_visible);
    // Views and units are checked for clicks separately, so the test looks at one of each, before
    // and after the slide.
    EXPECT_FALSE(isViewClickable(game.m_menu_button));
    EXPECT_FALSE(isUnitClickable(game.getCell(Vector2(1, 1))));

    slidesEnd();
    EXPECT_EQ(game.m_level_state, LEVEL_READY);
    EXPECT_TRUE(game.m_pause_text->m_visible);
    EXPECT_TRUE(isViewClickable(game.m_menu_button));
    EXPECT_TRUE(isUnitClickable(game.getCell(Vector2(1, 1))));
}

TEST_F(GameOpening, APlayerBelowTheFirstParameterWaitsForTheFirstCommandAtOnce)
{
    // No frames are run here: with no panel to slide in, the level must be ready as soon as
    // loading finishes.
    cGame& game = open(1, 1);
    EXPECT_FALSE(params().m_visible);
    EXPECT_EQ(game.m_level_state, LEVEL_READY);
    EXPECT_TRUE(isViewClickable(game.m_menu_button));
}

// What a level should look like once the slides are over: whether it runs by itself or waits in
// LEVEL_READY, and which panels have been asked for their tips. In the table below a level runs
// exactly when at least one panel has a tip to give.
struct sOpeningCase
{
    Int level;
    bool running;
    bool param_tips;
    bool build_tips;
    bool repair_tip;
};

TEST_F(GameOpening, EachLevelAsksThePanelsThatTeachItForTheirTips)
{
    // A player new to every tip.
    const sOpeningCase cases[] = {{2, true, true, true, false},   {3, false, false, false, false},
                                  {4, true, false, false, true},  {5, true, true, false, false},
                                  {6, true, true, false, false},  {7, false, false, false, false},
                                  {13, true, true, true, false}};
    for (const sOpeningCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        // A new tutorial for each level, so no tip finished or asked for in one round affects the
        // next.
        cOpeningTutorial tutorial;
        cGame& game = open(c.level, c.level);
        slidesEnd();
        EXPECT_EQ(game.m_level_state, c.running ? LEVEL_RUNNING : LEVEL_READY);
        EXPECT_EQ(params().m_show_tips, c.param_tips);
        EXPECT_EQ(hud().m_house_panel->m_tutor_armed, c.build_tips);
        EXPECT_EQ(static_cast<cToolPanel*>(game.m_tool_panel)->m_repair_tip_wanted, c.repair_tip);
    }
}

TEST_F(GameOpening, AReturningPlayerOfTheWorkersLevelStillGetsTheWorkersTipsButNotTheClock)
{
    cOpeningTutorial tutorial;
    // These two tips count as done. In the table above a new player finds level 5 already running;
    // here the same level waits in LEVEL_READY, though the panel still wants to show its tips.
    tutorial.m_done = {TIP_WORKERS, TIP_BUY_MEN};
    cGame& game = open(5, 5);
    slidesEnd();
    EXPECT_EQ(game.m_level_state, LEVEL_READY);
    EXPECT_TRUE(params().m_show_tips);
}

TEST_F(GameOpening, TheSpecialButtonTipLeavesOnlyTheWidgetItsUnitAndTheMenuClickable)
{
    cOpeningTutorial tutorial;
    tutorial.m_show = true;
    cGame& game = open(12, 12, "<U Id='EcoHouse_tutor' Type='Hall' Cell='1 1' IsPlayer='true'/>"
                               "<U Id='other' Type='House' Cell='0 0' IsPlayer='true'/>");
    slidesEnd();
    EXPECT_EQ(game.m_level_state, LEVEL_RUNNING);
    // Searched for, not compared with the whole list, since opening the level may ask for other
    // tips as well.
    EXPECT_NE(std::find(tutorial.m_calls.begin(), tutorial.m_calls.end(), "show 27"), tutorial.m_calls.end());
    const cUnitPtr unit = game.getUnitById("EcoHouse_tutor");
    ASSERT_TRUE(unit && unit->getSpecialProgress());
    EXPECT_TRUE(isViewClickable(unit->getSpecialProgress()->m_action_btn));
    EXPECT_TRUE(isViewClickable(game.m_menu_button));
    EXPECT_FALSE(isViewClickable(params().m_men_btn));
    EXPECT_TRUE(isUnitClickable(unit));
    // The second house shows that the limit lets through one unit, not all that belong to the
    // player.
    EXPECT_FALSE(isUnitClickable(game.getUnitById("other")));
}

TEST_F(GameOpening, TheCafeTipPointsAtTheCafeWhileItStandsAndNotOnceItIsDemolished)
{
    cOpeningTutorial tutorial;
    cGame& game = open(13, 13, "<U Id='CafeGood_tutor' Type='House' Cell='1 1' IsPlayer='true'/>");
    slidesEnd();
    ASSERT_EQ(game.m_level_state, LEVEL_RUNNING);
    const auto cafeTipAsked = [&tutorial] {
        return std::count(tutorial.m_calls.begin(), tutorial.m_calls.end(), "show " + std::to_string(TIP_CAFE));
    };
    // Requests made while the level opened are dropped, so the count is that of a single process()
    // call.
    tutorial.m_calls.clear();
    game.process();
    EXPECT_EQ(cafeTipAsked(), 1);

    // The action that demolished it may still hold the unit.
    const cUnitPtr cafe = game.getUnitById(CAFE_TUTOR_ID);
    // This also ties CAFE_TUTOR_ID to the Id written in the level above: if they differ, the test
    // stops here and does not use a null unit.
    ASSERT_TRUE(cafe);
    // The local pointer still refers to the unit after this, so a check for null alone would go on
    // showing the tip.
    cafe->destroy();
    tutorial.m_calls.clear();
    game.process();
    EXPECT_EQ(cafeTipAsked(), 0);
}

TEST_F(GameOpening, WhileTheBuildPanelSlidesOnlyTheHireTipIsOffered)
{
    cOpeningTutorial tutorial;
    cGame& game = open(5, 5);
    slidesEnd();
    ASSERT_TRUE(params().m_show_tips);
    // The flag is set by hand and no frames are run, so the panel counts as sliding for exactly
    // one process() call.
    game.getLevelUI()->m_house_panel->m_moving = true;
    tutorial.m_calls.clear();
    params().process();
    EXPECT_EQ(tutorial.m_calls, std::vector<std::string>{"show 17"});

    game.getLevelUI()->m_house_panel->m_moving = false;
    tutorial.m_calls.clear();
    params().process();
    // Once the build panel rests, one call asks for all five tips in this order, with the hire
    // tip, 17, last. The comparison is exact, so a new tip or another order has to be entered
    // here.
    EXPECT_EQ(tutorial.m_calls, (std::vector<std::string>{"show 6", "show 16", "show 19", "show 21", "show 17"}));
}
}
