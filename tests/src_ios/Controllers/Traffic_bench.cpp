// One frame of traffic without drawing: 50 vehicles and 50 pedestrians moving on a grid of
// two-lane roads closed on every side (crossings all round, no road ends), frames of
// 1/60 s. Time per frame and heap allocations per frame (a walker or vehicle that changes
// its cell gets a new depth, which re-sorts the drawing: those allocate).
#include "Controllers/GameController.h"
#include "Controllers/TrafficGeometry.h"
#include "Level/cGameBase.h"
#include "support/allocationCount.h"
#include "support/cResourceTestRoot.h"
#include "trafficRoads.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// Roads in the rows and columns 8k and 8k + 1, from 0 to 33.
std::vector<std::string> roadGrid()
{
    std::vector<std::string> rows;
    for (int y = 0; y < 34; ++y)
    {
        std::string row;
        for (int x = 0; x < 34; ++x)
            row += (x % 8 < 2 || y % 8 < 2) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

void runTrafficFrames(benchmark::State& state)
{
    cResourceTestRoot data;
    data.write("GameConfig.xml", "<GameConfig max_turn_speed='1.5' ped_live_time='1000000'/>");
    data.write("UnlockTable.xml", "<UnlockTable/>");
    data.write("Units/Units.xml",
               "<Units><Unit Name='Money' Category='res'/><Unit Name='Men' Category='res'/>"
               "<Unit Name='LotCell' Category='cell'/><Unit Name='RoadCell' Category='cell'/>"
               "<Unit Name='Car' Category='vehicle'><Upgrades><U MoveSpeed='2' Acceleration='1.5'/></Upgrades></Unit>"
               "<Unit Name='Walker' Category='peds'><Upgrades><U MoveSpeed='0.5'/></Upgrades></Unit></Units>");
    data.write("Units/Car.xml", trafficView(12, "0.25"));
    data.write("Units/Walker.xml", trafficView(4, "0.4"));
    data.index();
    cGameConfig* config = new cGameConfig();
    cUnitsConfig* units = new cUnitsConfig();
    ruk::cTime* clock = new ruk::cTime();
    {
        std::unique_ptr<cGameBase> level(new cGameBase());
        level->m_cell_offset_right = ruk::Vector2(32, 16);
        level->m_cell_offset_down = ruk::Vector2(-32, 16);
        layRoads(*level, roadGrid());
        GameController& controller = level->m_controller;
        const ruk::Int car = units->unitIntType("Car"), walker = units->unitIntType("Walker");
        // Every fourth lane cell: a vehicle on the even ones, a pedestrian on the odd.
        int lanes = 0, vehicles = 0, peds = 0;
        for (const cUnitPtr& cell : level->m_cells)
        {
            if (!cell->isTypeOf("RoadCell") || cell->getRoadKind() != ROAD_LANE || lanes++ % 4 != 0)
                continue;
            if (vehicles <= peds && vehicles < state.range(0) / 2)
            {
                controller.moveVehicle(makeTrafficUnit(*level, "vehicle", car), cell);
                ++vehicles;
            }
            else if (peds < state.range(0) / 2)
            {
                controller.movePed(makeTrafficUnit(*level, "ped", walker), cell);
                ++peds;
            }
        }
        // The first frames set every direction state.
        for (int i = 0; i < 10; ++i)
        {
            clock->update(1.0f / 60);
            controller.Update();
        }

        allocationCount::reset();
        allocationCount::setCounting(true);
        for (auto _ : state)
        {
            clock->update(1.0f / 60);
            controller.Update();
        }
        allocationCount::setCounting(false);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocationCount::count()), benchmark::Counter::kAvgIterations);
        state.counters["moving"] = static_cast<double>(controller.getStartedActions().size());
        controller.Stop();
    }
    ruk::cScavenger::freeAll();
    delete clock;
    delete units;
    delete config;
}
void BM_TrafficFrame(benchmark::State& state)
{
    try
    {
        runTrafficFrames(state);
    }
    catch (const ruk::String& trace)
    {
        state.SkipWithError(trace.c_str());
    }
}
BENCHMARK(BM_TrafficFrame)->Arg(100)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
