/*
 * Runs unit upgrades through the controller and checks what they take, lock, show and give back.
 * An upgrade charges money and men and locks the unit at the start, then raises the level and
 * returns the men when its 8 seconds are up. The step to the last level differs in look, dust and
 * sounds. Refusal and cancel are covered too: the first must change nothing, the second keeps what
 * was paid.
 */
#include "Controllers/UpgradeActionItem.h"
#include "cUnitActionFixture.h"

using namespace ruk;

namespace
{
class UpgradeAction : public cUnitActionFixture
{
protected:
    // A working port of the player at the level.
    cUnitPtr port(Int level)
    {
        cUnitPtr unit = working("Tower", Vector2(2, 2));
        unit->setUpgradeLevel(level, US_IDLE, true);
        return unit;
    }
    // Starts the upgrade through the controller and then looks the action up among the running
    // ones, so a refused upgrade gives a null pointer.
    boost::shared_ptr<UpgradeActionItem> upgrading(const cUnitPtr& unit)
    {
        controller().upgradeUnit(unit);
        return running<UpgradeActionItem>(AT_UPGRADE);
    }
};

TEST_F(UpgradeAction, AMiddleStepPaysLocksAndMovesTheSpecialProgressFromTheLevelsMark)
{
    cUnitPtr unit = port(1);
    boost::shared_ptr<UpgradeActionItem> action = upgrading(unit);
    ASSERT_TRUE(action);
    // The tower has three levels, so an upgrade from level 1 begins at a third of the progress.
    EXPECT_FLOAT_EQ(action->getStartFraction(), 1.0f / 3);
    EXPECT_FALSE(action->isWithSmoke());
    EXPECT_EQ(unit->getState(), US_UPGRADE);
    EXPECT_EQ(unit->m_locked_by, AT_UPGRADE);
    EXPECT_EQ(money(), 950);
    EXPECT_EQ(men(), 4);
    EXPECT_TRUE(m_hud.m_bars.empty()) << "no bar and no cancel button";
    // The level was waiting, and starting the action put it into play.
    EXPECT_EQ(level().m_started, 1);

    seconds(8);
    EXPECT_FALSE(running<UpgradeActionItem>(AT_UPGRADE));
    EXPECT_EQ(unit->upgradeLevel(), 2);
    EXPECT_EQ(unit->getState(), US_IDLE);
    EXPECT_EQ(unit->m_locked_by, 0);
    // The man comes back at the end, the 50 for the step does not.
    EXPECT_EQ(men(), 5);
    EXPECT_EQ(money(), 950);
    EXPECT_EQ(played(), std::vector<String>{"fanfare_award.ogg"});
    EXPECT_EQ(level().m_finished, 1);
}

TEST_F(UpgradeAction, TheStepToTheLastLevelBuildsUnderDustAndPlaysBothSounds)
{
    cUnitPtr unit = port(2);
    boost::shared_ptr<UpgradeActionItem> action = upgrading(unit);
    EXPECT_TRUE(action->isWithSmoke());
    EXPECT_EQ(unit->getState(), US_BUILD);
    EXPECT_FLOAT_EQ(action->getStartFraction(), 2.0f / 3);
    // The dust is due at half of the 8 seconds. One frame short of 4 it must still be off, and the
    // next frame must turn it on.
    seconds(4 - FRAME);
    EXPECT_FALSE(action->getDust().isStarted());
    frame();
    EXPECT_TRUE(action->getDust().isStarted());
    seconds(4);
    EXPECT_EQ(unit->upgradeLevel(), 3);
    EXPECT_TRUE(unit->hasMaxUpgrade());
    EXPECT_EQ(played(), (std::vector<String>{"unit_upgraded.ogg", "fanfare_award.ogg"}));
}

TEST_F(UpgradeAction, AnUpgradeThatCannotGoOnIsRefusedWithNothingTaken)
{
    struct sCase
    {
        const char* what;
        Int level;
        Int money;
        Int lock;
    };
    // Each case has one obstacle and is otherwise fit for an upgrade: 3 is the top level, 49 is
    // one short of the price of 50, and the last unit is held by a sale.
    const std::vector<sCase> cases = {{"at the last level", 3, 1000, 0},
                                      {"without the money", 0, 49, 0},
                                      {"locked by a sale", 0, 1000, AT_SELL_UNIT}};
    for (const sCase& c : cases)
    {
        cUnitPtr unit = port(c.level);
        unit->m_locked_by = c.lock;
        // The check below expects exactly c.money in each round, so this call must replace the
        // amount and not add to it.
        m_level->m_resources.addItem(RES_MONEY, c.money);
        m_log.clear();
        controller().upgradeUnit(unit);
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.what;
        EXPECT_EQ(money(), c.money) << c.what;
        EXPECT_EQ(men(), 5) << c.what;
        EXPECT_EQ(unit->upgradeLevel(), c.level) << c.what;
        EXPECT_EQ(unit->m_locked_by, c.lock) << c.what;
        EXPECT_EQ(errors(), 1u) << c.what;
        // Every round builds on the same cell, so the unit has to go before the next one.
        unit->destroy();
    }
}

TEST_F(UpgradeAction, CancelGivesNothingBackAndLeavesAnotherActionsLock)
{
    cUnitPtr unit = port(0);
    boost::shared_ptr<UpgradeActionItem> action = upgrading(unit);
    frames(3);
    action->cancel();
    EXPECT_EQ(unit->m_locked_by, 0);
    EXPECT_EQ(money(), 950);
    EXPECT_EQ(men(), 4);
    EXPECT_EQ(unit->upgradeLevel(), 0);
    EXPECT_EQ(unit->getState(), US_UPGRADE) << "the unit keeps its look";
    EXPECT_TRUE(controller().getStartedActions().empty());

    // The same unit can be upgraded again although it still wears the upgrade look, since its lock
    // was released.
    action = upgrading(unit);
    // Stands for a sale that took the unit over. Cancel may clear the lock only while it is the
    // upgrade's own; otherwise it would free a unit another action still holds.
    unit->m_locked_by = AT_SELL_UNIT;
    action->cancel();
    EXPECT_EQ(unit->m_locked_by, AT_SELL_UNIT);
}
}
