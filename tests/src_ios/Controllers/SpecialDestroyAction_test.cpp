/*
 * Follows the demolition of a special unit, which goes stage by stage, one upgrade level each. A
 * click on the unit's special progress starts a stage; the stage takes money and men, locks the
 * unit, lowers its level at half time and at its end gives the men back and offers the next one.
 * The tests run all stages down to the removal of the unit, then the refusals, then a stage broken
 * off by cancel or by stopping the controller. They start with 1000 money and 5 men.
 */
#include "Controllers/SpecialDestroyAction.h"
#include "cRepairFixture.h"

using namespace ruk;

namespace
{
class SpecialDemolition : public cRepairFixture
{
protected:
    // The player's keep at the level, with its demolition progress.
    cUnitPtr keep(Int level)
    {
        cUnitPtr made = unit("Keep", Vector2(2, 2));
        made->setUpgradeLevel(level, US_IDLE, true);
        made->createSpecialProgress(false);
        return made;
    }
    // Starts the stage through the progress, as a player would, instead of calling the controller.
    // The result is empty if no stage began.
    boost::shared_ptr<SpecialDestroyAction> pulling(const cUnitPtr& unit)
    {
        unit->getSpecialProgress()->onClick();
        return running<SpecialDestroyAction>(AT_SPECIAL_DESTROY);
    }
    // Frames until the stage has left the controller.
    void finishStage()
    {
        // The bound keeps a stage that never ends from hanging the test; the checks after it then
        // fail instead.
        for (int i = 0; i < 400 && running<SpecialDestroyAction>(AT_SPECIAL_DESTROY); ++i)
            frame();
    }
};

TEST_F(SpecialDemolition, EachStageCostsAndLastsItsLevelDropsItAtHalfTimeAndTheLastRemovesTheUnit)
{
    goals({GOAL_SPECIAL_DESTROYED, GOAL_NO_FREE_LOT});
    cUnitPtr unit = keep(3);
    cSpecialProgress* bar = unit->getSpecialProgress();
    // Taken before the first stage, because the last one removes the unit from the field and its
    // cells are checked after that.
    const tUnitsPtrList cells = unit->getInsideUnits();
    ASSERT_EQ(cells.size(), 4u);
    struct sStage
    {
        Int level;
        Float start;
        Float time;
        Int money;
        Int men;
    };
    Int paid = 0;
    // Each row is one stage of the same unit. The start is (3 - level) / 3 of the bar, so level 2
    // begins at 1/3. Money adds up over the stages, 1000 to 960, 930 and 910, while the men return
    // after each one and are counted from 5 every time.
    for (const sStage& s : {sStage{3, 0, 16, 40, 2}, sStage{2, 1.0f / 3, 12, 30, 2}, sStage{1, 2.0f / 3, 8, 20, 1}})
    {
        auto action = pulling(unit);
        ASSERT_TRUE(action) << s.level;
        paid += s.money;
        EXPECT_FLOAT_EQ(action->getProgressStart(), s.start) << s.level;
        EXPECT_FLOAT_EQ(action->getTime(), s.time) << s.level;
        EXPECT_EQ(money(), 1000 - paid) << s.level;
        EXPECT_EQ(men(), 5 - s.men) << s.level;
        EXPECT_EQ(unit->getState(), US_DESTROY) << s.level;
        EXPECT_EQ(unit->m_locked_by, AT_SPECIAL_DESTROY) << s.level;
        EXPECT_TRUE(m_hud.m_bars.empty()) << "no bar of its own";
        EXPECT_FALSE(bar->m_action_btn->m_visible) << s.level;
        EXPECT_FLOAT_EQ(bar->getAnimPosition(), s.start) << s.level;

        // One frame before the half. A stage fills a third of the bar, so at level 2 the position
        // is just under 1/3 + 1/6 = 0.5.
        seconds(s.time / 2 - FRAME);
        EXPECT_EQ(unit->upgradeLevel(), s.level) << s.level;
        EXPECT_NEAR(bar->getAnimPosition(), s.start + (s.time / 2 - FRAME) / s.time / 3, 1e-5f) << s.level;
        // This frame crosses the half: the level drops and the state returns to idle although the
        // stage itself goes on.
        frame();
        EXPECT_EQ(unit->upgradeLevel(), s.level - 1) << s.level << ": the drop at half time";
        EXPECT_EQ(unit->getState(), US_IDLE) << s.level;

        finishStage();
        EXPECT_EQ(men(), 5) << s.level;
        EXPECT_EQ(goal(GOAL_SPECIAL_DESTROYED).progress, 4 - s.level) << s.level;
        EXPECT_TRUE(goal(GOAL_NO_FREE_LOT).recount) << s.level;
        // Index 1 is GOAL_NO_FREE_LOT, the second goal given above. The flag is cleared so that
        // the next stage has to ask for the recount itself.
        m_level->m_goals.m_goals[1].recount = false;
        // After the stage from level 1 there is nothing left to offer; that end is checked below
        // the loop.
        if (s.level > 1)
        {
            EXPECT_EQ(unit->m_locked_by, 0) << s.level;
            EXPECT_EQ(unit->getState(), US_IDLE) << s.level;
            EXPECT_TRUE(bar->m_action_btn->m_visible) << s.level << ": the next stage is offered";
            EXPECT_EQ(played().back(), "unit_upgraded.ogg") << s.level;
        }
    }
    EXPECT_EQ(played().back(), "fanfare_award.ogg");
    EXPECT_EQ(std::count(m_level->m_units.begin(), m_level->m_units.end(), unit), 0) << "off the field";
    EXPECT_FALSE(unit->getSpecialProgress());
    for (const cUnitPtr& cell : cells)
    {
        EXPECT_TRUE(cell->isDestroyed());
        EXPECT_EQ(cell->getState(), US_HIDDEN);
        EXPECT_FALSE(m_level->getCell(cell->getCellPos())) << "out of the level's cells";
        EXPECT_EQ(std::count(m_level->m_changed_cells.begin(), m_level->m_changed_cells.end(), cell), 1)
            << "listed for the save";
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(SpecialDemolition, AStageThatCannotGoOnTakesNothingAndOffersTheButtonAgain)
{
    struct sCase
    {
        const char* what;
        Int level;
        Int money;
    };
    // At level 0 no stage is left, and 30 is less than the 40 that a stage from level 3 costs.
    for (const sCase& c : {sCase{"at level 0", 0, 1000}, sCase{"without the money", 3, 30}})
    {
        cUnitPtr unit = keep(c.level);
        // Replaces the amount instead of adding to it: the second case expects 30 afterwards, not
        // 1030.
        m_level->m_resources.addItem(RES_MONEY, c.money);
        m_log.clear();
        controller().specialDestroy(unit);
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.what;
        EXPECT_EQ(money(), c.money) << c.what;
        EXPECT_EQ(men(), 5) << c.what;
        EXPECT_EQ(unit->upgradeLevel(), c.level) << c.what;
        EXPECT_EQ(unit->m_locked_by, 0) << c.what;
        EXPECT_TRUE(unit->getSpecialProgress()->m_action_btn->m_visible) << c.what;
        EXPECT_EQ(errors(), 1u) << c.what;
        // Frees the place, since the next case puts its keep on the same cell.
        unit->destroy();
    }
    // A special type without levels has no stage either.
    cUnitPtr hall = unit("Hall", Vector2(4, 4));
    controller().specialDestroy(hall);
    EXPECT_TRUE(controller().getStartedActions().empty());
}

TEST_F(SpecialDemolition, CancelFreesItsOwnLockAndDestroyGivesNothingBack)
{
    cUnitPtr unit = keep(3);
    auto action = pulling(unit);
    frames(2);
    action->cancel();
    EXPECT_EQ(unit->m_locked_by, 0) << "the unit can be worked on again";
    EXPECT_TRUE(unit->getSpecialProgress()->m_action_btn->m_visible);
    EXPECT_EQ(money(), 960) << "nothing comes back";
    EXPECT_TRUE(action->getTiles().empty());

    // The cancelled stage ended before its half, so the unit is still at level 3 and the stage is
    // paid for again: 960 becomes 920. Ten seconds of its 16 are past the half, so this time the
    // level has dropped before the stop.
    action = pulling(unit);
    seconds(10);
    EXPECT_EQ(unit->upgradeLevel(), 2);
    controller().Stop();
    EXPECT_EQ(unit->m_locked_by, 0);
    EXPECT_EQ(unit->upgradeLevel(), 2) << "the drop stays";
    EXPECT_EQ(money(), 920);
    // Both broken stages took 2 men and neither gave them back: 5 - 4 = 1.
    EXPECT_EQ(men(), 1);
    EXPECT_TRUE(action->getTiles().empty());
}
}
