// The recompute after a finished action on a level of 500 units: 300 houses, 60 side-effect
// sources (eco units and shops), 100 workplaces and 40 power plants that cannot cover the
// demand, so the shortage path runs too.
#include "Units/cUnit.h"
#include "src_ios/benchLevelData.h"
#include <benchmark/benchmark.h>

namespace
{
using ruk::Vector2;

class cBenchLevel : public cBenchLevelBase
{
public:
    cBenchLevel()
    {
        m_level->m_base_ecology = 50;
        const struct
        {
            const char* type;
            int count;
        } mix[] = {{"Home", 300}, {"Grove", 30}, {"Shop", 30}, {"Shop", 100}, {"Plant", 40}};
        int i = 0;
        for (const auto& kind : mix)
            for (int n = 0; n < kind.count; ++n, ++i)
            {
                cUnitPtr unit = m_level->buildUnit(
                    kind.type, Vector2::ZERO,
                    m_level->cellCenterPoint(Vector2(static_cast<float>(i % 23), static_cast<float>(i / 23))));
                unit->setPlayer(true);
                unit->setState(US_IDLE, true);
                unit->setPowerOn(true);
            }
    }
};

void BM_RecomputeChain(benchmark::State& state)
{
    cBenchLevel bench;
    for (auto _ : state)
        bench.m_level->onActionFinished();
    state.counters["units"] = static_cast<double>(bench.m_level->m_units.size());
    state.counters["power_failure"] = bench.m_level->m_power_failure ? 1 : 0;
}
BENCHMARK(BM_RecomputeChain)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
