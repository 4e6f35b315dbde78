/*
 * Checks the goals panel of the HUD, its goal buttons and the brief that a button opens. A test
 * starts a level through the fixture, often writes progress straight into the level's goals and
 * calls update(), then reads the buttons; item() and goal() need a started level. Opening the
 * brief pauses the level and takes the panel out of the HUD, so that it still gets input, and
 * closing it undoes both. Tips, the exit question and the level's menu also react to Escape or a
 * press, so several tests check which of them answers.
 */
#include "support/cNullTutorialManager.h"
#include "UI/Hud/cIconProgress.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cUGameMenu.h"
#include "cAppDelegate.h"
#include "src_ios/UI/Hud/cHudFixture.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"

using namespace ruk;

namespace
{
// A tutorial whose tip 0 is on screen until it is stopped.
class cFirstGoalTip : public cNullTutorialManager
{
public:
    // Takes the place of the current tutorial manager for as long as the object lives, so its
    // scope must lie inside that of the manager it covers.
    cFirstGoalTip() { installOver(); }
    ~cFirstGoalTip() override { restorePrevious(); }
    Int currentTipId() const override { return shown ? 0 : -1; }
    Bool isTipShown() const override { return shown; }
    void stopCurrentTip() override { shown = false; }
    bool shown = true;
};

class GoalsPanel : public cHudFixture
{
protected:
    cGoalItem& item(size_t index) { return *goals().m_goal_items.at(index); }
    sGoal& goal(size_t index) { return m_game->m_goals.m_goals.at(index); }
    // Calls the handler directly, whatever the state of the button. click() goes through the
    // fixture instead and has no effect while the exit question is open.
    void press(size_t index) { cGoalsPanel::onGoalClick_s(&item(index)); }
    bool escape() { return m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); }
    cGoalBrief& brief() { return *goals().m_brief; }
    void click(size_t index) { cHudFixture::click(&item(index)); }
    size_t goalSounds() { return std::count(m_played.played.begin(), m_played.played.end(), "chime.ogg"); }
    // The level in play, resumed.
    cGame& runLevel(const std::string& goals = "")
    {
        // 120 is the level's money, which the money goal shows as 120/20000. Resumed and set to
        // LEVEL_RUNNING, the level counts as in play, so a goal met from now on sounds its chime.
        cGame& game = startLevel(120, goals);
        game.setPause(false);
        game.m_level_state = LEVEL_RUNNING;
        return game;
    }
};

TEST_F(GoalsPanel, OneButtonPerGoalInPlaceWithItsProgress)
{
    startLevel();
    ASSERT_EQ(goals().m_goal_items.size(), 3u);
    EXPECT_EQ(goals().firstItem(), &item(0));
    const Vector2 places[] = {{510, 60}, {510, 120}, {510, 180}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(item(i).getPosition(), places[i]) << i;
        EXPECT_EQ(item(i).getOnClick(), &cGoalsPanel::onGoalClick_s);
    }
    // Thousands and millions are shortened: 1500 reads 1.5k and 1000000 reads 1m. 999999 is cut
    // down to 999k, since rounding up would make the goal look met.
    goal(0).progress = 1500;
    goal(0).number = 20000;
    goal(1).progress = 999999;
    goal(1).number = 1000000;
    goal(2).progress = 6;
    goals().update();
    EXPECT_EQ(item(0).getText()->m_text, "1.5k/20k");
    EXPECT_EQ(item(1).getText()->m_text, "999k/1m");
    EXPECT_EQ(item(2).getText()->m_text, "6/7");
    EXPECT_FALSE(item(2).getDoneIcon()->m_visible);
    // The goals are updated every frame; a text is made again only when its numbers change.
    item(0).getText()->setText("unchanged");
    goals().update();
    EXPECT_EQ(item(0).getText()->m_text, "unchanged");
    goal(0).number = 30000;
    goals().update();
    EXPECT_EQ(item(0).getText()->m_text, "1.5k/30k");
    // 7 of 7 meets the goal, and the done mark takes the place of the text.
    goal(2).progress = 7;
    goals().update();
    EXPECT_TRUE(item(2).getDoneIcon()->m_visible);
    EXPECT_FALSE(item(2).getText()->m_visible);
}

TEST_F(GoalsPanel, ALevelWithoutGoalsHasNoButtons)
{
    startLevel(120, "<Goal type='1' number='1'/>");
    // The goals are cleared before a new panel is built and loaded, because the panel made with
    // the level already has a button.
    m_game->m_goals.m_goals.clear();
    delete hud().m_goals_panel;
    hud().m_goals_panel = new cGoalsPanel(&hud());
    goals().loadXML(cXmlManager::getSingletonPtr()->getXml("UI/GoalsPanel.xml")->getXml());
    EXPECT_EQ(goals().firstItem(), nullptr);
    EXPECT_NO_THROW(hud().updateGameGoals());
}

