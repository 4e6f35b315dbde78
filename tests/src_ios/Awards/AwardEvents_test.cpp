/*
 * Sends game events through the award functions and reads their effect from the manager's counters
 * and completed flags. The functions are given no manager, so they act on the instance that the
 * fixture made from a generated award file. Builds, removals and features raise counters, top
 * upgrades earn directly, people and money are compared with a target, and the level end judges a
 * set of facts.
 */
#include "Awards/AwardEvents.h"
#include "Config/GameStatics.h"
#include "awardsFixture.h"

namespace
{
using namespace ruk;

// Every award has the target 1 except the spare seconds of kind 19.
class AwardEvents : public cAwardsFixture
{
protected:
    AwardEvents()
    {
        std::vector<std::pair<int, int>> targets;
        // A target of 100 keeps the small counts in these tests from completing an award, and lets
        // 99 people miss it while 100 money just reaches it. For AW_JUST_IN_TIME the 10 is the
        // largest number of seconds to spare.
        for (int kind = 0; kind < AWARDS_COUNT; ++kind)
            targets.push_back({kind, kind == AW_JUST_IN_TIME ? 10 : 100});
        m_awards = make(awardsFile(targets));
    }
    Int counter(eAwards kind) const { return m_awards->getAward(kind).m_stat_value; }
    Bool earned(eAwards kind) const { return m_awards->getAward(kind).m_completed; }

