#pragma once
// The table of a level's pause roads: what the player does, and the level's pauses and resumes
// that follow, as the level tells its tooltips of each together with its HUD.
#include "cAppDelegate.h"
#include "support/cNullTooltips.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// One road, walked on the fixture's level in play.
template <class Fixture>
struct sPauseRoad
{
    const char* name;
    void (*walk)(Fixture&);
    // The level's pauses ('P') and resumes ('R') along the road, in order.
    const char* pauses;
    bool running_after;
};

template <class Fixture>
void PrintTo(const sPauseRoad<Fixture>& road, std::ostream* out)
{
    *out << road.name;
}

template <class Fixture>
std::string roadName(const ::testing::TestParamInfo<sPauseRoad<Fixture>>& info)
{
    return info.param.name;
}

// The application around the level: its delegate, and tooltips that log the level's pauses.
// Made before the level, so that the level keeps these tooltips.
struct sPauseWatch
{
    cAppDelegate m_delegate;
    cTooltipsLog m_tips;
};