TEST_F(GoalsPanel, AGoalMetInPlaySoundsOncePerTransition)
{
    runLevel();
    goal(2).progress = 7;
    goal(1).progress = 20000;
    // Both goals are met by one update: the second falls in the silence of the first.
    m_game->m_goals.m_sigUpdate();
    EXPECT_EQ(goalSounds(), 1u);
    frames(2);
    goals().update();
    EXPECT_EQ(goalSounds(), 1u);
    // Dropping below 7 arms the sound again; while the goal stays met, as above, further updates
    // are silent.
    goal(2).progress = 6;
    goals().update();
    goal(2).progress = 7;
    goals().update();
    EXPECT_EQ(goalSounds(), 2u);
}

TEST_F(GoalsPanel, GoalsMetAtLoadShowTheirMarkQuietly)
{
    // 0 of 0 counts as met from the start.
    startLevel(120, "<Goal type='1' number='0' icon='goal_build'/>");
    EXPECT_TRUE(item(0).getDoneIcon()->m_visible);
    EXPECT_EQ(goalSounds(), 0u);
}

TEST_F(GoalsPanel, APressPausesAndOpensTheBriefTheSameButtonClosesIt)
{
    cGame& game = runLevel();
    cAppDelegate delegate;
    goal(0).progress = 3;
    press(0);
    EXPECT_FALSE(game.isActive());
    EXPECT_TRUE(brief().isVisible());
    EXPECT_EQ(brief().m_text->m_text, "3/12");
    EXPECT_FLOAT_EQ(brief().m_progress->getCurrent(), 0.25f);
    EXPECT_EQ(brief().m_title->m_text, "Homes");
    EXPECT_TRUE(item(0).getSelection()->m_visible);
    EXPECT_EQ(delegate.m_activeView, &brief());
    // The panel stands alone: its buttons take presses in the paused HUD.
    EXPECT_EQ(goals().getParent(), nullptr);
    EXPECT_TRUE(goals().isEnabled());
    EXPECT_FALSE(hud().isEnabled());

    // Another button pressed while the brief is open moves the selection and changes the brief's
    // content, and the level stays paused.
    press(1);
    EXPECT_FALSE(game.isActive());
    EXPECT_EQ(goals().m_selected, &item(1));
    EXPECT_FALSE(item(0).getSelection()->m_visible);
    EXPECT_TRUE(item(1).getSelection()->m_visible);
    // The money goal counts the level's money.
    EXPECT_EQ(brief().m_text->m_text, "120/20000");

    press(1);
    EXPECT_TRUE(game.isActive());
    EXPECT_FALSE(brief().isVisible());
    EXPECT_EQ(goals().m_selected, nullptr);
    EXPECT_FALSE(item(1).getSelection()->m_visible);
    EXPECT_EQ(goals().getParent(), &hud());
    EXPECT_TRUE(goals().isEnabled());
    EXPECT_EQ(delegate.m_activeView, &game);
}

TEST_F(GoalsPanel, OkAndEscapeCloseTheBriefUnlessATipShows)
{
    cGame& game = runLevel();
    press(0);
    cGoalBrief::onOk(brief().m_ok_btn);
    EXPECT_TRUE(game.isActive());
    EXPECT_FALSE(brief().isVisible());
    // Closed, the brief no longer takes Escape: the key reaches the level, which opens its menu.
    EXPECT_FALSE(escape());
    ASSERT_TRUE(cUGameMenu::getSingletonPtr());
    EXPECT_TRUE(cUGameMenu::getSingletonPtr()->isVisible());
    // The menu is put away and the level resumed, so that the second half starts as the first did.
    cUGameMenu::getSingletonPtr()->hide();
    game.setPause(false);

    press(0);
    {
        // While this tip shows, Escape leaves the brief open. The tip ends with the block, which
        // puts the previous manager back, and the next Escape closes the brief.
        struct cOtherTip : public cNullTutorialManager
        {
            cOtherTip() { installOver(); }
            ~cOtherTip() override { restorePrevious(); }
            Bool isTipShown() const override { return true; }
            Int currentTipId() const override { return 5; }
        } other;
        escape();
        EXPECT_TRUE(brief().isVisible());
    }
    escape();
    EXPECT_FALSE(brief().isVisible());
    EXPECT_TRUE(game.isActive());
}

// The window closed while a brief is open: the level stays paused, nothing behind the
// question takes a click or the Escape that answers it, and "no" gives the brief back over
// the lit level, where it closes as before.
TEST_F(GoalsPanel, TheExitQuestionOverTheBriefIsAnsweredAloneAndGivesTheBriefBack)
{
    cGame& game = runLevel();
    cAppDelegate delegate;
    cFadeScreen* fade = makeExitQuestion();
    click(0);
    ASSERT_EQ(goals().m_selected, &item(0)) << "a click on a goal opens its brief";
    EXPECT_FALSE(fade->isVisible());

    EXPECT_FALSE(delegate.onClose());
    // If these clicks got through, the first would close the brief and the second would open it on
    // the other goal.
    click(0);
    click(1);
    EXPECT_EQ(goals().m_selected, &item(0)) << "the goal buttons take no click under the question";
    EXPECT_FALSE(game.isActive());
    // Answers the question with "no"; the brief must survive this key and close only at the next
    // one.
    escape();
    EXPECT_FALSE(delegate.m_exitDialogShown);
    EXPECT_TRUE(brief().isVisible()) << "the Escape that answered the question is not the brief's";
    EXPECT_TRUE(brief().isEnabled());
    EXPECT_FALSE(game.isActive());
    EXPECT_FALSE(fade->isVisible()) << "the brief came over the lit level and comes back so";

    m_frames.frame(0.01f);
    escape();
    EXPECT_FALSE(brief().isVisible());
    EXPECT_TRUE(game.isActive());
    EXPECT_FALSE(fade->isVisible());
    m_frames.frames(3, 1);
    cScavenger::discard(fade);
}

