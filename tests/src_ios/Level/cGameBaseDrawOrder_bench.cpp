// The draw order of a 500-unit layer: a whole sort, and one unit joining the layer.
#include "Units/cUnit.h"
#include "src_ios/benchLevelData.h"
#include <benchmark/benchmark.h>

namespace
{
using ruk::Vector2;

// A level with a layer of n houses on a square of cells, edges made as they were built.
class cBenchLevel : public cBenchLevelBase
{
public:
    explicit cBenchLevel(int n)
    {
        m_level->m_units_deep_growth = 1;
        int side = 1;
        while (side * side < n)
            ++side;
        for (int i = 0; i < n; ++i)
            build(Vector2(static_cast<float>(i % side), static_cast<float>(i / side)));
    }
    cUnitPtr build(const Vector2& cell)
    {
        return m_level->buildUnit("House", Vector2::ZERO, m_level->cellCenterPoint(cell));
    }
};

void BM_SortLayer(benchmark::State& state)
{
    cBenchLevel bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.m_level->makeTopoSort(bench.m_level->m_units_layer);
}
BENCHMARK(BM_SortLayer)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_AddUnitToLayer(benchmark::State& state)
{
    cBenchLevel bench(static_cast<int>(state.range(0)));
    cUnitPtr unit = bench.build(Vector2(11, 11));
    bench.m_level->delSortUnit(unit);
    for (auto _ : state)
    {
        bench.m_level->addSortUnit(unit);
        state.PauseTiming();
        bench.m_level->delSortUnit(unit);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddUnitToLayer)->Arg(500)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
