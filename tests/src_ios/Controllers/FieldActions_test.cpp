// The actions the field runs by itself: disasters clearing, garbage and treasures coming
// and going.
#include "Controllers/BuildActionItem.h"
#include "Controllers/CreateDynGarbageAction.h"
#include "Controllers/CreateTreasureAction.h"
#include "Controllers/DestroyTreasureAction.h"
#include "Controllers/RemoveDisasterAction.h"
#include "Tutorial/TutorialGate.h"
#include "cFieldActionFixture.h"

using namespace ruk;

namespace
{
// Helpers start an action through the controller, as the game does, and hand it back by its own
// class so a test can read or cancel it. The frame step is 0.125 s, which makes the times and
// alphas below come out exactly: six frames are 0.75 s.
class FieldActions : public cFieldActionFixture
{
protected:
    // Finds the action by its kind, so the tests let one heap's action end before they drop the
    // next.
    boost::shared_ptr<CreateDynGarbageAction> dropGarbage(const Vector2& cell = Vector2(2, 2))
    {
        controller().createDynGarbageAction(cell, type("Junk"), m_level->cellCenterPoint(cell));
        return running<CreateDynGarbageAction>(AT_CREATE_DYN_GARBAGE);
    }
    // Returns the fade-in only. The same command also starts the treasure's life, which tests
    // fetch separately as AT_DESTROY_TREASURE.
    boost::shared_ptr<CreateTreasureAction> dropTreasure(const Vector2& cell = Vector2(3, 3))
    {
        controller().createTreasureAction(cell, m_level->cellCenterPoint(cell));
        return running<CreateTreasureAction>(AT_CREATE_TREASURE);
    }
    // The level's only goal: build on every free plot.
    void freePlotGoal()
    {
        auto xml = xmlDocument("<Level><Goals><G type='9'/></Goals></Level>", "Levels/6.xml");
        m_level->m_goals.loadXML(xml.get());
    }
    // The figure of that goal as the HUD shows it.
    Int plotsLeft()
    {
        sGoal& goal = m_level->m_goals.m_goals.at(0);
        // Called for its effect, not its answer: it brings progress up to date before that is
        // read.
        goal.isDone();
        return goal.progress;
    }
    // Starts a build as the player would and finds its action by unit rather than by kind, since
    // two builds can run side by side. Gives null when no build runs for the unit, so callers
    // assert on the result.
    boost::shared_ptr<BuildActionItem> startBuild(const std::string& type_name, const Vector2& cell)
    {
        cUnitPtr unit = build(type_name, cell);
        controller().buildUnit(unit, m_level->getCell(cell));
        for (const auto& entry : controller().getStartedActions())
        {
            auto action = boost::dynamic_pointer_cast<BuildActionItem>(entry.second);
            if (action && action->getUnit() == unit)
                return action;
        }
        return boost::shared_ptr<BuildActionItem>();
    }
    // The alpha the unit's view state shows.
    static Float alpha(const cUnitPtr& unit) { return unit->getCurrentState()->getAlpha(); }
};

TEST_F(FieldActions, ADisasterFadesOutAndLeavesWhenItsTimeIsUp)
{
    cUnitPtr ruin = working("Ruin", Vector2(1, 1));
    controller().removeDisaster(ruin);
    boost::shared_ptr<RemoveDisasterAction> removal = running<RemoveDisasterAction>(AT_REMOVE_DISASTER);
    ASSERT_TRUE(removal);
    EXPECT_EQ(level().m_started, 0) << "the field's own action does not start the clock";
    EXPECT_TRUE(m_hud.m_bars.empty());
    seconds(0.75f);
    EXPECT_FLOAT_EQ(removal->getTimeLeft(), 0.75f);
    EXPECT_FLOAT_EQ(alpha(ruin), 0.5f);
    // Five more frames bring the time to 1.375 s, one frame short of 1.5 s; the sixth lands on the
    // end and removes the unit in that same update.
    frames(5);
    EXPECT_TRUE(onField(ruin));
    frame();
    EXPECT_FALSE(onField(ruin));
    EXPECT_EQ(ruin->m_locked_by, 0);
    // The finished action lets go of its unit, though the test still holds the action.
    EXPECT_FALSE(removal->getUnit());
    EXPECT_EQ(level().m_finished, 1);
}

// The fade takes 2 s and alpha is the elapsed share of it: 0.5 s gives 0.25. The lock stays on
// until the very frame that completes the fade.
TEST_F(FieldActions, GarbageFadesInLockedAndIsFreedWhenWhole)
{
    boost::shared_ptr<CreateDynGarbageAction> action = dropGarbage();
    ASSERT_TRUE(action);
    cUnitPtr junk = action->getUnit();
    ASSERT_TRUE(junk);
    EXPECT_TRUE(onField(junk));
    EXPECT_EQ(junk->getCellPos(), Vector2(2, 2));
    EXPECT_TRUE(junk->getPlayer());
    EXPECT_EQ(junk->m_locked_by, AT_CREATE_DYN_GARBAGE);
    EXPECT_FLOAT_EQ(alpha(junk), 0);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(alpha(junk), 0.25f);
    action->pause();
    frames(3);
    EXPECT_FLOAT_EQ(alpha(junk), 0.25f) << "paused, nothing moves";
    action->unpause();
    // Stops one frame short, at 1.875 s, to show the unit still locked; the pause added nothing to
    // the elapsed time.
    seconds(1.5f - FRAME);
    EXPECT_EQ(junk->m_locked_by, AT_CREATE_DYN_GARBAGE);
    frame();
    EXPECT_FLOAT_EQ(alpha(junk), 1);
    EXPECT_EQ(junk->m_locked_by, 0);
    EXPECT_FALSE(action->isRunning());

    // With no fade time there is nothing to divide the elapsed time by, yet the heap must still
    // come out whole and free after a single frame.
    config().waste_show_time = 0;
    action = dropGarbage(Vector2(4, 4));
    frame();
    EXPECT_FLOAT_EQ(alpha(action->getUnit()), 1);
    EXPECT_EQ(action->getUnit()->m_locked_by, 0);
}

// The log tells where garbage lies once it shows whole, and where it went once pulled
// down: the window proofs find the heaps still to clear by it.
TEST_F(FieldActions, TheLogTellsWhereGarbageLiesOnceWholeAndWhereItWasPulledDown)
{
    const std::string lies = "CreateDynGarbageAction: Junk lies at cell 2 2";
    const std::string gone = "DestroyActionItem: Junk pulled down at cell 2 2";
    boost::shared_ptr<CreateDynGarbageAction> action = dropGarbage();
    cUnitPtr junk = action->getUnit();
    // Half the 2 s fade, too early for the line; the second half brings it.
    seconds(1);
    EXPECT_EQ(m_log.count(lies), 0u) << "still fading in";
    seconds(1);
    EXPECT_EQ(m_log.count(lies), 1u);
    m_level->m_resources.addItem(RES_MONEY, 1000);
    m_level->m_resources.addItem(RES_MEN, 5);
    controller().destroyUnit(junk);
    EXPECT_EQ(m_log.count(gone), 0u) << "the demolition takes its time";
    seconds(5);
    EXPECT_TRUE(junk->isDestroyed());
    EXPECT_EQ(m_log.count(gone), 1u);
    // Pulling the heap down must not repeat the earlier line, or a reader of the log would take
    // the heap as still lying there.
    EXPECT_EQ(m_log.count(lies), 1u);
}

// Both ways of ending early must free the unit, as a lock left behind would outlive its action.
// Two frames are 0.25 s of 2 s, hence the alpha of 0.125 that stays after the stop.
TEST_F(FieldActions, CancelledOrStoppedGarbageLetsGoOfItsUnit)
{
    boost::shared_ptr<CreateDynGarbageAction> action = dropGarbage();
    cUnitPtr junk = action->getUnit();
    frames(2);
    action->cancel();
    EXPECT_EQ(junk->m_locked_by, 0);
    action = dropGarbage(Vector2(4, 4));
    junk = action->getUnit();
    frames(2);
    controller().Stop();
    EXPECT_EQ(junk->m_locked_by, 0);
    EXPECT_FLOAT_EQ(alpha(junk), 0.125f) << "the garbage keeps the fade it reached";
}

TEST_F(FieldActions, WithTheGarbageTipShownOnlyTheGarbageTakesClicks)
{
    // Stands in for the tutorial and agrees to show only the one tip asked for with number 20,
    // type 2 and no pause. It also notes that the question came, so the round where the tip stays
    // hidden can still check that it was asked.
    struct cGarbageTip : cCurrentTip
    {
        ruk::Bool checkAndShow(ruk::Int tip, ruk::Int tip_type, ruk::Bool pause, ruk::cView*, cUnitWPtr,
                               const ruk::Vector2&) override
        {
            asked = tip == 20 && tip_type == 2 && !pause;
            return shows && asked;
        }
        bool shows = false;
        bool asked = false;
    } tutorial;
    iTutorialManager::install(&tutorial);
    cUnitPtr house = working("Shack", Vector2(1, 1));
    // The first round is the control: with the tip refused, nothing is restricted and the house
    // stays clickable.
    for (bool shows : {false, true})
    {
        tutorial.shows = shows;
        // The lists of enabled units and views are shared state outside the fixture. They are
        // emptied before each round so that one round's restrictions do not decide the next.
        clearEnabledUnits();
        clearEnabledViews();
        cUnitPtr junk = dropGarbage(Vector2(shows ? 4 : 3, 4))->getUnit();
        // Runs the full 2 s fade, by the end of which the tip has been asked for.
        seconds(2);
        EXPECT_TRUE(tutorial.asked);
        EXPECT_TRUE(isUnitClickable(junk)) << shows;
        EXPECT_EQ(isUnitClickable(house), !shows) << shows;
        EXPECT_EQ(s_enabledViews.size(), shows ? 1u : 0u) << "the null view blocks every gated view";
    }
    clearEnabledUnits();
    clearEnabledViews();
    iTutorialManager::install(&m_tutorial);
}

// The life counts from the drop: 10 s of stay, which include the 1 s fade-in, and 1 s of fade-out
// make 11. At 10 s alpha is still 1, at 10.5 s it is 0.5.
TEST_F(FieldActions, ATreasureFadesInWaitsAndFadesOutBeforeItGoes)
{
    boost::shared_ptr<CreateTreasureAction> create = dropTreasure();
    ASSERT_TRUE(create);
    cUnitPtr treasure = create->getUnit();
    boost::shared_ptr<DestroyTreasureAction> life = running<DestroyTreasureAction>(AT_DESTROY_TREASURE);
    ASSERT_TRUE(life);
    EXPECT_TRUE(treasure->isTypeOf("Treasure"));
    EXPECT_EQ(treasure->m_locked_by, AT_CREATE_TREASURE);
    EXPECT_FLOAT_EQ(life->getRemaining(), 11);
    seconds(1);
    EXPECT_FLOAT_EQ(alpha(treasure), 1);
    EXPECT_EQ(treasure->m_locked_by, 0);
    EXPECT_FALSE(create->isRunning());
    seconds(9);
    EXPECT_FLOAT_EQ(alpha(treasure), 1);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(alpha(treasure), 0.5f);
    seconds(0.5f);
    // At 11 s the fade is through but the treasure is still on the field; it leaves one frame
    // later, unlike a cleared disaster, which goes in the frame its time is up.
    EXPECT_TRUE(onField(treasure));
    frame();
    EXPECT_FALSE(onField(treasure));
    EXPECT_EQ(m_game.treasures_removed, 1);
    EXPECT_FALSE(life->isRunning());
    // A life that runs out ends as finished; it counts as cancelled only when the treasure was
    // taken first.
    EXPECT_FALSE(life->isCancelled());
}

TEST_F(FieldActions, ATreasurePickedUpWhileItFadesInEndsBothActionsAndCountsOnce)
{
    boost::shared_ptr<CreateTreasureAction> create = dropTreasure();
    cUnitPtr treasure = create->getUnit();
    boost::shared_ptr<DestroyTreasureAction> life = running<DestroyTreasureAction>(AT_DESTROY_TREASURE);
    // Only 0.25 s of the 1 s fade-in, so both actions are still running when the treasure is
    // taken.
    frames(2);
    m_game.pickupTreasure(treasure);
    frame();
    EXPECT_FALSE(create->isRunning());
    // The two actions end differently: the fade-in simply finishes and unlocks, while the life
    // cancels itself. That keeps the life from removing the treasure a second time, so the count
    // stays at 1.
    EXPECT_FALSE(create->isCancelled());
    EXPECT_EQ(treasure->m_locked_by, 0);
    EXPECT_TRUE(life->isCancelled());
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(m_game.treasures_removed, 1);
}

TEST_F(FieldActions, AShortLifeFadesOutWhileTheTreasureStillFadesInAndTheLifeWins)
{
    // A stay of 0.25 s and 1 s of fade-out give a life of 1.25 s, so its fade-out begins while the
    // 1 s fade-in is still under way. After four frames, 0.5 s, the life has 0.75 s left.
    config().treasure_live_time = 0.25f;
    boost::shared_ptr<CreateTreasureAction> create = dropTreasure();
    cUnitPtr treasure = create->getUnit();
    frames(4);
    // In: 0.5; out: 0.75 of 1 s left.
    EXPECT_FLOAT_EQ(alpha(treasure), 0.75f);
}

// A finished build takes its plots off the figure and nothing else changes it then: the
// plots that garbage, treasures and a given-up build site take or give back count at once.
TEST_F(FieldActions, TheFreePlotFigureFollowsThePlotsAtOnceAndNeverRisesWhenABuildFinishes)
{
    freePlotGoal();
    const Int plots = m_level->freeCellsNumber();
    ASSERT_EQ(plotsLeft(), plots);
    cUnitPtr treasure = dropTreasure(Vector2(3, 3))->getUnit();
    dropGarbage(Vector2(2, 2));
    EXPECT_EQ(plotsLeft(), plots - 2) << "garbage and a treasure take their plots as they come";

    boost::shared_ptr<BuildActionItem> cottage = startBuild("Cottage", Vector2(1, 0));
    boost::shared_ptr<BuildActionItem> garden = startBuild("Garden", Vector2(0, 0));
    ASSERT_TRUE(cottage && garden);
    EXPECT_EQ(plotsLeft(), plots - 2) << "a plot counts until the build on it is finished";
    // Long enough for the garden but not for the cottage, which must still be running to be
    // cancelled below.
    seconds(2);
    ASSERT_FALSE(garden->isRunning());
    // The garden's finish brings the figure up to date with every taken plot: garbage, treasure,
    // garden and also the site of the unfinished cottage, hence four.
    EXPECT_EQ(plotsLeft(), plots - 4);

    m_game.pickupTreasure(treasure);
    EXPECT_EQ(plotsLeft(), plots - 3) << "the picked treasure gave its plot back";
    cottage->cancel();
    EXPECT_EQ(plotsLeft(), plots - 2) << "the given-up site gave its plot back";
    // After the pick-up and the cancel only the garbage and the garden hold plots, and the figure
    // agrees with a fresh count of the level.
    EXPECT_EQ(plotsLeft(), m_level->freeCellsNumber());

    const Int shown = plotsLeft();
    boost::shared_ptr<BuildActionItem> second = startBuild("Garden", Vector2(0, 1));
    seconds(2);
    ASSERT_FALSE(second->isRunning());
    EXPECT_EQ(plotsLeft(), shown - 1) << "the finished garden took one plot and nothing else changed the figure";
}
}
