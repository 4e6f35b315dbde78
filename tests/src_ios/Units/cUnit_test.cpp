/*
 * Checks the rules a unit keeps on a level: its start values, its footprint, when it works, how
 * holder and held units point at each other, and what destruction takes along. The tests hold
 * units by counted pointers, so a unit stays readable after destroy() while a test still points at
 * it, and goes to cScavenger once the last pointer is dropped. failure() gives back the text of
 * the error a call raises, which the refusal test searches for the unit's id.
 */
#include "../cLevelFixture.h"
#include "support/cNullTooltips.h"
#include <vector>

using namespace ruk;

namespace
{
class Unit : public cLevelFixture
{
};

TEST_F(Unit, ANewUnitHasNoStateAndTheStartValues)
{
    cUnitPtr unit = make("House", Vector2(7, 4), "h1");
    EXPECT_EQ(unit->getId(), "h1");
    EXPECT_EQ(unit->getType(), type("House")->m_type_id) << "a unit reports its type, not a view type";
    EXPECT_EQ(unit->getState(), US_NONE);
    EXPECT_EQ(unit->upgradeLevel(), 0);
    // The start value is -1 because 0 is already a feature level: the refusal test below sets
    // power level 0 and gets an error about power feature 0.
    EXPECT_EQ(unit->m_power_up_level, -1);
    EXPECT_EQ(unit->m_eco_up_level, -1);
    EXPECT_TRUE(unit->isPowerOn());
    EXPECT_FALSE(unit->getPlayer());
    EXPECT_FALSE(unit->isDamaged());
    EXPECT_EQ(unit->getSellState(), cUnit::NOT_FOR_SELL);
    EXPECT_FALSE(unit->getHolder());
    EXPECT_TRUE(unit->getInsideUnits().empty());
    EXPECT_TRUE(unit->isSpecialBuild());
    EXPECT_EQ(unit->getUnit(), unit) << "the view is bound to its unit";
    EXPECT_EQ(unit->m_game_base, m_level.get());
    EXPECT_FALSE(unit->isVisible());
    EXPECT_TRUE(unit->isEnabled());
    EXPECT_EQ(unit->getPosition(), m_level->cellCenterPoint(Vector2(7, 4)));
    EXPECT_EQ(unit->getCellPos(), Vector2(7, 4));
}

TEST_F(Unit, FootprintAndSideEffectArea)
{
    // An odd size spreads evenly around the cell and an even one puts its extra cell on the higher
    // side. At (7, 4), Wide covers columns 7 to 8 and rows 3 to 5, while Big covers columns 6 to 8
    // and the same rows.
    const struct
    {
        const char* type;
        Vector2 first, last;
    } cases[] = {{"House", {7, 4}, {7, 4}}, {"Wide", {7, 3}, {8, 5}}, {"Big", {6, 3}, {8, 5}}};
    for (const auto& c : cases)
    {
        cUnitPtr unit = make(c.type, Vector2(7, 4));
        EXPECT_EQ(unit->getCellMin(), c.first) << c.type;
        EXPECT_EQ(unit->getCellMax(), c.last) << c.type;
        EXPECT_EQ(unit->getSideAreaMin(), c.first - Vector2(2, 2)) << c.type;
        EXPECT_EQ(unit->getSideAreaMax(), c.last + Vector2(2, 2)) << c.type;
    }
    // The same margin of two cells as plain numbers: 7 - 2 and 4 - 2 give (5, 2), 7 + 2 and 4 + 2
    // give (9, 6).
    cUnitPtr small = make("House", Vector2(7, 4));
    EXPECT_EQ(small->getSideAreaMin(), Vector2(5, 2));
    EXPECT_EQ(small->getSideAreaMax(), Vector2(9, 6));
}

TEST_F(Unit, IsMadeOnTheLevelGivenNotOnTheRunningOne)
{
    // This second level has a different grid, so a unit that took its cell from the wrong level
    // would report another cell than (3, 2).
    cGameBase other;
    other.m_cell_offset_right = Vector2(10, 0);
    other.m_cell_offset_down = Vector2(0, 10);
    // The fixture's level stays the running one while it exists.
    ASSERT_EQ(cGameBase::getRunningLevel(), m_level.get());
    cUnitPtr unit = make("House", Vector2(3, 2));
    EXPECT_EQ(unit->getCellPos(), Vector2(3, 2)) << "the cell comes from the unit's own level's grid";
}

TEST_F(Unit, UnknownTypesAndLevelsOutsideTheTypeAreRefusedNamingTheUnit)
{
    EXPECT_NE(failure([&] { cUnit::createUnit(m_level.get(), "x", 999, 0, Vector2::ZERO); }).find("Unit \"x\""),
              std::string::npos);
    cUnitPtr unit = make("House", Vector2(0, 0), "h7");
    // Setting a level beyond the type's upgrades is accepted; the error comes when
    // currentUpgrade() looks the level up.
    unit->setUpgradeLevel(3, US_IDLE, true);
    EXPECT_NE(failure([&] { unit->currentUpgrade(); }).find("Unit \"h7\""), std::string::npos);
    unit->setPowerUpLevel(0);
    EXPECT_NE(failure([&] { unit->currentPowerFeature(); }).find("power feature 0"), std::string::npos);
    EXPECT_NE(failure([&] { unit->loadXML(nullptr); }), "");
}

TEST_F(Unit, WorkingOnlyWhenIdleOwnedPoweredAndWhole)
{
    cUnitPtr unit = make("House", Vector2(0, 0));
    // A new unit is powered and undamaged, so with the owner set the state alone decides in the
    // loop.
    unit->setPlayer(true);
    for (int state = US_NONE; state < US_STATES_COUNT; ++state)
    {
        unit->setState(static_cast<eUnitState>(state), false);
        EXPECT_EQ(unit->isWorking(), state == US_IDLE) << state;
    }
    unit->setState(US_IDLE, false);
    // The state is idle again, so damage is the one thing left that can stop the work.
    unit->m_damaged = true;
    EXPECT_FALSE(unit->isWorking());
}

TEST_F(Unit, InsideUnitsAreListedOnceAndKnowTheirHolder)
{
    cUnitPtr holder = make("Block", Vector2(0, 0));
    cUnitPtr cell = make("LotCell", Vector2(0, 0));
    cUnitPtr stranger = make("LotCell", Vector2(1, 0));
    holder->addInsideUnits(cell);
    holder->addInsideUnits(cell);
    EXPECT_EQ(holder->getInsideUnits().size(), 1u) << "a unit already inside changes nothing";
    EXPECT_EQ(cell->getHolder(), holder);
    // Removing a unit that is not inside leaves the list as it was.
    holder->removeInsideUnit(stranger);
    EXPECT_EQ(holder->getInsideUnits().size(), 1u);
    holder->removeInsideUnit(cell);
    EXPECT_TRUE(holder->getInsideUnits().empty());
    EXPECT_FALSE(cell->getHolder());

    // Clearing has to reset the holder of each unit as well as empty the list, or the units would
    // still name a holder that no longer lists them.
    holder->addInsideUnits(cell);
    holder->addInsideUnits(stranger);
    holder->clearInsideUnits();
    EXPECT_TRUE(holder->getInsideUnits().empty());
    EXPECT_FALSE(cell->getHolder() || stranger->getHolder());
}

// Records which units the tooltips heard of.
class cTooltipLog : public cNullTooltips
{
public:
    cTooltipLog() { install(this); }
    ~cTooltipLog() override { install(nullptr); }
    // Keeps the id and not the pointer, so the log does not hold destroyed units alive.
    void onUnitDestroy(cUnitPtr unit) override { destroyed.push_back(unit->getId()); }
    std::vector<String> destroyed;
};

TEST_F(Unit, DestroyKeepsTheCellsAndDestroysWhatElseItHolds)
{
    cTooltipLog tips;
    // The range from (0, 0) to (1, 1) makes four lots, which the block takes in when it is built.
    loadCells(lots(0, 0, 1, 1));
    cUnitPtr block = build("Block", Vector2(0, 0));
    block->setId("block");
    ASSERT_EQ(block->getInsideUnits().size(), 4u);
    cUnitPtr cell = block->getInsideUnits().front();
    // A state set by hand, so that the check after destroy() can tell a kept state from a reset
    // one.
    cell->setState(US_HIDDEN, true);
    cUnitPtr trash = make("Trash", Vector2(0, 0), "trash");
    block->addInsideUnits(trash);
    // Gives the block a holder of its own, so destroy() has to work both ways: down to what the
    // block holds and up to what holds it.
    cUnitPtr outer = make("Big", Vector2(0, 0), "outer");
    outer->addInsideUnits(block);

    block->destroy();
    EXPECT_TRUE(block->isDestroyed());
    EXPECT_TRUE(trash->isDestroyed()) << "a held unit of another category goes with the building";
    EXPECT_FALSE(cell->isDestroyed());
    EXPECT_FALSE(cell->getHolder());
    EXPECT_EQ(cell->getState(), US_HIDDEN) << "the cell keeps its state";
    EXPECT_TRUE(outer->getInsideUnits().empty()) << "the holder lets go";
    EXPECT_TRUE(m_level->m_units.empty()) << "the level forgets the unit";
    // The order counts: the held unit is reported before the building that held it. The comparison
    // also shows that no lot was reported.
    EXPECT_EQ(tips.destroyed, (std::vector<String>{"trash", "block"}));
}

TEST_F(Unit, DestroyCellOnlyLeavesTheHolder)
{
    cUnitPtr cell = make("LotCell", Vector2(0, 0));
    // Without a holder there is nothing to leave, and the call has to change nothing.
    cell->destroyCell();
    EXPECT_FALSE(cell->isDestroyed());
    cUnitPtr holder = make("House", Vector2(0, 0));
    holder->addInsideUnits(cell);
    cell->destroyCell();
    EXPECT_TRUE(holder->getInsideUnits().empty());
    EXPECT_FALSE(cell->isDestroyed());
}

TEST_F(Unit, TheLastPointerHandsTheUnitToTheEndOfTheFrame)
{
    cUnitPtr unit = make("House", Vector2(0, 0));
    // A plain pointer does not count as an owner, so reset() below drops the last reference while
    // the test can still look at the object. It must not be used after freeAll().
    cView* view = unit.get();
    unit->show();
    unit.reset();
    EXPECT_TRUE(cScavenger::isInGarbage(view)) << "not deleted inside the call that dropped it";
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(view->isEnabled());
    // Counted after the drop but before the freeing, so the difference of one shows that a unit
    // waiting in the garbage is still registered.
    const size_t registered = cZoomObj::s_objects.size();
    cScavenger::freeAll();
    EXPECT_EQ(cZoomObj::s_objects.size(), registered - 1) << "the unit left the zoom registry";
}
}
