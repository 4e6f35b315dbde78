/*
 * Tests the action buttons of the tool panel: which ones a unit is offered, whether the level's
 * bag makes them active, and what pressing or hovering them does. A test prepares the level
 * number, a unit and the bag and then calls start(), which picks the buttons for that unit.
 * Commands are given through a button's callback or the panel's static handlers, and their effects
 * are read from started() and from the fixture's recording tutorial and tooltips. Where several
 * commands follow each other, stopping the controller keeps one out of the next check.
 */
#include "Controllers/ActionItem.h"
#include "core/cProfile.h"
#include "src_ios/UI/Hud/toolPanelFixture.h"
#include <functional>

using namespace ruk;

namespace
{
typedef cToolPanel P;

class ToolPanelActions : public cToolPanelFixture
{
protected:
    // The profile is static state, so a launched level set by one test would otherwise reach the
    // next.
    ~ToolPanelActions() override { cProfile::clearProperties(); }
};

// One row of the offer table: a unit made and set up on a level with a bag; the buttons
// shown and, for each, whether it is active.
struct sOffer
{
    const char* what;
    const char* type;
    Int level;
    // Runs before bag is called, so a price may depend on the state set here, such as the discount
    // of a unit on offer.
    std::function<void(cUnit&)> setup;
    // The bag from the unit; a price from the unit's own numbers.
    std::function<std::pair<Int, Int>(const cUnitPtr&)> bag;
    // Buttons in any order, since the test sorts them before comparing. Empty means that the unit
    // gets no button.
    std::vector<std::pair<int, bool>> expected;
};

auto none = [](cUnit&) {};
// Sell state 0 is bought at the full price, 1 at the discount, and NOT_FOR_SELL offers no
// purchase.
auto enemy = [](Int sell_state) { return [sell_state](cUnit& u) { u.setPlayer(false), u.setSellState(sell_state); }; };
// With hdwd set, a damaged house in level 2 keeps its repair button and loses the one for
// destruction.
auto damaged = [](bool hdwd) { return [hdwd](cUnit& u) { u.setDamaged(true), u.setHdwd(hdwd); }; };
auto fixed = [](Int money, Int men) { return [money, men](const cUnitPtr&) { return std::make_pair(money, men); }; };

// A bag of the counts that are not 0, as the panel builds its bags.
const auto bagOf = cGameResources::price;

TEST_F(ToolPanelActions, TheUnitOffersExactlyTheActionsItsStateAllowsEachActiveWhenTheLevelCanPay)
{
    // The argument is how many coins the bag falls short: 0 puts it exactly at the price, 1 just
    // under it. The unit is priced when its row runs, not when the table is built.
    const auto buy = [](Int less)
    { return [less](const cUnitPtr& u) { return std::make_pair(P::buyPrice(u) - less, 0); }; };
    const auto destroy = [](Int less)
    { return [less](const cUnitPtr& u) { return std::make_pair(u->destroyInMoney() - less, u->destroyMenValue()); }; };
    const auto repair = [](const cUnitPtr& u) { return std::make_pair(u->repairMoneyValue(), u->repairMenValue()); };
    // Some rows pair a bag at the price with one a coin short, to pin the edge where a button
    // turns active. A bag of 9999 coins and 99 men takes cost out of the question and leaves the
    // unit's state and the level to decide. The 25 coins of the undamaged house in level 1 pay for
    // ECO_UP_1 but not for POWER_UP_2, so both outcomes appear on one panel.
    const std::vector<sOffer> table = {
        {"locked", "Villa", 3, [](cUnit& u) { u.m_locked_by = AT_REPAIR; }, fixed(9999, 99), {}},
        {"enemy below its price", "Villa", 3, enemy(0), buy(1), {{P::BUY_ENEMY_UNIT, false}}},
        {"enemy at its price", "Villa", 3, enemy(0), buy(0), {{P::BUY_ENEMY_UNIT, true}}},
        {"enemy on offer at the discount", "Villa", 3, enemy(1), buy(0), {{P::BUY_ENEMY_UNIT, true}}},
        {"enemy on offer below the discount", "Villa", 3, enemy(1), buy(1), {{P::BUY_ENEMY_UNIT, false}}},
        {"enemy not for sale", "Villa", 3, enemy(cUnit::NOT_FOR_SELL), fixed(9999, 99), {}},
        {"waste at its price", "Heap", 1, none, destroy(0), {{P::DESTROY_UNIT, true}}},
        {"waste a coin short", "Heap", 1, none, destroy(1), {{P::DESTROY_UNIT, false}}},
        {"disaster in level 2", "Flood", 2, none, fixed(9999, 99), {{P::DESTROY_UNIT, true}}},
        {"sand platform", "PlatformSand", 1, none, fixed(9999, 99), {{P::DESTROY_PLATFORM, true}}},
        {"damaged house in level 1", "Villa", 1, damaged(false), repair, {{P::REPAIR_UNIT, true}}},
        {"damaged house in level 2",
         "Villa",
         2,
         damaged(false),
         fixed(9999, 99),
         {{P::REPAIR_UNIT, true}, {P::DESTROY_UNIT, true}}},
        {"damaged house held by its level", "Villa", 2, damaged(true), fixed(9999, 99), {{P::REPAIR_UNIT, true}}},
        {"damaged house in level 3",
         "Villa",
         3,
         damaged(false),
         fixed(9999, 99),
         {{P::REPAIR_UNIT, true}, {P::DESTROY_UNIT, true}}},
        {"house in level 1",
         "Villa",
         1,
         [](cUnit& u) { u.setPowerUpLevel(0); },
         fixed(25, 99),
         {{P::ECO_UP_1, true}, {P::POWER_UP_2, false}}},
        {"house with three power levels",
         "Villa",
         2,
         [](cUnit& u) { u.setPowerUpLevel(2), u.setEcoUpLevel(0); },
         fixed(9999, 99),
         {{P::DESTROY_UNIT, true}}},
        {"house with its last power level in plan 5",
         "Villa",
         2,
         [](cUnit& u) { u.setPowerUpLevel(1); },
         fixed(9999, 99),
         {{P::ECO_UP_1, true}, {P::DESTROY_UNIT, true}}},
        {"house in level 3",
         "Villa",
         3,
         [](cUnit& u) { u.setEcoUpLevel(0); },
         fixed(9999, 99),
         {{P::POWER_UP_1, true}, {P::SELL_SLOW, true}, {P::DESTROY_UNIT, true}}},
        {"building that cannot be traded in level 3", "Block", 3, none, fixed(9999, 99), {{P::DESTROY_UNIT, true}}},
    };
    // Below 5 the feature of plan 5 stays hidden, which is why the house with power level 1 is
    // expected to have no POWER_UP_3.
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 4);
    Int x = 0;
    for (const sOffer& row : table)
    {
        SCOPED_TRACE(row.what);
        m_level->m_level = row.level;
        const cUnitPtr u = unit(row.type, Vector2(Float(x), 0));
        x += 2;
        row.setup(*u);
        // The order matters: setup can change the price, the bag is made from that price, and
        // start() judges the buttons against the bag.
        const std::pair<Int, Int> bag = row.bag(u);
        setBag(bag.first, bag.second);
        m_panel->start(u.get());
        ASSERT_EQ(m_panel->getUnitView(), u.get());
        std::vector<int> expected_shown;
        for (const auto& entry : row.expected)
            expected_shown.push_back(entry.first);
        std::sort(expected_shown.begin(), expected_shown.end());
        EXPECT_EQ(shown(), expected_shown);
        for (const auto& entry : row.expected)
            EXPECT_EQ(button(P::ACTION_TYPES(entry.first))->isActive(), entry.second) << "button " << entry.first;
        // A second count right after start() must give the same number, so updateActions() has to
        // count afresh instead of adding up.
        EXPECT_EQ(m_panel->updateActions(), Int(row.expected.size())) << "each button counts once";
        m_panel->stop();
    }
}

