/*
 * Checks the repeating rent cycle of a unit: time runs up, the rent is held under an icon for a
 * while, and then it is collected and the next cycle begins. Each test starts a cycle with
 * cycleOf(), moves time on and reads money, unit status and the fake bar. The remaining tests
 * cover what holds the cycle back, such as damage, a lock or missing rent, and what ends it, a
 * unit that is sold or gone. A cycle takes 5 s and the wait after it 3 s, and several checks stand
 * one frame before or after these points.
 */
#include "Controllers/RentActionItem.h"
#include "cUnitActionFixture.h"

using namespace ruk;

namespace
{
class RentCycle : public cUnitActionFixture
{
protected:
    // A working cottage of the player with its rent cycle.
    boost::shared_ptr<RentActionItem> cycleOf(const cUnitPtr& unit)
    {
        // The unit itself keeps the cycle, so it is fetched from there and not from the
        // controller's registry.
        controller().produceRent(unit);
        return boost::dynamic_pointer_cast<RentActionItem>(unit->getRentAction());
    }
    // The newest bar. A bar must already have been made, because back() on an empty list is
    // undefined.
    cFakeBar& bar() { return *m_hud.m_bars.back(); }
};

TEST_F(RentCycle, ACycleHoldsItsRentUnderTheIconAndCollectsItAfterTheWait)
{
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    boost::shared_ptr<RentActionItem> cycle = cycleOf(house);
    ASSERT_TRUE(cycle);
    EXPECT_EQ(level().m_run_calls, 0) << "a rent cycle is no player command";
    EXPECT_EQ(bar().m_icon, 11);
    EXPECT_FALSE(bar().m_text_shown);
    EXPECT_TRUE(bar().m_icon_shown);

    // One frame before the end of the cycle the text already shows the coming rent.
    seconds(5 - FRAME);
    EXPECT_EQ(bar().m_text, UTFString("+100"));
    EXPECT_FALSE(bar().m_visible) << "the bar shows only while the unit is selected";
    // This frame only brings the time left to 0. The unit's status changes on the one after it.
    frame();
    EXPECT_FLOAT_EQ(cycle->getTimeLeft(), 0);
    frame();
    EXPECT_EQ(house->getStatus(), STATUS_RENT);
    EXPECT_EQ(cycle->getAmount(), 100);
    // The frame that puts up the rent icon also counts as the first of the 3 s wait.
    EXPECT_FLOAT_EQ(cycle->getCountdown(), 3 - FRAME);
    EXPECT_EQ(money(), 1000);
    EXPECT_FLOAT_EQ(cycle->getTimeLeft(), 0) << "never negative";

    // With 3 - FRAME left, this leaves exactly one frame on the countdown, and the next frame
    // collects.
    seconds(3 - 2 * FRAME);
    EXPECT_EQ(money(), 1000);
    frame();
    EXPECT_EQ(money(), 1100);
    EXPECT_EQ(house->getStatus(), STATUS_NONE);
    EXPECT_FLOAT_EQ(cycle->getElapsed(), 0) << "the next cycle starts at once";
    EXPECT_EQ(cycle->getAmount(), 0);
    EXPECT_EQ(played(), std::vector<String>{"rent_cycle.ogg"});
    EXPECT_EQ(controller().getStartedActions().size(), 1u);
}

TEST_F(RentCycle, ASelectedUnitCollectsAtOnceAndWithoutAWaitTheRentWaitsForThePlayer)
{
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    house->setSelected(true);
    boost::shared_ptr<RentActionItem> cycle = cycleOf(house);
    seconds(1);
    EXPECT_TRUE(bar().m_visible);
    // Together 5 s and one frame, the very frame on which an unselected unit would only begin its
    // wait.
    seconds(4 + FRAME);
    EXPECT_EQ(money(), 1100);

    // A wait of 0 turns automatic collecting off instead of making it immediate.
    config().auto_rent_time = 0;
    house->setSelected(false);
    // One full cycle and then a minute, after which the rent must still be held.
    seconds(5 + 60);
    EXPECT_EQ(money(), 1100);
    EXPECT_EQ(house->getStatus(), STATUS_RENT);
    house->giveRent();
    EXPECT_EQ(money(), 1200);
}

TEST_F(RentCycle, AUnitThatDoesNotWorkOrIsLockedKeepsItsElapsedTime)
{
    // Each entry can put its obstacle on and take it away again, so that one loop tests both the
    // halt and the way back.
    const std::vector<std::pair<const char*, std::function<void(cUnit&, bool)>>> cases = {
        {"damaged", [](cUnit& u, bool on) { u.setDamaged(on); }},
        {"unpowered", [](cUnit& u, bool on) { u.setPowerOn(!on); }},
        {"locked", [](cUnit& u, bool on) { u.m_locked_by = on ? AT_UPGRADE : 0; }},
        {"not idle", [](cUnit& u, bool on) { u.setState(on ? US_UPGRADE : US_IDLE, true); }}};
    for (const auto& c : cases)
    {
        cUnitPtr house = working("Cottage", Vector2(2, 2));
        boost::shared_ptr<RentActionItem> cycle = cycleOf(house);
        seconds(1);
        c.second(*house, true);
        seconds(2);
        // The two blocked seconds are not counted: the time stays at 1 and later goes on from
        // there instead of starting over.
        EXPECT_FLOAT_EQ(cycle->getElapsed(), 1) << c.first;
        EXPECT_FALSE(bar().m_visible) << c.first;
        c.second(*house, false);
        frame();
        EXPECT_FLOAT_EQ(cycle->getElapsed(), 1 + FRAME) << c.first;
        // The cycle is stopped before its unit is removed, and the next pass then finds an empty
        // registry and a free cell.
        controller().Stop();
        house->destroy();
    }
}

TEST_F(RentCycle, AHouseWithoutRentWaitsUnderTheNoMoneyIconAndGoesOnWhenItsRentComesBack)
{
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    // Brings the rent down so far that there is nothing to collect.
    house->setEcoSideRent(-1);
    boost::shared_ptr<RentActionItem> cycle = cycleOf(house);
    // Twice the length of a cycle, so a clock that still ran would have shown itself.
    seconds(10);
    EXPECT_FLOAT_EQ(cycle->getElapsed(), 0);
    EXPECT_EQ(house->getStatus(), STATUS_NO_MONEY);
    EXPECT_FALSE(bar().m_visible);

    house->setEcoSideRent(0);
    frame();
    EXPECT_EQ(house->getStatus(), STATUS_NONE);
    EXPECT_FLOAT_EQ(cycle->getElapsed(), FRAME);
}

TEST_F(RentCycle, LargeAmountsAreWrittenShort)
{
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    boost::shared_ptr<RentActionItem> cycle = cycleOf(house);
    // 1000 is still written in full, while 1235 is cut to one decimal of a thousand.
    const std::vector<std::pair<Int, const char*>> cases = {{1000, "+1000"}, {1235, "+1.2k"}, {5, "+5"}};
    for (const auto& c : cases)
    {
        // Changed on the type while the cycle runs: the text follows on the next frame, so the
        // amount is not fixed when the cycle starts.
        type("Cottage")->m_upgrades[0]->m_rent_value = c.first;
        frame();
        EXPECT_EQ(bar().m_text, UTFString(c.second)) << c.first;
    }
}

TEST_F(RentCycle, ASoldUnitsCycleEndsAndAGoneUnitsCycleFinishes)
{
    cUnitPtr house = working("Cottage", Vector2(2, 2));
    boost::shared_ptr<RentActionItem> cycle = cycleOf(house);
    seconds(5 + FRAME);
    ASSERT_EQ(house->getStatus(), STATUS_RENT);
    // The unit is sold while its rent of 100 is waiting. That rent is lost, as the balance of 1000
    // below shows.
    house->setPlayer(false);
    frame();
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_TRUE(cycle->isCancelled());
    EXPECT_EQ(house->getStatus(), STATUS_NONE);
    EXPECT_FALSE(house->getRentAction());
    EXPECT_EQ(money(), 1000);
    // Ending by a sale is a cancel and is not counted as finished, unlike the end of the gone unit
    // below.
    EXPECT_EQ(level().m_finished, 0);

    house->setPlayer(true);
    cycle = cycleOf(house);
    ASSERT_TRUE(cycle);
    // Asking a second time while a cycle lives must not register another.
    controller().produceRent(house);
    EXPECT_EQ(controller().getStartedActions().size(), 1u) << "one live cycle per unit";
    house->destroy();
    // Drops the test's own reference as well, since holding it would keep the unit alive after
    // destroy().
    house.reset();
    frame();
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(level().m_finished, 1);
}
}
