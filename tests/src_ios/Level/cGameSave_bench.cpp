// The level save of a running level of 300 houses with actions under way and 100 changed
// cells: the whole file built in memory, written beside the save and renamed over it.
#include "src_ios/cSaveFixture.h"
#include "support/cNullTutorialManager.h"
#include <benchmark/benchmark.h>

namespace
{
// Borrows the save fixture outside a test run to get a level in play. cNoTutorial is the first
// base, so it is constructed before the fixture and destroyed after it.
class cBenchSavedLevel : private cNoTutorial, public cSaveFixture
{
public:
    cBenchSavedLevel()
    {
        std::string units;
        // 15 rows of 20 houses fill the plots (0, 0) to (19, 14), which gives the 300 units.
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                units += "<U Type='House' Cell='" + std::to_string(x) + " " + std::to_string(y) + "' IsPlayer='true'/>";
        writeLevel("Power='1000' no_damage_delay='1000 1000'",
                   "<InitialResources><R Name='Money' Count='500000'/><R Name='Men' Count='900'/></InitialResources>"
                   "<Goals><G type='16' number='999'/></Goals><Cells>" +
                       cells("LotCell", 0, 0, 19, 14) + "</Cells><Units>" + units + "</Units>");
        cGame& game = playLevel(false);
        int upgrades = 0;
        // The counter rises after the comparison, so the first 50 units are sent to upgrade; the
        // same form below takes the first 100 cells.
        for (const cUnitPtr& unit : game.m_units)
            if (upgrades++ < 50)
                game.m_controller.upgradeUnit(unit);
        int changed = 0;
        for (const cUnitPtr& cell : game.m_cells)
            if (changed++ < 100)
                game.addCell(cell);
    }
    // The test base class leaves this pure virtual, so the class needs a body before an object of
    // it can be made.
    void TestBody() override {}
    cGame& game() { return *m_game; }
};

void BM_LevelSave(benchmark::State& state)
{
    cBenchSavedLevel bench;
    cGame& game = bench.game();
    // An untimed save first, so that the timed ones replace an existing file.
    game.save();
    for (auto _ : state)
        game.save();
    // The counters report what the level and its file really hold, so a time can be read against
    // the amount of data behind it.
    state.counters["units"] = static_cast<double>(game.m_units.size());
    state.counters["actions"] = static_cast<double>(game.m_controller.getStartedActions().size());
    state.counters["cells"] = static_cast<double>(game.m_changed_cells.size());
    state.counters["bytes"] = static_cast<double>(readFile(getBinarySaveName()).size());
}
BENCHMARK(BM_LevelSave)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