TEST_F(ToolPanelActions, AFeatureOfALaterPlanShowsOnceThePlayerHasLaunchedItsLevel)
{
    m_level->m_level = 1;
    const cUnitPtr villa = unit("Villa", Vector2(3, 3));
    // Power level 1 leaves POWER_UP_3 next, and eco level 0 removes ECO_UP_1, so the later plan's
    // feature is the only candidate.
    villa->setPowerUpLevel(1);
    villa->setEcoUpLevel(0);
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 4);
    m_panel->start(villa.get());
    EXPECT_TRUE(shown().empty());
    m_panel->stop();
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 5);
    m_panel->start(villa.get());
    EXPECT_EQ(shown(), std::vector<int>{P::POWER_UP_3});
    // Feature levels count from 0, so POWER_UP_3 carries 2, one above the level the villa has.
    EXPECT_EQ(button(P::POWER_UP_3)->m_userData, 2u) << "the button knows the level it offers";
}

TEST_F(ToolPanelActions, EachCommandReachesTheGameControllerAndClosesThePanel)
{
    struct sCommand
    {
        P::ACTION_TYPES button;
        std::function<void(cUnit&)> setup;
        Int kind;
    };
    m_level->m_level = 3;
    setBag(9999, 99);
    const std::vector<sCommand> commands = {{P::REPAIR_UNIT, damaged(false), AT_REPAIR},
                                            {P::SELL_SLOW, none, AT_SELL_UNIT},
                                            {P::DESTROY_UNIT, none, AT_DESTROY},
                                            {P::ECO_UP_1, none, AT_GIVE_FEATURE},
                                            {P::POWER_UP_1, none, AT_GIVE_FEATURE}};
    Int x = 0;
    for (const sCommand& command : commands)
    {
        SCOPED_TRACE(command.button);
        const cUnitPtr u = unit("Villa", Vector2(Float(x), 5));
        x += 2;
        command.setup(*u);
        m_panel->start(u.get());
        cUIButton* btn = button(command.button);
        ASSERT_TRUE(btn->m_visible);
        // The paused press comes first: it must leave the panel open on its unit, or the second
        // press would have nothing to act on.
        m_level->m_active = false;
        btn->getOnUnclick()(btn);
        EXPECT_TRUE(m_panel->isShown()) << "a paused level takes no command";
        EXPECT_TRUE(started().empty());
        m_level->m_active = true;
        btn->getOnUnclick()(btn);
        EXPECT_EQ(started(), std::vector<Int>{command.kind});
        EXPECT_FALSE(m_panel->isShown());
        EXPECT_EQ(m_panel->getUnitView(), nullptr);
        EXPECT_FALSE(u->isSelected());
        m_level->m_controller.Stop();
    }
}