TEST_F(GoalsPanel, APressWhileTheFirstGoalTipShowsStopsTheTip)
{
    runLevel();
    // Created after the level, so that it is the manager in place when the button is pressed. The
    // press stops tip 0 and still opens the brief.
    cFirstGoalTip tip;
    press(0);
    EXPECT_FALSE(tip.shown);
    EXPECT_TRUE(brief().isVisible());
}

TEST_F(GoalsPanel, HidingAClosedBriefDoesNotResumeTheLevel)
{
    cGame& game = runLevel();
    // This pause does not come from a brief, so hiding a closed one must leave it alone. Once a
    // brief has been opened, hiding it resumes the level, even though the level was already paused
    // before the press.
    game.setPause(true);
    goals().hideBrief();
    EXPECT_FALSE(game.isActive());
    press(0);
    goals().hideBrief();
    EXPECT_TRUE(game.isActive());
    EXPECT_FALSE(brief().isVisible());
}

TEST_F(GoalsPanel, AGoalOfNothingFillsTheBarAndAGoalWithoutIconShowsTheBadIcon)
{
    runLevel("<Goal type='1' number='0'/><Goal type='16' number='4' icon='goal_workers'/>");
    press(0);
    // 0 of 0 is shown as a full bar, where a plain division would have no usable result.
    EXPECT_FLOAT_EQ(brief().m_progress->getCurrent(), 1.0f);
    EXPECT_EQ(goalIconTexture(goal(0)), "UI/Images/bad_goal_icon.png");
    EXPECT_EQ(goalIconTexture(goal(1)), "UI/Images/goal_workers.png");
}

// The free plots count down: the button and the brief tell how many are left, and the
// brief's bar fills as the level's plots are built on.
TEST_F(GoalsPanel, TheFreePlotsGoalTellsWhatIsLeftAndItsBarFillsAsPlotsAreBuilt)
{
    // The row has four plots, x from 0 to 3, and the house takes one: 3 are left and the bar
    // stands at 1 / 4 = 0.25. The goal is given no number, so the total has to come from the
    // plots.
    writeLevel("", "<Goals><Goal type='9' icon='goal_lots'/></Goals><Cells>" + cells("LotCell", 0, 0, 3, 0) +
                       "</Cells><Units><Unit Type='House' Cell='0 0' IsPlayer='true'/></Units>");
    makeGame();
    loadSteps();
    m_game->setPause(false);
    m_game->m_level_state = LEVEL_RUNNING;
    goals().update();
    EXPECT_EQ(item(0).getText()->m_text, "3 left");
    press(0);
    EXPECT_EQ(brief().m_text->m_text, "3 left");
    EXPECT_FLOAT_EQ(brief().m_progress->getCurrent(), 0.25f);
    press(0);

    m_game->buildUnit("House", Vector2::ZERO, m_game->cellCenterPoint(Vector2(1, 0)));
    // The goals are told of the new house by hand. Two of four plots are now used, so 2 are left
    // and the bar reaches 2 / 4 = 0.5.
    m_game->m_goals.update(GOAL_NO_FREE_LOT, cUnitPtr(), 1);
    goals().update();
    EXPECT_EQ(item(0).getText()->m_text, "2 left");
    press(0);
    EXPECT_EQ(brief().m_text->m_text, "2 left");
    EXPECT_FLOAT_EQ(brief().m_progress->getCurrent(), 0.5f);
}

TEST_F(GoalsPanel, HoveringAGoalShowsItsTip)
{
    startLevel(120, "<Goal type='1' number='2' text='Build two homes'/>");
    cTipLog tips;
    cGoalsPanel::onGoalHover_s(&item(0));
    ASSERT_EQ(tips.shown.size(), 1u);
    EXPECT_EQ(tips.shown[0].first, "Build two homes");
    EXPECT_EQ(tips.shown[0].second, &item(0));
    cGoalsPanel::onGoalUnhover_s(&item(0));
    EXPECT_EQ(tips.hidden, 1);
}

TEST_F(GoalsPanel, TheLevelEndingWithTheBriefOpenTakesThePanelAlong)
{
    runLevel();
    cAppDelegate delegate;
    press(0);
    // The open brief has taken the panel out of the HUD, so it would not be deleted as the HUD's
    // child; the end of the level has to remove it as well.
    ASSERT_EQ(goals().getParent(), nullptr);
    m_game.reset();
    cScavenger::freeAll();
    EXPECT_EQ(delegate.m_activeView, nullptr);
    // Escape reaches no brief any more.
    EXPECT_FALSE(escape());
}
}
