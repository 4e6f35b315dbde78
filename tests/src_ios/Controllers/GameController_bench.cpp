// The controller's per-frame pass over 1000 running actions: time per pass and heap
// allocations per pass once the snapshot buffer has grown.
#include "Controllers/GameController.h"
#include "Controllers/IdleAction.h"
#include "Config/cGameConfig.h"
#include "support/allocationCount.h"
#include "support/cResourceTestRoot.h"
#include "utils/cTime.h"
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

namespace
{
void BM_PassOverRunningActions(benchmark::State& state)
{
    cResourceTestRoot data;
    data.write("GameConfig.xml", "<GameConfig><UI feature_show_time='0.5'/></GameConfig>");
    data.write("UnlockTable.xml", "<UnlockTable/>");
    data.index();
    cGameConfig* config = new cGameConfig();
    ruk::cTime* clock = new ruk::cTime();
    clock->update(1.0f / 60);

    GameController controller;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        boost::shared_ptr<IdleAction> action = boost::make_shared<IdleAction>();
        // Long enough never to finish during the run.
        action->m_time = 1e9f;
        controller.addToStartedActions(action);
        action->start();
    }
    controller.Update();

    allocationCount::reset();
    allocationCount::setCounting(true);
    for (auto _ : state)
        controller.Update();
    allocationCount::setCounting(false);
    state.counters["allocs/pass"] =
        benchmark::Counter(static_cast<double>(allocationCount::count()), benchmark::Counter::kAvgIterations);

    controller.Stop();
    delete clock;
    delete config;
}
BENCHMARK(BM_PassOverRunningActions)->Arg(1000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