TEST_F(ToolPanelActions, BuyingMakesTheUnitThePlayersAtOnceAndStartsTheLevel)
{
    m_level->m_level = 3;
    const cUnitPtr u = unit("Villa", Vector2(2, 2), false);
    u->setSellState(0);
    const Int price = P::buyPrice(u);
    // Ten coins over the price, so the money left shows that exactly the price was taken.
    setBag(price + 10, 0);
    m_panel->start(u.get());
    button(P::BUY_ENEMY_UNIT)->getOnUnclick()(button(P::BUY_ENEMY_UNIT));
    EXPECT_TRUE(u->getPlayer());
    EXPECT_EQ(m_level->getMoney(), 10);
    EXPECT_FALSE(m_panel->isShown());

    // The purchase made the unit the player's, so it is handed back before the price of an offer
    // is read. Half of the full price is cut, not rounded: 101 would give 50.5 and then 50.
    u->setPlayer(false);
    u->setSellState(2);
    EXPECT_EQ(P::buyPrice(u), Int(0.5f * Float(u->sellSlowPrice(false, true)))) << "discount_k, truncated";
}

TEST_F(ToolPanelActions, APressOnAnInactiveButtonRunsTheWorkersCheckAndNoCommand)
{
    m_level->m_level = 1;
    const cUnitPtr u = unit("Villa", Vector2(2, 2));
    u->setDamaged(true);
    setBag(0, 0);
    m_panel->start(u.get());
    cUIButton* repair = button(P::REPAIR_UNIT);
    ASSERT_FALSE(repair->isActive());
    // Uses the button's own press and release instead of calling the unclick callback directly, so
    // that its inactive state takes part in what happens.
    repair->clicked();
    repair->unclicked();
    EXPECT_EQ(m_level->workersChecks, 1);
    EXPECT_TRUE(started().empty());
    EXPECT_TRUE(m_panel->isShown());
}

