/*
 * Exercises the sale of a unit through the controller, with frames that drive the running action.
 * Each case makes a unit the player owns, starts a sale with sellUnit, then checks the state the
 * sale shares with the rest of the level: the unit's lock and owner, the money and the
 * controller's table of started actions. The money starts at 1000, so a finished sale is expected
 * to leave 1000 plus the price, and a cancelled one 1000.
 */
#include "Controllers/SellUnitAction.h"
#include "cUnitActionFixture.h"

using namespace ruk;

namespace
{
class SaleAction : public cUnitActionFixture
{
protected:
    boost::shared_ptr<SellUnitAction> selling(const cUnitPtr& unit, bool fast = false)
    {
        controller().sellUnit(unit, fast);
        return running<SellUnitAction>(AT_SELL_UNIT);
    }
};

TEST_F(SaleAction, ASlowSaleLocksTheUnitThenSellsItAtItsTime)
{
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    // The price is read while the unit is still the player's, and must be above 0, or the money
    // check at the end would also pass for a sale that paid nothing.
    const Int price = house->sellSlowPrice(true, true);
    ASSERT_GT(price, 0);
    boost::shared_ptr<SellUnitAction> action = selling(house);
    EXPECT_EQ(house->m_locked_by, AT_SELL_UNIT);
    ASSERT_EQ(m_hud.m_bars.size(), 1u);
    EXPECT_EQ(m_hud.m_bars[0]->m_icon, 9);
    EXPECT_TRUE(m_hud.m_bars[0]->m_cancel_shown);
    EXPECT_EQ(level().m_started, 1);

    // One frame short of the 2 second sale: exactly FRAME is left, so the single frame() below
    // must be the one that sells.
    seconds(2 - FRAME);
    EXPECT_TRUE(house->getPlayer());
    EXPECT_FLOAT_EQ(action->getTimeLeft(), FRAME);
    frame();
    EXPECT_FALSE(house->getPlayer());
    EXPECT_EQ(house->m_locked_by, 0);
    EXPECT_EQ(house->getSellState(), 0) << "offered for sale";
    EXPECT_EQ(money(), 1000 + price);
    EXPECT_EQ(played(), std::vector<String>{"buy_sell.ogg"});
    EXPECT_FALSE(action->getUnit());
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(level().m_finished, 1);
}

TEST_F(SaleAction, AFastSalePaysTheFastPriceAndASaleOfNoTimeEndsOnItsFirstUpdate)
{
    config().sell_fast_time = 0;
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    const Int price = house->sellFastPrice();
    selling(house, true);
    // Even with a time of 0 nothing is sold inside sellUnit itself; the first update does it.
    EXPECT_TRUE(house->getPlayer());
    frame();
    EXPECT_FALSE(house->getPlayer());
    EXPECT_EQ(money(), 1000 + price);
}

TEST_F(SaleAction, CancelKeepsTheUnitThePlayersAndLeavesAnotherActionsLock)
{
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    selling(house);
    frames(4);
    m_hud.m_bars[0]->pressCancel();
    EXPECT_TRUE(house->getPlayer());
    EXPECT_EQ(house->m_locked_by, 0);
    EXPECT_EQ(money(), 1000);
    EXPECT_TRUE(controller().getStartedActions().empty());

    boost::shared_ptr<SellUnitAction> action = selling(house);
    // Stands in for a lock taken by another action. Cancel may clear the lock only while it still
    // holds AT_SELL_UNIT.
    house->m_locked_by = AT_REPAIR;
    action->cancel();
    EXPECT_EQ(house->m_locked_by, AT_REPAIR);
    EXPECT_TRUE(house->getPlayer());

    // The foreign lock is still set, and a locked unit is refused, so it has to go before the next
    // sale.
    house->m_locked_by = 0;
    action = selling(house);
    controller().Stop();
    EXPECT_EQ(house->m_locked_by, 0);
    EXPECT_TRUE(house->getPlayer());
    EXPECT_EQ(house->getSellState(), cUnit::NOT_FOR_SELL);
}

TEST_F(SaleAction, ALockedUnitOrOneThatCannotBeTradedIsNotSold)
{
    cUnitPtr locked = working("Cottage", Vector2(2, 2));
    locked->m_locked_by = AT_UPGRADE;
    cUnitPtr port = working("Tower", Vector2(4, 4));
    for (const cUnitPtr& unit : {locked, port})
    {
        // Cleared for each unit so that errors() counts one refusal, not the sum of both.
        m_log.clear();
        controller().sellUnit(unit, false);
        EXPECT_TRUE(controller().getStartedActions().empty());
        EXPECT_TRUE(unit->getPlayer());
        EXPECT_EQ(errors(), 1u);
    }
    EXPECT_EQ(locked->m_locked_by, AT_UPGRADE);
    EXPECT_EQ(port->m_locked_by, 0);
}
}
