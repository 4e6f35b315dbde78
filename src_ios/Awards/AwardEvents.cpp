/*
 * Translates game events into calls on the award manager. Events such as building, clearing and
 * repairing raise a counter, reaching the top upgrade grants an award directly, and the people and
 * money totals are passed to ruleXmoreY. Unit types absent from the lookup tables are ignored.
 * giveLevelAwards judges the end of a level from the facts its caller has gathered.
 */
#include "Awards/AwardEvents.h"
#include "Awards/AwardManager.h"
#include "Config/GameStatics.h"
#include <algorithm>
#include <iterator>
#include <map>

using namespace ruk;

namespace
{
// The smallest side, in cells, of a large waste site.
const Float LARGE_WASTE = 3;

// The result is used without a null test, so the manager has to exist before the first event is
// reported.
iAwardManager* awards() { return iAwardManager::instance(); }

Bool isPlatform(const String& type) { return type == UNIT_TYPE_PLATFORM_STONE || type == UNIT_TYPE_PLATFORM_SAND; }
}

void awardUnitBuilt(const String& type)
{
    static const std::map<String, eAwards> counted = {{UNIT_TYPE_OFFICE, AW_OFFICES},
                                                      {UNIT_TYPE_FOREST_RESERVE, AW_FOREST_RESERVES},
                                                      {UNIT_TYPE_SHOP, AW_SHOPS},
                                                      {UNIT_TYPE_WIND_GENERATOR, AW_WIND_GENERATORS},
                                                      {UNIT_TYPE_SUN_ELECTRO_STATION, AW_SUN_STATIONS},
                                                      {UNIT_TYPE_BANK, AW_BANKS},
                                                      {UNIT_TYPE_HOUSING_COMPLEX, AW_HOUSING_COMPLEXES}};
    const auto found = counted.find(type);
    if (found != counted.end())
        awards()->incStatParameter(found->second, 1);
}

void awardUnitUpgraded(const String& type, Bool at_top)
{
    static const std::map<String, eAwards> tops = {{UNIT_TYPE_OCEANARIUM, AW_OCEANARIUM_TOP},
                                                   {UNIT_TYPE_PORT, AW_PORT_TOP},
                                                   {UNIT_TYPE_HELICOPTER_PLACE, AW_HELIPORT_TOP},
                                                   {UNIT_TYPE_INTERTAMENT_CENTER, AW_ENTERTAINMENT_TOP},
                                                   {UNIT_TYPE_LIGHTHOUSE, AW_LIGHTHOUSE_TOP}};
    if (!at_top)
        return;
    const auto found = tops.find(type);
    if (found != tops.end())
        awards()->addNewAward(found->second);
}

// A site at least LARGE_WASTE long one way and shorter the other counts as large and
// as small.
void awardUnitRemoved(const String& category, const String& type, const Vector2& size)
{
    // Platforms leave before both tests, so removing one counts as no waste whatever its category.
    if (isPlatform(type))
        return;
    // The large count needs CATEGORY_WASTE itself, while the small count below takes any of
    // GARBAGE_CATEGORIES. By size, 3 by 3 passes only the large test and 2 by 2 only the small
    // one.
    if (category == CATEGORY_WASTE && (size.x >= LARGE_WASTE || size.y >= LARGE_WASTE))
        awards()->incStatParameter(AW_BIG_WASTE_CLEARED, 1);
    const Bool waste = std::any_of(std::begin(GARBAGE_CATEGORIES), std::end(GARBAGE_CATEGORIES),
                                   [&category](const char* garbage) { return category == garbage; });
    if (waste && (size.x < LARGE_WASTE || size.y < LARGE_WASTE))
        awards()->incStatParameter(AW_SMALL_WASTE_CLEARED, 1);
}

void awardFeatureGiven(const String& type, Bool eco, Int eco_level)
{
    if (!eco)
    {
        awards()->incStatParameter(AW_POWER_FEATURES, 1);
        return;
    }
    // This counter rises for the hotel too, so a single call can raise both eco counters.
    awards()->incStatParameter(AW_ECO_FEATURES, 1);
    // The hotel's third eco feature.
    if (type == UNIT_TYPE_HOTEL && eco_level == 2)
        awards()->incStatParameter(AW_ECO_HOTEL, 1);
}

void awardUnitRepaired() { awards()->incStatParameter(AW_REPAIRS, 1); }

void awardMenBought(Int count) { awards()->incStatParameter(AW_MEN_BOUGHT, count); }

void awardPeopleCounted(Int people) { awards()->ruleXmoreY(AW_PEOPLE, people); }

void awardMoneyChanged(Int money) { awards()->ruleXmoreY(AW_MONEY, money); }

// These defaults are not neutral: zero free cells would already earn AW_NO_FREE_CELL, so the
// caller must fill in the real facts before passing them on.
sLevelEndFacts::sLevelEndFacts()
    : free_cells(0), gold_time(0), elapsed_time(0), has_garden(false), has_park(false), has_forest_reserve(false),
      every_level_gold(false)
{
}

void giveLevelAwards(const sLevelEndFacts& facts)
{
    // The tests are independent, so one level can earn several awards at once.
    iAwardManager* manager = awards();
    if (facts.free_cells == 0)
        manager->addNewAward(AW_NO_FREE_CELL);
    // With a gold time of 120 and 115 elapsed, spare is 5, and the award needs a manager's figure
    // of at least 5. Finishing late makes spare negative and rules the award out.
    const Float spare = facts.gold_time - facts.elapsed_time;
    if (spare >= 0 && spare <= Float(manager->getAwardData(AW_JUST_IN_TIME)))
        manager->addNewAward(AW_JUST_IN_TIME);
    if (facts.has_garden && facts.has_park && facts.has_forest_reserve)
        manager->addNewAward(AW_GREEN_TRIO);
    // The flag alone is not enough: this level must also end within its gold time, and an exact
    // tie counts.
    if (facts.elapsed_time <= facts.gold_time && facts.every_level_gold)
        manager->addNewAward(AW_ALL_GOLD);
}