TEST_F(ToolPanelActions, CommandsCompleteTheirTipsAndThePlatformTipOnlyWhenShown)
{
    m_level->m_level = 2;
    setBag(9999, 99);
    const cUnitPtr villa = unit("Villa", Vector2(2, 2));
    m_panel->start(villa.get());
    P::onGiveEcoFeature(button(P::ECO_UP_1));
    EXPECT_TRUE(m_tutorial.done.count(TIP_ECO_FEATURE)) << "done though it was never shown";

    const cUnitPtr platform = unit("PlatformSand", Vector2(6, 6));
    m_panel->start(platform.get());
    // Destroying a platform completes the general destroy tip, but the platform's own tip only if
    // it was on screen; the steps below repeat the command with that tip shown.
    P::onDestroy(button(P::DESTROY_PLATFORM));
    EXPECT_TRUE(m_tutorial.done.count(TIP_DESTROY));
    EXPECT_FALSE(m_tutorial.done.count(TIP_DESTROY_PLATFORM));

    m_level->m_level = 1;
    platform->setId("Platform_tutor");
    // Drops the demolition started above before the panel opens on the same platform again.
    m_level->m_controller.Stop();
    m_tutorial.willShow = {TIP_DESTROY_PLATFORM};
    m_panel->start(platform.get());
    EXPECT_EQ(m_tutorial.shown, TIP_DESTROY_PLATFORM);
    EXPECT_EQ(m_tutorial.pointed, button(P::DESTROY_PLATFORM));
    EXPECT_TRUE(isViewClickable(button(P::DESTROY_PLATFORM)));
    EXPECT_FALSE(isViewClickable(button(P::REPAIR_UNIT))) << "only the tip's button and the menu take clicks";
    EXPECT_FALSE(isUnitClickable(villa));
    P::onDestroy(button(P::DESTROY_PLATFORM));
    EXPECT_TRUE(m_tutorial.done.count(TIP_DESTROY_PLATFORM));
    EXPECT_FALSE(m_panel->isShown());
}

// The level that teaches selling asks for people: its tip shows the sell button and ends
// with its own OK, and the panel stays open while it shows.
TEST_F(ToolPanelActions, TheSellTipShowsTheButtonWithoutAskingForASaleAndKeepsThePanelOpen)
{
    m_level->m_level = 3;
    m_tutorial.willShow = {TIP_SELL};
    const cUnitPtr villa = unit("Villa", Vector2(2, 2));
    m_panel->start(villa.get());
    ASSERT_EQ(m_tutorial.shown, TIP_SELL);
    EXPECT_EQ(m_tutorial.pointed, button(P::SELL_SLOW));
    EXPECT_EQ(m_tutorial.shown_type, TIP_TYPE_OK) << "a tip without OK ends only with the sale";
    m_panel->stop();
    EXPECT_TRUE(m_panel->isShown());
    EXPECT_TRUE(villa->isSelected());
    m_tutorial.stopCurrentTip();
    m_panel->stop();
    EXPECT_FALSE(m_panel->isShown());
}

