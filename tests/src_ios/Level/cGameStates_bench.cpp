// One frame of a running level of 300 houses, without a window: the level's per-frame
// work with its game controller, timers, clock and tutorial, and the allocations it makes.
#include "src_ios/cRunningGameFixture.h"
#include "support/allocationCount.h"
#include "support/cNullTutorialManager.h"
#include <benchmark/benchmark.h>

namespace
{
using ruk::Vector2;

// The level fixture made usable outside a test: a 20 by 15 field of houses, a goal that is
// not met (with a long text), no disaster due, the clock running.
class cBenchRunningLevel : private cNoTutorial, public cRunningGameFixture
{
public:
    cBenchRunningLevel()
    {
        std::string units;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                units += "<U Type='House' Cell='" + std::to_string(x) + " " + std::to_string(y) + "' IsPlayer='true'/>";
        writeLevel("Power='1000' no_damage_delay='1000 1000'",
                   "<InitialResources><R Name='Money' Count='5000'/></InitialResources>"
                   "<Goals><G type='16' number='99999'/></Goals><Cells>" +
                       cells("LotCell", 0, 0, 19, 14) + "</Cells><Units>" + units + "</Units>");
        playGame().runLevel();
        m_frames.m_time.update(1.0f / 60);
    }
    void TestBody() override {}
    cGame& game() { return *m_game; }
};

void BM_RunningLevelFrame(benchmark::State& state)
{
    cBenchRunningLevel bench;
    cGame& game = bench.game();
    game.process();
    allocationCount::reset();
    allocationCount::setCounting(true);
    for (auto _ : state)
        game.process();
    allocationCount::setCounting(false);
    state.counters["units"] = static_cast<double>(game.m_units.size());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount::count()), benchmark::Counter::kAvgIterations);
    state.counters["running"] = game.m_level_state == LEVEL_RUNNING ? 1 : 0;
}
BENCHMARK(BM_RunningLevelFrame)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
