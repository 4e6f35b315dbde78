/*
 * Loads the shipped unit types with their view files and checks that the states named for each
 * upgrade level really exist. The configuration and view files are copied into the test's data
 * first, then a level is made and one unit of each type is created in it. Every unit is taken
 * through its upgrade levels and the states filled in for them. The states a type must have depend
 * on its category, damage and number of upgrades.
 */
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "Level/cGameBase.h"
#include "../cGameDataFixture.h"
#include "ui/utils/uiScavenger.h"
#include "support/shippedData.h"
#include <memory>
#include <regex>

using namespace ruk;

namespace
{
// The shipped unit types with their view files; the pictures are left out (no renderer
// here): the window tests draw them.
class ShippedUnitViews : public cGameDataFixture
{
protected:
    ~ShippedUnitViews() override
    {
        // The level goes first, while the scavenger can still take what its destruction discards;
        // freeAll then clears that too.
        m_level.reset();
        cScavenger::freeAll();
    }
    std::unique_ptr<cGameBase> m_level;
};

// The types that the traffic draws itself, and the resources, have no view file.
bool hasViewFile(const cUnitsConfig& units, const cUnitTypePtr& type)
{
    for (const char* category : {CATEGORY_RES, CATEGORY_VEHICLE, CATEGORY_PEDS})
        if (units.isCategoryOf(type->m_category_id, category))
            return false;
    return true;
}

TEST_F(ShippedUnitViews, EveryTypeLoadsItsViewFileAndEachRowNamesLoadedStates)
{
    for (const char* name : {"GameConfig.xml", "UnlockTable.xml", "Units/Units.xml"})
        write(name, shippedData(name));
    index();
    new cGameConfig();
    cUnitsConfig& units = *new cUnitsConfig();
    std::vector<cUnitTypePtr> types;
    // Type ids run from 0 without gaps as far as this loop is concerned: the first id without a
    // type ends it.
    for (UnitTypeId id = 0; units.getUnitType(id); ++id)
        if (hasViewFile(units, units.getUnitType(id)))
        {
            types.push_back(units.getUnitType(id));
            const std::string view = "Units/" + types.back()->m_name + ".xml";
            const std::string text = shippedData(view);
            ASSERT_FALSE(text.empty()) << view;
            // Cuts the Picture attributes together with the space before them and leaves the rest
            // of the element as shipped.
            write(view, std::regex_replace(text, std::regex(" Picture=\"[^\"]*\""), ""));
        }
    m_level.reset(new cGameBase());
    // One step right and one step down on a slanted grid, whose cells are 64 wide and 32 high.
    m_level->m_cell_offset_right = Vector2(32, 16);
    m_level->m_cell_offset_down = Vector2(-32, 16);
    // Guards against an empty or shortened list, with which the loop below would pass without
    // checking much.
    ASSERT_GT(types.size(), 20u);

    for (const cUnitTypePtr& type : types)
    {
        SCOPED_TRACE(type->m_name);
        cUnitPtr unit = cUnit::createUnit(m_level.get(), "u", type->m_type_id, 0, Vector2(300, 200));
        const bool cell = units.isCategoryOf(type->m_category_id, CATEGORY_CELL);
        // A type without upgrades still has one level, so its table has a single row.
        const size_t levels = std::max<size_t>(1, type->m_upgrades.size());
        ASSERT_EQ(unit->m_up_table.size(), levels) << "one matrix row per upgrade level";
        for (size_t level = 0; level < levels; ++level)
        {
            const auto& row = unit->m_up_table[level];
            unit->setUpgradeLevel(Int(level), US_IDLE, true);
            // Collects the states this level cannot do without; idle is needed by every type.
            std::vector<Int> needed = {US_IDLE};
            // Cells are exempt from the building and destroying states.
            if (!cell)
                needed.insert(needed.end(), {US_BUILD, US_DESTROY});
            if (type->m_damage > 0)
                needed.push_back(US_DAMAGED);
            // The last level has nothing to upgrade to. With three levels, rows 0 and 1 need the
            // upgrade state and row 2 does not.
            if (level + 1 < levels)
                needed.push_back(US_UPGRADE);
            for (Int state : needed)
                EXPECT_FALSE(row[state].empty()) << "level " << level << " " << UNIT_STATE_NAMES[state];
            // Goes through every state, not just the needed ones, so an optional name in the table
            // must also lead to a loaded state.
            for (Int state = US_IDLE; state < US_STATES_COUNT; ++state)
            {
                // An empty name means the type does not have this state at this level; the needed
                // ones were checked above.
                if (row[state].empty())
                    continue;
                ASSERT_TRUE(unit->findState(state)) << "level " << level << " " << row[state];
                unit->setState(static_cast<eUnitState>(state), true);
                EXPECT_TRUE(unit->isVisible() && unit->getCurrentState()->isVisible()) << row[state];
            }
        }
        // The loop leaves the unit at its last level and in its last filled state, so both are set
        // back before the click test.
        unit->setUpgradeLevel(0, US_IDLE, true);
        unit->setState(US_IDLE, true);
        // Cells and flat decorations are not required to have a click target.
        if (!cell && !units.isCategoryOf(type->m_category_id, CATEGORY_DECORFLAT))
        {
            EXPECT_TRUE(unit->pointInRect(unit->getCurrentState()->getPosition() + Vector2(0, -8), false))
                << "the idle state has a click target over the unit";
        }
    }
    // Catches problems that loading or switching states reports as a warning without failing a
    // check above.
    EXPECT_EQ(warnings(), 0u);
}
} // namespace
