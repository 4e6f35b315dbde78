/*
 * Writes a small set of unit types and settings into a test resource folder and builds a
 * configuration and a level on them. The constructor writes and indexes the data before it creates
 * the two objects. The destructor goes the other way and takes the level down first, while the
 * data and the configuration still exist.
 */
#pragma once
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "support/cResourceTestRoot.h"
#include "ui/utils/uiScavenger.h"
#include <memory>

// The game data the level benchmarks stand on: houses and plots of one cell, every
// category the level asks units about, side effects two cells far, no locks.
inline void writeBenchLevelData(cResourceTestRoot& data)
{
    // One Plant's PowerSupply of 6 equals the needs of two Homes at 2 and two Shops at 1, and its
    // EcoParam of -4 outweighs the 3 of one Grove.
    data.write("Units/Units.xml", "<Units><Unit Name='Money' Category='res'/><Unit Name='Men' Category='res'/>"
                                  "<Unit Name='LotCell' Category='cell' Size='1 1'/>"
                                  "<Unit Name='House' Category='house' Size='1 1'/>"
                                  "<Unit Name='Deck' Category='decking'/><Unit Name='Flowers' Category='decorflat'/>"
                                  "<Unit Name='Tree' Category='decordeep'/><Unit Name='Trash' Category='waste'/>"
                                  "<Unit Name='Litter' Category='dynwaste'/><Unit Name='Oil' Category='dynwaterwaste'/>"
                                  // The level rules' types: rent, power, ecology, people and side effects.
                                  "<Unit Name='Home' Category='house' Rent='true' Power='true' Blackout='2' "
                                  "Ecology='true' Population='true' Size='1 1'><Upgrades><U RentValue='40' "
                                  "PowerConsumption='2' EcoParam='-1' PplValue='4'/></Upgrades></Unit>"
                                  "<Unit Name='Grove' Category='eco_unit' Ecology='true' Size='1 1'><Upgrades>"
                                  "<U EcoParam='3' EcoEffect='0.5' EcoSideEffect='0.05' EcoSellBuyBonus='0.02'/>"
                                  "</Upgrades></Unit>"
                                  "<Unit Name='Shop' Category='commercial' Rent='true' Power='true' Blackout='1' "
                                  "Size='1 1'><Upgrades><U RentValue='20' PowerConsumption='1' PplMax='4' "
                                  "PplBonus='2' PplSideEffect='0.1' RentBonus='0.01'/></Upgrades></Unit>"
                                  "<Unit Name='Plant' Category='industrial' Power='true' Blackout='3' "
                                  "Ecology='true' Size='1 1'><Upgrades><U PowerSupply='6' EcoParam='-4' "
                                  "PowerMult='1.01'/></Upgrades></Unit>"
                                  "</Units>");
    data.write("GameConfig.xml", "<GameConfig eco_effect_distance='2'/>");
    data.write("UnlockTable.xml", "<UnlockTable/>");
    // Comes after the last write, so that the index covers all three files.
    data.index();
}

// A level on that data with cells of 80 x 40 pixels; the benchmark adds its units.
class cBenchLevelBase
{
public:
    cBenchLevelBase()
    {
        writeBenchLevelData(m_data);
        m_config.reset(new cGameConfig());
        m_level.reset(new cGameBase());
        // One step right and one step down add up to (0, 40), straight down the screen by one cell
        // height.
        m_level->m_cell_offset_right = ruk::Vector2(40, 20);
        m_level->m_cell_offset_down = ruk::Vector2(-40, 20);
    }
    ~cBenchLevelBase()
    {
        // The level goes before freeAll, so that whatever it hands to the scavenger while it is
        // destroyed is freed here as well.
        m_level.reset();
        ruk::cScavenger::freeAll();
        // No member holds the units' configuration, so it is deleted through its singleton
        // pointer, after the level that uses it.
        delete cUnitsConfig::getSingletonPtr();
    }

    // Members are destroyed in reverse order: the level is already null by then, and the
    // configuration goes before the data folder.
    cResourceTestRoot m_data;
    std::unique_ptr<cGameConfig> m_config;
    std::unique_ptr<cGameBase> m_level;
};