    cAwardManager* m_awards;
};

TEST_F(AwardEvents, BuildsCountForTheirTypesOnly)
{
    const std::vector<std::pair<const char*, eAwards>> builds = {{UNIT_TYPE_OFFICE, AW_OFFICES},
                                                                 {UNIT_TYPE_FOREST_RESERVE, AW_FOREST_RESERVES},
                                                                 {UNIT_TYPE_SHOP, AW_SHOPS},
                                                                 {UNIT_TYPE_WIND_GENERATOR, AW_WIND_GENERATORS},
                                                                 {UNIT_TYPE_SUN_ELECTRO_STATION, AW_SUN_STATIONS},
                                                                 {UNIT_TYPE_BANK, AW_BANKS},
                                                                 {UNIT_TYPE_HOUSING_COMPLEX, AW_HOUSING_COMPLEXES}};
    // This type belongs to none of the awards above and must leave the total below unchanged.
    awardUnitBuilt("Cottage");
    for (const auto& build : builds)
    {
        awardUnitBuilt(build.first);
        EXPECT_EQ(counter(build.second), 1) << build.first;
    }
    Int total = 0;
    // Seven builds must give a sum of seven over all kinds. A larger sum would mean that the
    // cottage counted or that a build counted for a second award.
    for (int kind = 0; kind < AWARDS_COUNT; ++kind)
        total += counter(eAwards(kind));
    EXPECT_EQ(total, Int(builds.size())) << "nothing else counts";
}

TEST_F(AwardEvents, TopUpgradesEarnTheirAwardsAtOnce)
{
    // An upgrade that isn't the top one earns nothing.
    awardUnitUpgraded(UNIT_TYPE_PORT, false);
    EXPECT_FALSE(earned(AW_PORT_TOP));
    for (const auto& top :
         std::vector<std::pair<const char*, eAwards>>{{UNIT_TYPE_OCEANARIUM, AW_OCEANARIUM_TOP},
                                                      {UNIT_TYPE_PORT, AW_PORT_TOP},
                                                      {UNIT_TYPE_HELICOPTER_PLACE, AW_HELIPORT_TOP},
                                                      {UNIT_TYPE_INTERTAMENT_CENTER, AW_ENTERTAINMENT_TOP},
                                                      {UNIT_TYPE_LIGHTHOUSE, AW_LIGHTHOUSE_TOP}})
    {
        // One call is enough although the file's target is 100, so these awards don't go through
        // counting.
        awardUnitUpgraded(top.first, true);
        EXPECT_TRUE(earned(top.second)) << top.first;
    }
}

struct sRemoval
{
    const char* category;
    const char* type;
    Vector2 size;
    // These are the expected increases from one removal, not totals.
    Int big, small;
};

TEST_F(AwardEvents, RemovedWasteCountsAsLargeOrSmallBySize)
{
    // Size and type both matter. A pile of 3 by 3 counts as large, one of 3 by 1 as large and
    // small at once, and litter as small. Floating litter counts as neither, even at 4 by 4, and
    // the two platform types are left out although their category is waste.
    for (const sRemoval& removal : {sRemoval{CATEGORY_WASTE, "GarbagePile", Vector2(3, 3), 1, 0},
                                    sRemoval{CATEGORY_WASTE, "GarbagePile", Vector2(3, 1), 1, 1},
                                    sRemoval{CATEGORY_WASTE, "Litter", Vector2(2, 2), 0, 1},
                                    sRemoval{CATEGORY_DYNWASTE, "Litter", Vector2(1, 1), 0, 1},
                                    sRemoval{CATEGORY_DYNWATERWASTE, "FloatingLitter", Vector2(4, 4), 0, 0},
                                    sRemoval{CATEGORY_WASTE, UNIT_TYPE_PLATFORM_STONE, Vector2(3, 1), 0, 0},
                                    sRemoval{CATEGORY_WASTE, UNIT_TYPE_PLATFORM_SAND, Vector2(1, 1), 0, 0},
                                    sRemoval{CATEGORY_HOUSE, "Cottage", Vector2(1, 1), 0, 0}})
    {
        SCOPED_TRACE(std::string(removal.category) + " " + removal.type);
        // The counters run on from one removal to the next, so the difference is compared.
        const Int big = counter(AW_BIG_WASTE_CLEARED), small = counter(AW_SMALL_WASTE_CLEARED);
        awardUnitRemoved(removal.category, removal.type, removal.size);
        EXPECT_EQ(counter(AW_BIG_WASTE_CLEARED) - big, removal.big);
        EXPECT_EQ(counter(AW_SMALL_WASTE_CLEARED) - small, removal.small);
    }
}

TEST_F(AwardEvents, AHotelsThirdEcoFeatureCountsTwice)
{
    awardFeatureGiven(UNIT_TYPE_HOTEL, true, 1);
    EXPECT_EQ(counter(AW_ECO_FEATURES), 1);
    EXPECT_EQ(counter(AW_ECO_HOTEL), 0);
    // With 2 as the last argument a hotel's eco feature raises both counters; with 1 it raised
    // just the general one.
    awardFeatureGiven(UNIT_TYPE_HOTEL, true, 2);
    EXPECT_EQ(counter(AW_ECO_FEATURES), 2);
    EXPECT_EQ(counter(AW_ECO_HOTEL), 1);
    awardFeatureGiven("Villa", true, 2);
    EXPECT_EQ(counter(AW_ECO_HOTEL), 1);
    // A power feature leaves both eco counters alone. The general one stands at 3 below because
    // the villa's feature counted there.
    awardFeatureGiven(UNIT_TYPE_HOTEL, false, 2);
    EXPECT_EQ(counter(AW_POWER_FEATURES), 1);
    EXPECT_EQ(counter(AW_ECO_FEATURES), 3);
}

TEST_F(AwardEvents, PurchasesRepairsAndLevelValues)
{
    // A purchase adds its whole number of men, while a repair adds one.
    awardMenBought(7);
    awardUnitRepaired();
    awardPeopleCounted(99);
    awardMoneyChanged(100);
    EXPECT_EQ(counter(AW_MEN_BOUGHT), 7);
    EXPECT_EQ(counter(AW_REPAIRS), 1);
    EXPECT_FALSE(earned(AW_PEOPLE));
    EXPECT_TRUE(earned(AW_MONEY));
}

struct sLevelEnd
{
    const char* name;
    Float gold, elapsed;
    Bool all_gold;
    // Whether AW_JUST_IN_TIME and AW_ALL_GOLD are expected to be earned.
    Bool just_in_time, every_gold;
};

TEST_F(AwardEvents, TheLevelEndChecksTimeAndResults)
{
    // The time to spare is the gold time minus the elapsed time: -1 is too late, 11 is more than
    // the target of 10, and 5 earns the award. The first case also shows that AW_ALL_GOLD needs
    // this level to be finished within the gold time, even if all_gold is true.
    for (const sLevelEnd& end : {sLevelEnd{"over the gold time", 100, 101, true, false, false},
                                 sLevelEnd{"too much to spare", 100, 89, true, false, true},
                                 sLevelEnd{"a gold level missing", 100, 95, false, true, false}})
    {
        SCOPED_TRACE(end.name);
        sLevelEndFacts facts;
        facts.free_cells = 3;
        facts.gold_time = end.gold;
        facts.elapsed_time = end.elapsed;
        facts.every_level_gold = end.all_gold;
        giveLevelAwards(facts);
        EXPECT_EQ(earned(AW_JUST_IN_TIME), end.just_in_time);
        EXPECT_EQ(earned(AW_ALL_GOLD), end.every_gold);
        // Earned flags would carry over to the next case, so the manager and the profile's values
        // are both dropped. The new manager has to be stored in m_awards, because earned() reads
        // through that pointer.
        delete m_awards;
        cProfile::clearProperties();
        m_awards = cAwardManager::getInstance();
    }
}

TEST_F(AwardEvents, AFullTownAndTheGreenTrioAtTheLevelEnd)
{
    sLevelEndFacts facts;
    facts.free_cells = 1;
    facts.gold_time = 10;
    // 50 seconds lie far beyond the gold time of 10, so neither call may earn AW_JUST_IN_TIME.
    facts.elapsed_time = 50;
    // Two of the three green places are not enough; the forest reserve is added for the second
    // call.
    facts.has_garden = facts.has_park = true;
    giveLevelAwards(facts);
    EXPECT_FALSE(earned(AW_NO_FREE_CELL));
    EXPECT_FALSE(earned(AW_GREEN_TRIO));
    // The same facts are judged again with just the free cell and the reserve changed, so these
    // two changes must be what earns the awards.
    facts.free_cells = 0;
    facts.has_forest_reserve = true;
    giveLevelAwards(facts);
    EXPECT_TRUE(earned(AW_NO_FREE_CELL));
    EXPECT_TRUE(earned(AW_GREEN_TRIO));
    EXPECT_FALSE(earned(AW_JUST_IN_TIME));
}
}
