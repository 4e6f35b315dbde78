#pragma once
#include "core/rukTypes.h"

// The deeds of a level that count towards awards, each turned into the award manager's
// calls in one place: the finished actions, the purchases, the recounts and the level's
// end call these with what they know.

// A unit of that type was built.
void awardUnitBuilt(const ruk::String& type);
// A unit of that type was upgraded; at_top: it reached its highest level.
void awardUnitUpgraded(const ruk::String& type, ruk::Bool at_top);
// A unit of that category and type, size cells large, was removed.
void awardUnitRemoved(const ruk::String& category, const ruk::String& type, const ruk::Vector2& size);
// A feature was given to a unit of that type: an eco feature (then eco_level is the unit's
// eco-feature level after it, counting from 0) or a power feature.
void awardFeatureGiven(const ruk::String& type, ruk::Bool eco, ruk::Int eco_level);
void awardUnitRepaired();
void awardMenBought(ruk::Int count);
// The level's people total after a recount.
void awardPeopleCounted(ruk::Int people);
// The level's money after a change of its resources.
void awardMoneyChanged(ruk::Int money);

// What the level knows when its goals are met, after its result went to the profile.
struct sLevelEndFacts
{
    sLevelEndFacts();

    ruk::Int free_cells;
    // Seconds.
    ruk::Float gold_time;
    ruk::Float elapsed_time;
    // The level's units include a garden (of either kind), a park and a forest reserve.
    ruk::Bool has_garden;
    ruk::Bool has_park;
    ruk::Bool has_forest_reserve;
    // Every level up to the map's last holds a gold result.
    ruk::Bool every_level_gold;
};

// The awards of a finished level, in a fixed order.
void giveLevelAwards(const sLevelEndFacts& facts);
