#pragma once
#include "core/rukTypes.h"

// The description of a level to start, handed from the menu or the district map to the
// level. Copied byte for byte and stored as it is in the level save: 32 bytes.
struct sLevelInfo
{
    sLevelInfo()
        : continue_save(false), district(0), level(0), total_repute(0), district_max_repute(0),
          traffic_density(ruk::Vector2::ZERO), last_level(0)
    {
    }

    ruk::Bool continue_save;
    ruk::Int district;
    ruk::Int level;
    ruk::Int total_repute;
    ruk::Int district_max_repute;
    // Seconds between two traffic spawns: the least and the most.
    ruk::Vector2 traffic_density;
    // The level after which the district's final comic plays.
    ruk::Int last_level;
};

static_assert(sizeof(sLevelInfo) == 32, "the level save stores the description as 32 bytes");