TEST_F(ToolPanelActions, HoverTipsShowWhatEachActionCostsAndYields)
{
    struct sTip
    {
        const char* type;
        std::function<void(cUnit&)> setup;
        P::ACTION_TYPES button;
        // The action the tooltip is asked for. It differs from the button in one row:
        // DESTROY_PLATFORM shows the tip of DESTROY_UNIT.
        Int action;
        // First the bag the action takes, second the bag it gives back; an empty bag means nothing
        // on that side.
        std::function<std::pair<cGameResources, cGameResources>(const cUnit&)> bags;
    };
    // The destroy rows differ in which way the money goes: the villa takes men and returns money,
    // while the heap and the platform take money and men and return nothing.
    const std::vector<sTip> tips = {
        {"Villa", enemy(0), P::BUY_ENEMY_UNIT, P::BUY_ENEMY_UNIT,
         [](const cUnit& u) { return std::make_pair(bagOf(u.sellSlowPrice(false, true), 0), cGameResources()); }},
        {"Villa", damaged(false), P::REPAIR_UNIT, P::REPAIR_UNIT,
         [](const cUnit& u)
         { return std::make_pair(bagOf(u.repairMoneyValue(), u.repairMenValue()), cGameResources()); }},
        {"Villa", none, P::SELL_SLOW, P::SELL_SLOW,
         [](const cUnit& u) { return std::make_pair(cGameResources(), bagOf(u.sellSlowPrice(true, true), 0)); }},
        {"Villa", none, P::DESTROY_UNIT, P::DESTROY_UNIT,
         [](const cUnit& u) { return std::make_pair(bagOf(0, u.destroyMenValue()), bagOf(u.destroyOutMoney(), 0)); }},
        {"Heap", none, P::DESTROY_UNIT, P::DESTROY_UNIT,
         [](const cUnit& u)
         { return std::make_pair(bagOf(u.destroyInMoney(), u.destroyMenValue()), cGameResources()); }},
        {"PlatformSand", none, P::DESTROY_PLATFORM, P::DESTROY_UNIT,
         [](const cUnit& u)
         { return std::make_pair(bagOf(u.destroyInMoney(), u.destroyMenValue()), cGameResources()); }},
    };
    m_level->m_level = 3;
    Int x = 0;
    for (const sTip& tip : tips)
    {
        SCOPED_TRACE(tip.type + std::string(" ") + std::to_string(tip.button));
        const cUnitPtr u = unit(tip.type, Vector2(Float(x), 8));
        x += 3;
        tip.setup(*u);
        m_panel->start(u.get());
        cUIButton* btn = button(tip.button);
        btn->getOnHover()(btn);
        EXPECT_EQ(m_tooltips.view, u.get());
        EXPECT_EQ(m_tooltips.action, tip.action);
        EXPECT_EQ(m_tooltips.at, btn->getPosition());
        const auto bags = tip.bags(*u);
        EXPECT_EQ(m_tooltips.inBag.getItems(), bags.first.getItems());
        EXPECT_EQ(m_tooltips.outBag.getItems(), bags.second.getItems());
        btn->getOnUnhover()(btn);
        m_panel->stop();
    }
    EXPECT_EQ(m_tooltips.unhovered, Int(tips.size()));

    const cUnitPtr villa = unit("Villa", Vector2(10, 10));
    m_panel->start(villa.get());
    button(P::POWER_UP_1)->getOnHover()(button(P::POWER_UP_1));
    EXPECT_EQ(m_tooltips.feature, 0);
    EXPECT_TRUE(m_tooltips.power);
}
} // namespace

namespace
{
TEST_F(ToolPanelActions, TheRepairTipWaitsForAnOpenedPanelWithAnActiveRepairButton)
{
    m_level->m_level = 4;
    m_tutorial.willShow = {TIP_REPAIR};
    const cUnitPtr house = unit("Villa", Vector2(4, 4));
    house->setDamaged(true);
    // Raises the request by hand; process() then keeps it until the tip can be shown, here across
    // two calls that show nothing.
    m_panel->m_repair_tip_wanted = true;
    m_panel->process();
    EXPECT_EQ(m_tutorial.shown, -1) << "not before the panel opened";

    setBag(0, 0);
    m_panel->start(house.get());
    m_panel->process();
    EXPECT_EQ(m_tutorial.shown, -1) << "not while the repair cannot be paid";

    setBag(9999, 99);
    // Judges the repair button again with the full bag; start() had found the repair unaffordable.
    m_panel->updateActions();
    m_panel->process();
    EXPECT_EQ(m_tutorial.shown, TIP_REPAIR);
    EXPECT_EQ(m_tutorial.pointed, button(P::REPAIR_UNIT));
    EXPECT_FALSE(m_panel->m_repair_tip_wanted);
    P::onRepair(button(P::REPAIR_UNIT));
    EXPECT_TRUE(m_tutorial.done.count(TIP_REPAIR));
    EXPECT_FALSE(m_panel->isShown());
}

TEST_F(ToolPanelActions, OpeningInLevel2TriesTheEcoTipFirst)
{
    m_level->m_level = 2;
    const cUnitPtr house = unit("Villa", Vector2(4, 4));
    m_panel->start(house.get());
    // willShow is empty, so the tip is not shown, but the request for it is still recorded.
    EXPECT_EQ(m_tutorial.asked, std::vector<Int>{TIP_ECO_FEATURE});
    m_panel->stop();
    m_tutorial.asked.clear();
    m_level->m_level = 3;
    house->setId("OldHouseSmall_tutor");
    m_tutorial.willShow = {TIP_DESTROY};
    m_panel->start(house.get());
    // TIP_SELL is not in willShow, so the panel goes on to TIP_DESTROY; the record shows the order
    // in which they were tried.
    EXPECT_EQ(m_tutorial.asked, (std::vector<Int>{TIP_SELL, TIP_DESTROY}));
    EXPECT_EQ(m_tutorial.pointed, button(P::DESTROY_UNIT));
}
} // namespace
