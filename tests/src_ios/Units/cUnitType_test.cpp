/*
 * Checks how unit entries in XML become unit types, and the prices, rents and per-level tables
 * worked out from them. A test passes a few entries to makeUnits, fetches a type by name and reads
 * its fields or asks its getters; a config, a running level or a profile value is added only where
 * the result depends on it. Feature levels count from 0, with -1 for a unit that has none yet, and
 * a level past the end throws. The last suite holds entries that must stop the whole registry from
 * loading.
 */
#include "../cGameDataFixture.h"
#include "Level/cGameBase.h"
#include "core/cProfile.h"

using namespace ruk;

namespace
{
class UnitType : public cGameDataFixture
{
protected:
    // Profile values are static and outlive a test, so they are cleared on both sides; a launched
    // level left behind would open plans in the next test.
    UnitType() { cProfile::clearProperties(); }
    ~UnitType() override { cProfile::clearProperties(); }
};

TEST_F(UnitType, AnEntryWithoutUpgradesHasOneEmptyUpgrade)
{
    makeUnits("<Unit Name='Rock' Category='decordeep'><EcoUps><E/><E/></EcoUps></Unit>");
    cUnitTypePtr rock = type("Rock");
    ASSERT_EQ(rock->m_upgrades.size(), 1u);
    EXPECT_EQ(rock->m_upgrades[0]->m_rent_value, 0);
    EXPECT_TRUE(rock->m_upgrades[0]->m_res_up.getItems().empty());
    // A table has one place for the unit without features and one for each feature: two E elements
    // give three values, and no P element gives one.
    EXPECT_EQ(rock->m_lvl_ppl_bonus, (cUnitType::tFloatTable{0, 0, 0}));
    EXPECT_EQ(rock->m_lvl_power_supply, (cUnitType::tIntTable{0}));
    EXPECT_EQ(rock->getBuildMoney(), 0);
}

TEST_F(UnitType, TablesAddTheFeatureLevelsToTheFirstUpgrade)
{
    makeUnits("<Unit Name='Shop' Category='commercial'>"
              "<Upgrades><U PplBonus='0.5' PowerSupply='3' PplMax='2'/><U PplBonus='9' PowerSupply='9'/></Upgrades>"
              "<EcoUps><E PplBonus='0.25' PplMax='1'/><E PplBonus='0.25'/><E PplBonus='0.5' PplMax='-1'/></EcoUps>"
              "<PowerUps><P PowerSupply='2' PowerMult='0.1'/></PowerUps>"
              "</Unit>");
    cUnitTypePtr shop = type("Shop");
    // Each level adds its own value to the sum so far, starting from the first upgrade: 0.5, 0.75,
    // 1.0, 1.5 for the bonus and 2, 3, 3, 2 for the places, where the last feature takes one away.
    // The 9s of the second upgrade must not turn up anywhere.
    const struct
    {
        Int lvl;
        Float ppl_bonus;
        Int ppl_max;
    } cases[] = {{-1, 0.5f, 2}, {0, 0.75f, 3}, {1, 1.0f, 3}, {2, 1.5f, 2}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(shop->getPplBonus(c.lvl), c.ppl_bonus) << c.lvl;
        EXPECT_EQ(shop->getPplMax(c.lvl), c.ppl_max) << c.lvl;
    }
    EXPECT_EQ(shop->m_lvl_power_supply, (cUnitType::tIntTable{3, 5}));
    EXPECT_EQ(shop->getPowerMult(0), 0.1f);
    // Three features give the levels -1 to 2, so 3 is the first one past the end.
    for (Int beyond : {3, 7})
        EXPECT_NE(failure([&] { shop->getPplBonus(beyond); }).find("Feature level " + std::to_string(beyond)),
                  std::string::npos);
    EXPECT_NE(failure([&] { shop->getPowerMult(1); }), "");
}

// An upgrade level and a feature level take the same per-level values from their elements.
TEST_F(UnitType, UpgradesAndFeaturesReadTheSameLevelValues)
{
    // Each attribute has a number of its own, so a value stored in a neighbouring field can't go
    // unnoticed.
    const String values = "RentValue='1' PowerConsumption='2' PowerSupply='3' EcoParam='4' PplValue='5'"
                          " RentBonus='0.5' PplBonus='1.5' PplMax='6' EcoBonus='2.5' EcoEffect='3.5'"
                          " BankBonus='4.5' EcoSideEffect='5.5' EcoSellBuyBonus='6.5' PplSideEffect='7.5'"
                          " EcoMult='8.5' PowerMult='9.5'";
    makeUnits("<Unit Name='Mill' Category='industrial'><Upgrades><U " + values + "/></Upgrades><EcoUps><E " +
              values + "/></EcoUps><PowerUps><P " + values + "/></PowerUps></Unit>");
    cUnitTypePtr mill = type("Mill");
    // Pointers to members let one loop compare the same fields in an upgrade, an eco feature and a
    // power feature. A value added to the level records needs an attribute above and an entry in
    // one of these two lists.
    const std::pair<Int sLevelValues::*, Int> ints[] = {
        {&sLevelValues::m_rent_value, 1}, {&sLevelValues::m_power_consumption, 2}, {&sLevelValues::m_power_supply, 3},
        {&sLevelValues::m_eco_param, 4},  {&sLevelValues::m_ppl_value, 5},         {&sLevelValues::m_ppl_max, 6}};
    const std::pair<Float sLevelValues::*, Float> floats[] = {
        {&sLevelValues::m_rent_bonus, 0.5f},         {&sLevelValues::m_ppl_bonus, 1.5f},
        {&sLevelValues::m_eco_bonus, 2.5f},          {&sLevelValues::m_eco_effect, 3.5f},
        {&sLevelValues::m_bank_bonus, 4.5f},         {&sLevelValues::m_eco_side_effect, 5.5f},
        {&sLevelValues::m_eco_sell_buy_bonus, 6.5f}, {&sLevelValues::m_ppl_side_effect, 7.5f},
        {&sLevelValues::m_eco_mult, 8.5f},           {&sLevelValues::m_power_mult, 9.5f}};
    // Upgrades are held by pointer and features by value, hence the different ways to reach them.
    const sLevelValues* levels[] = {mill->m_upgrades.at(0).get(), &mill->m_eco_features.at(0),
                                    &mill->m_power_features.at(0)};
    for (size_t l = 0; l < 3; ++l)
    {
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(levels[l]->*ints[i].first, ints[i].second) << "level record " << l << ", whole value " << i;
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(levels[l]->*floats[i].first, floats[i].second) << "level record " << l << ", value " << i;
    }
}

TEST_F(UnitType, EntryAttributes)
{
    makeUnits("<Unit Name='A' Category='house' Rent='yes' Power='1' Blackout='2' Ecology='true' Trade='true'"
              " Damage='4' Population='true' Size='2 3' Offset='1.5 -2' Height='2.7 -1.5' rows='3'/>"
              "<Unit Name='B' Category='house' Height='4' Size='oops'/>");
    cUnitTypePtr a = type("A");
    // The spellings yes, 1 and true all count as true.
    EXPECT_TRUE(a->m_rent && a->m_power && a->m_ecology && a->m_trade && a->m_population);
    EXPECT_EQ(a->m_blackout, 2);
    EXPECT_EQ(a->m_damage, 4);
    EXPECT_EQ(a->m_size, Vector2(2, 3));
    EXPECT_EQ(a->m_offset, Vector2(1.5f, -2));
    // The fraction is cut off towards zero: 2.7 gives 2, and -1.5 gives -1, where rounding down
    // would give -2.
    EXPECT_EQ(a->m_height[0], 2);
    EXPECT_EQ(a->m_height[1], -1);
    EXPECT_EQ(a->m_rows, 3);
    cUnitTypePtr b = type("B");
    // The lone 4 is not taken as the first number; the whole text is dropped, as is the unreadable
    // size.
    EXPECT_EQ(b->m_height[0], 0) << "a Vector2 text needs two numbers";
    EXPECT_EQ(b->m_height[1], 0);
    EXPECT_EQ(b->m_size, Vector2(0, 0));
    EXPECT_FALSE(b->m_rent);
}

TEST_F(UnitType, UpgradesFollowElementNamesThenDocumentOrder)
{
    makeUnits("<Unit Name='Car' Category='vehicle'><Upgrades>"
              "<b MoveSpeed='2'><Districts><d w='5'/><d/><c w='7'/></Districts></b>"
              "<a MoveSpeed='1' Acceleration='0.5' UpgradeTime='3' ProduceTime='4'>"
              "<Plan Name='Caf\xC3\xA9' Descr='d' Price='12' Level='3'/></a>"
              "</Upgrades></Unit>");
    cUnitTypePtr car = type("Car");
    ASSERT_EQ(car->m_upgrades.size(), 2u);
    // Element a comes first although b stands before it in the text, so names decide before
    // position does. An entry with differing element names can thus get its upgrade levels in
    // another order than it is written.
    EXPECT_EQ(car->m_upgrades[0]->m_move_speed, 1.0f);
    EXPECT_EQ(car->m_upgrades[0]->m_acceleration, 0.5f);
    // The two UTF-8 bytes of the accented letter in the XML become one wide character.
    EXPECT_EQ(car->m_upgrades[0]->m_plan.m_name, UTFString(L"Caf\u00e9"));
    EXPECT_EQ(car->m_upgrades[0]->m_plan.m_price, 12);
    EXPECT_EQ(car->m_upgrades[0]->m_plan.m_level, 3);
    EXPECT_EQ(car->m_upgrades[1]->m_move_speed, 2.0f);
    // The same order one level down: c before d, then the two d elements as they are written, with
    // 0 for the missing weight.
    EXPECT_EQ(car->m_upgrades[1]->m_districts, (std::vector<Int>{7, 5, 0}));
}

TEST_F(UnitType, BuildMoneyAndWorkers)
{
    makeConfig("max_money_value='10000' max_workers_value='100'",
               "<EcoUpgradeK><k value='3'/><k value='2'/></EcoUpgradeK>");
    makeUnits("<Unit Name='Hut' Category='house'><Upgrades>"
              "<U><ResUp><R Name='Money' Count='100'/><R Name='Men' Count='2'/></ResUp></U>"
              "<U><ResUp><R Name='Money' Count='30'/><R Name='Men' Count='3'/></ResUp></U>"
              "</Upgrades></Unit>");
    cUnitTypePtr hut = type("Hut");
    // The money of both upgrades counts: 100 + 30.
    EXPECT_EQ(hut->getBuildMoney(), 130);
    // The price climbs with the level until it reaches the 2 + 3 = 5 men of both upgrades, and
    // stays there.
    const Int men_prices[] = {3, 4, 5, 5};
    for (Int lvl = 0; lvl < 4; ++lvl)
        EXPECT_EQ(hut->getPriceInMen(lvl), men_prices[lvl]) << lvl;
    EXPECT_NE(failure([&] { hut->getPriceInMen(-1); }), "");
    // The build money is divided by the config entry of the level and comes out in steps of 5: 130
    // / 3 = 43.3 gives 45, and 130 / 2 = 65 stays.
    EXPECT_EQ(hut->ecoUpPriceInMoney(0), 45);
    EXPECT_EQ(hut->powerUpPriceInMoney(0), 45);
    EXPECT_EQ(hut->ecoUpPriceInMoney(1), 65);
    // The config has entries 0 and 1 only, so the third level has no divisor; the error has to
    // name the list, the entry and the method.
    std::string trace = failure([&] { hut->ecoUpPriceInMoney(2); });
    EXPECT_NE(trace.find("\"EcoUpgradeK\" entry 2"), std::string::npos) << trace;
    EXPECT_NE(trace.find("ruk::Int cUnitType::ecoUpPriceInMoney( Int feature_lvl )"), std::string::npos) << trace;
}

TEST_F(UnitType, HouseRentIsTheRentValueAlone)
{
    makeUnits("<Unit Name='Hut' Category='House'>"
              "<Upgrades><U RentValue='20' PplBonus='5' BankBonus='10' EcoBonus='3'/></Upgrades>"
              "<EcoUps><E RentValue='30'/><E RentValue='45'/></EcoUps></Unit>");
    cUnitTypePtr hut = type("Hut");
    // Money, people and ecology are passed in and the type has bonuses for them, yet a house
    // ignores them all. A feature's rent replaces the one before it: 30 and 45, where adding up
    // would give 50 and 95.
    EXPECT_EQ(hut->getRent(1000, -1, 5, 10), 20);
    EXPECT_EQ(hut->getRent(1000, 0, 5, 10), 30);
    EXPECT_EQ(hut->getRent(1000, 1, 5, 10), 45);
    EXPECT_NE(failure([&] { hut->getRent(0, 2, 0, 0); }), "");
}

TEST_F(UnitType, WorkplaceRentAddsPeopleEcologyAndMoney)
{
    makeUnits("<Unit Name='Shop' Category='commercial'>"
              "<Upgrades><U RentValue='10' PplBonus='1.5' EcoBonus='0.25' BankBonus='2'/></Upgrades>"
              "<EcoUps><E RentValue='15' PplMax='4'/></EcoUps></Unit>"
              "<Unit Name='Home' Category='house'/>");
    cUnitTypePtr shop = type("Shop");
    // At feature level 0 the base of 15 replaces the 10 and the cap of 4 people begins to count,
    // which makes 15 + 6 = 21; without the cap, seven people would bring it to 26. That the
    // uncapped row above it also gives 21, as 10 + 11, is chance.
    const struct
    {
        Int money, eco_lvl, ppl, eco, expected;
    } cases[] = {
        {0, -1, 0, 0, 10},
        {250, -1, 0, 0, 15},      // bank 250 x 2 / 100 = 5
        {0, -1, 7, 0, 21},        // no cap at level -1: 7 x 1.5 = 10.5 gives 11
        {0, 0, 7, 0, 21},         // capped at 4: 4 x 1.5 = 6, on a base of 15
        {0, -1, 0, -5, 10},       // a negative ecology adds nothing
        {0, -1, 0, 10, 13},       // 10 x 0.25 = 2.5 gives 3
        {124, -1, 0, 0, 12},      // 2.48 gives 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(shop->getRent(c.money, c.eco_lvl, c.ppl, c.eco), c.expected)
            << c.money << " " << c.eco_lvl << " " << c.ppl << " " << c.eco;

    EXPECT_EQ(shop->getRent(0, -1, 0), 10) << "no level: no ecology";
    // Creating a level is enough to make it the running one, and getRent finds its ecology without
    // being handed it: 10 x 0.25 = 2.5 lifts the rent from 10 to 13.
    cGameBase level;
    level.m_eco_value = 10;
    EXPECT_EQ(shop->getRent(0, -1, 0), 13) << "-1 stands for the running level's ecology";
}

TEST_F(UnitType, FeaturePlansOpenWithTheLaunchedLevel)
{
    makeUnits("<Unit Name='Hut' Category='house'><EcoUps>"
              "<E><Plan Level='5'/></E><E><Plan Level='0'/></E><E/></EcoUps></Unit>");
    cUnitTypePtr hut = type("Hut");
    const sFeature& planned = hut->m_eco_features[0];
    EXPECT_FALSE(planned.isAvailable()) << "no launched level yet";
    cProfile::setInt("MaxLaunchedLvl", 4);
    EXPECT_FALSE(planned.isAvailable());
    // The limit is inclusive: a plan of level 5 opens when level 5 is launched, not after it.
    cProfile::setInt("MaxLaunchedLvl", 5);
    EXPECT_TRUE(planned.isAvailable());
    // At 0 both a plan of level 0 and a feature without a plan are open.
    cProfile::setInt("MaxLaunchedLvl", 0);
    EXPECT_TRUE(hut->m_eco_features[1].isAvailable());
    EXPECT_TRUE(hut->m_eco_features[2].isAvailable());
}

// The first text of the pair is the entry to load, the second the words its error must contain.
class BadUnitEntry : public cGameDataFixture, public ::testing::WithParamInterface<std::pair<std::string, std::string>>
{
};

TEST_P(BadUnitEntry, FailsLoadingWithItsName)
{
    // Resources are looked up as unit types, so Money needs an entry of its own; for the same
    // reason the unlisted Gold is reported as an unknown unit type.
    write("Units/Units.xml", std::string("<Units><Unit Name='Money'/>") + GetParam().first + "</Units>");
    index();
    // The constructor throws, so C++ frees the memory itself and there is no object to delete.
    std::string trace = failure([] { new cUnitsConfig(); });
    EXPECT_NE(trace.find(GetParam().second), std::string::npos) << trace;
    // The signature is matched to the letter, spaces included, so changing it means changing this
    // text too.
    EXPECT_NE(trace.find("cUnitTypePtr cUnitsConfig::createUnitType( const String& name, iXml* item_xml )"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("cUnitsConfig::cUnitsConfig()"), std::string::npos) << trace;
    EXPECT_EQ(cUnitsConfig::getSingletonPtr(), nullptr) << "a failed registry leaves no instance";
}

// One entry names an unknown resource, one has a count below zero, and one has a height that reads
// as a number but is too large to accept.
INSTANTIATE_TEST_SUITE_P(
    UnitType, BadUnitEntry,
    ::testing::Values(
        std::make_pair("<Unit Name='Hut' Category='house'><Upgrades><U><ResUp><R Name='Gold' Count='1'/></ResUp></U>"
                       "</Upgrades></Unit>",
                       "Unknown unit type 'Gold'"),
        std::make_pair("<Unit Name='Hut' Category='house' Blackout='-1'/>",
                       "unit type 'Hut' has the bad \"Blackout\" value -1"),
        std::make_pair("<Unit Name='Hut' Category='house' Height='1e9 1'/>",
                       "unit type 'Hut' has the bad \"Height\" value")));
}
