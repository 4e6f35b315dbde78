#include "GameStatics.h"
#include "cGameDataFixture.h"
#include <fstream>
#include <sstream>

using namespace ruk;

namespace
{
class ShippedGameData : public cGameDataFixture
{
protected:
    void ship(const std::string& name)
    {
        std::ifstream file(std::string(RUK_TEST_SOURCE_DIR) + "/data/game/" + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        std::stringstream text;
        text << file.rdbuf();
        write(name, text.str());
    }
};

TEST_F(ShippedGameData, LoadsWithoutAWarning)
{
    for (const char* name : {"GameConfig.xml", "UnlockTable.xml", "Units/Units.xml"})
        ship(name);
    index();
    cGameConfig& config = *new cGameConfig();
    cUnitsConfig& units = *new cUnitsConfig();
    EXPECT_EQ(warnings(), 0u);

    // Every level has its times and coins; the eco and power feature levels have prices.
    EXPECT_EQ(config.m_lvl_timings.size(), size_t(config.levels_number));
    EXPECT_EQ(config.m_lvl_mcoins.size(), size_t(config.levels_number));
    for (Int lvl = 1; lvl <= config.levels_number; ++lvl)
        EXPECT_LT(config.goldTime(lvl), config.silverTime(lvl)) << lvl;
    EXPECT_FALSE(config.m_buy_men_table.empty());
    EXPECT_GT(config.max_money_value, 0);
    EXPECT_GT(config.max_workers_value, 0);

    // Every category the game asks for exists, the resources come first.
    for (const char* category : UNIT_CATEGORIES)
    {
        tIntToUnitTypeMap types;
        units.getUnitTypesByCategory(types, category);
        EXPECT_FALSE(types.empty()) << category;
    }
    EXPECT_EQ(units.unitIntType("Money"), 0);
    EXPECT_EQ(units.unitIntType("Men"), 1);

    for (UnitTypeId id = 0; units.getUnitType(id); ++id)
    {
        cUnitTypePtr unit = units.getUnitType(id);
        SCOPED_TRACE(unit->m_name);
        const size_t features = std::max(unit->m_eco_features.size(), unit->m_power_features.size());
        ASSERT_LE(features, config.m_eco_upgrades_k.size());
        for (size_t lvl = 0; lvl < features; ++lvl)
        {
            EXPECT_GT(unit->ecoUpPriceInMoney(Int(lvl)), 0);
            EXPECT_GT(unit->getPriceInMen(Int(lvl)), 0);
        }
        if (units.isCategoryOf(unit->m_category_id, CATEGORY_HOUSE))
        {
            EXPECT_TRUE(unit->m_rent && unit->m_population);
            EXPECT_GT(unit->getRent(0, -1, 0), 0);
        }
        if (unit->m_rent || units.isCategoryOf(unit->m_category_id, CATEGORY_ECO_UNIT))
        {
            EXPECT_GT(unit->getBuildMoney(), 0);
        }
        if (units.isCategoryOf(unit->m_category_id, CATEGORY_VEHICLE) ||
            units.isCategoryOf(unit->m_category_id, CATEGORY_PEDS))
        {
            EXPECT_GT(unit->m_upgrades[0]->m_move_speed, 0);
            EXPECT_EQ(unit->m_upgrades[0]->m_districts.size(), size_t(DISTRICTS_COUNT));
        }
    }
}
}
