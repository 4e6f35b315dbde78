/*
 * Checks a repair from the price and lock taken at the start, through the change of look at half
 * time, to the undamaged unit at the end. Tests start it through the controller, advance time over
 * its 10 s and compare unit, resources, tiles, bar and log. Further tests cover the fire that
 * caused the damage, which a finished repair has removed unless a demolition already holds it. The
 * rest show that a cancel gives money and workers back, that a stop does not, and that neither
 * touches a lock owned by another action.
 */
#include "Controllers/RepairActionItem.h"
#include "Controllers/RemoveDisasterAction.h"
#include "cRepairFixture.h"

using namespace ruk;

namespace
{
class RepairAction : public cRepairFixture
{
protected:
    // Returns the running repair, or nothing when the controller refused it.
    boost::shared_ptr<RepairActionItem> repairing(const cUnitPtr& unit)
    {
        controller().repairUnit(unit);
        return running<RepairActionItem>(AT_REPAIR);
    }
};

TEST_F(RepairAction, TakesItsPriceLocksTheUnitAndEndsRepairedWithTheWorkersBack)
{
    goals({GOAL_REPAIRED});
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    auto action = repairing(house);
    ASSERT_TRUE(action);
    EXPECT_EQ(money(), 970) << "a third of the money put in, to the nearest 5";
    EXPECT_EQ(men(), 4) << "half the workers";
    EXPECT_EQ(played(), std::vector<String>{"repair_unit.ogg"}) << "at once";
    EXPECT_EQ(house->m_locked_by, AT_REPAIR);
    ASSERT_EQ(m_hud.m_bars.size(), 1u);
    EXPECT_EQ(m_hud.m_bars[0]->m_icon, 8);
    EXPECT_TRUE(m_hud.m_bars[0]->m_cancel_shown);
    EXPECT_EQ(level().m_started, 1);

    // One frame before half time the house must still look broken, and the bar shows the elapsed
    // share of the 10 s.
    seconds(5 - FRAME);
    EXPECT_TRUE(house->isDimmed());
    EXPECT_FLOAT_EQ(m_hud.m_bars[0]->m_current, (5 - FRAME) / 10);
    frame();
    EXPECT_EQ(house->getState(), US_IDLE) << "the idle look at half time";
    EXPECT_FALSE(house->isDimmed());
    // Only the look has changed. The damage itself goes at the end, so a cancel in the second half
    // still leaves a damaged unit.
    EXPECT_TRUE(house->isDamaged());

    EXPECT_FALSE(m_log.contains(" repaired at cell "));
    seconds(5);
    EXPECT_FALSE(running<RepairActionItem>(AT_REPAIR));
    EXPECT_FALSE(house->isDamaged());
    EXPECT_EQ(m_log.count("RepairActionItem: Shack repaired at cell 1 1"), 1u) << "the log names the unit repaired";
    EXPECT_EQ(house->m_locked_by, 0);
    EXPECT_EQ(men(), 5);
    EXPECT_EQ(money(), 970);
    EXPECT_TRUE(m_hud.m_bars[0]->m_discarded);
    // The middle text gives back the people of the house, the third the 3 units of power it uses
    // again.
    EXPECT_EQ(flyingTexts(), (std::vector<String>{"", "+" + std::to_string(house->pplValue(true)), "-3"}));
    EXPECT_EQ(goal(GOAL_REPAIRED).progress, 1);
    EXPECT_EQ(statOf(AW_REPAIRS), 1);
    EXPECT_EQ(level().m_finished, 1);
    EXPECT_EQ(tilesOnField(), 0u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(RepairAction, ARepairedHouseNoLongerBurns)
{
    cUnitPtr fire = unit("Fire", Vector2(4, 4));
    // House and fire are linked by this id alone, which the house keeps as its disaster id.
    fire->setId("fire");
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    house->setDisasterId("fire");
    repairing(house);
    seconds(10);
    ASSERT_FALSE(running<RepairActionItem>(AT_REPAIR));
    EXPECT_TRUE(house->getDisasterId().empty()) << "pulling the house down later clears nothing";
    // The end of the repair starts a second action for the fire, which runs by itself for up to
    // another 2 s.
    boost::shared_ptr<RemoveDisasterAction> removal = running<RemoveDisasterAction>(AT_REMOVE_DISASTER);
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->getUnit(), fire);
    seconds(2);
    EXPECT_TRUE(fire->isDestroyed());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(RepairAction, AFireThePlayerIsPullingDownIsLeftToTheDemolition)
{
    // Makes the demolition long enough to be still running when the 10 s repair ends.
    config().destroy_time_factor = 10;
    cUnitPtr fire = unit("Fire", Vector2(4, 4));
    fire->setId("fire");
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    house->setDisasterId("fire");
    repairing(house);
    // The demolition locks the fire while the repair is under way, so at its end the repair finds
    // the fire already taken.
    controller().destroyUnit(fire);
    ASSERT_EQ(fire->m_locked_by, AT_DESTROY);
    seconds(10);
    ASSERT_FALSE(running<RepairActionItem>(AT_REPAIR));
    EXPECT_FALSE(running<RemoveDisasterAction>(AT_REMOVE_DISASTER));
    EXPECT_EQ(fire->m_locked_by, AT_DESTROY);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(RepairAction, ACancelGivesEverythingBackAndLeavesTheUnitDamagedAndDimmed)
{
    struct sCase
    {
        const char* when;
        Float after;
        eUnitState look;
    };
    // Before half time the look from before the repair remains. After it the idle look set at half
    // time stays, where a cancelled feature would go back to the earlier one.
    for (const sCase& c : {sCase{"before half time", 2, US_HIDDEN}, sCase{"after half time", 6, US_IDLE}})
    {
        cUnitPtr house = damaged("Shack", Vector2(1, 1));
        house->setState(US_HIDDEN, true);
        auto action = repairing(house);
        seconds(c.after);
        ASSERT_GT(tilesOnField(), 0u) << c.when;
        // The count runs on over both passes, so each compares with its own value.
        const int finished = level().m_finished;
        m_hud.m_bars.back()->pressCancel();
        EXPECT_FALSE(running<RepairActionItem>(AT_REPAIR)) << c.when;
        EXPECT_EQ(money(), 1000) << c.when;
        EXPECT_EQ(men(), 5) << c.when;
        EXPECT_TRUE(house->isDamaged()) << c.when;
        EXPECT_TRUE(house->isDimmed()) << c.when;
        EXPECT_EQ(house->getState(), c.look) << c.when;
        EXPECT_EQ(house->m_locked_by, 0) << c.when;
        EXPECT_EQ(tilesOnField(), 0u) << c.when;
        EXPECT_TRUE(action->getTiles().empty()) << c.when;
        EXPECT_EQ(level().m_finished, finished + 1) << c.when << ": the level recounts";
        // Frees the cell for the house of the next pass.
        house->destroy();
    }
}

TEST_F(RepairAction, CancelAndDestroyLeaveAnotherActionsLock)
{
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    auto action = repairing(house);
    // Stands for another action that took the lock over. The repair may clear a lock only while it
    // is its own.
    house->m_locked_by = AT_SELL_UNIT;
    action->cancel();
    EXPECT_EQ(house->m_locked_by, AT_SELL_UNIT);

    // The foreign lock has no action behind it that would release it, and the next repair would be
    // refused.
    house->m_locked_by = 0;
    action = repairing(house);
    // Past half time, so that the stop meets a repair in its second stage.
    seconds(6);
    house->m_locked_by = AT_SELL_UNIT;
    controller().Stop();
    EXPECT_EQ(house->m_locked_by, AT_SELL_UNIT);
    // The cancelled first repair had returned its price, so 970 is the 30 of the second one alone.
    EXPECT_EQ(money(), 970) << "nothing comes back on destroy";
    EXPECT_EQ(men(), 4);
    // The action lets go of its unit even while the test still holds the action.
    EXPECT_FALSE(action->getUnit());
    EXPECT_EQ(tilesOnField(), 0u);
}

TEST_F(RepairAction, ARepairThatCannotGoOnTakesNothingAndShowsNothing)
{
    struct sCase
    {
        const char* what;
        const char* type;
        Vector2 cell;
        Int money;
        Int lock;
    };
    // The price is 30, so 25 is just too little. The cell (20, 20) of the last case lies outside
    // the field, which leaves the repair no place to work at.
    const std::vector<sCase> cases = {{"without the money", "Shack", Vector2(1, 1), 25, 0},
                                      {"locked by a sale", "Shack", Vector2(1, 1), 1000, AT_SELL_UNIT},
                                      {"a type that takes no damage", "Cottage", Vector2(1, 1), 1000, 0},
                                      {"no cell around the unit", "Shack", Vector2(20, 20), 1000, 0}};
    for (const sCase& c : cases)
    {
        cUnitPtr house = damaged(c.type, c.cell);
        house->m_locked_by = c.lock;
        // Replaces the balance and does not add to it, as the check of money() below requires.
        m_level->m_resources.addItem(RES_MONEY, c.money);
        m_log.clear();
        controller().repairUnit(house);
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.what;
        EXPECT_EQ(money(), c.money) << c.what;
        EXPECT_EQ(men(), 5) << c.what;
        EXPECT_EQ(house->m_locked_by, c.lock) << c.what;
        EXPECT_TRUE(m_hud.m_bars.empty()) << c.what;
        EXPECT_EQ(tilesOnField(), 0u) << c.what;
        EXPECT_TRUE(played().empty()) << c.what;
        // Exactly one: each refusal is reported, and by a single message.
        EXPECT_EQ(errors(), 1u) << c.what;
        house->destroy();
    }
}
}
