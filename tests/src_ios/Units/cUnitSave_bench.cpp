// Writing the unit and cell records of a level with 500 units and 300 changed plots.
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "../benchLevelData.h"
#include "support/cResourceTestRoot.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include <OgreDataStream.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
using ruk::Vector2;

// Only the writing of the records is timed; the level, the numbering of its units and the buffer
// are made once before the loop.
void BM_SaveUnitsAndCells(benchmark::State& state)
{
    cResourceTestRoot data;
    writeBenchLevelData(data);
    std::unique_ptr<cGameConfig> config(new cGameConfig());
    std::unique_ptr<cGameBase> level(new cGameBase());
    level->m_cell_offset_right = Vector2(40, 20);
    level->m_cell_offset_down = Vector2(-40, 20);

    std::string cells;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 15; ++y)
            cells += "<C Type='LotCell' Pos='" + std::to_string(x) + " " + std::to_string(y) + "'/>";
    auto xml = xmlDocument("<Level><Cells>" + cells + "</Cells></Level>");
    level->loadStaticMap(xml.get());
    // Each of the 20 x 15 plots is listed as changed by hand, which gives the save its 300 cell
    // records.
    for (const cUnitPtr& cell : level->m_cells)
        level->addCell(cell);
    // The houses stand 25 to a row in 20 rows, so they reach past the 20 x 15 plots. Ids of
    // differing length and a differing number of men keep the records from being all alike.
    for (int i = 0; i < 500; ++i)
    {
        cUnitPtr unit = level->buildUnit("House", Vector2::ZERO,
                                         level->cellCenterPoint(Vector2(static_cast<float>(i % 25),
                                                                        static_cast<float>(i / 25))));
        unit->setId("house" + std::to_string(i));
        unit->m_resources.addItem("Men", i);
    }
    // Records name a holder by its number, so the numbering is complete before the first one is
    // written.
    cUnit::tUnitsIDs ids;
    ruk::Int number = 0;
    for (const cUnitPtr& unit : level->m_units)
        ids[unit] = number++;

    // The buffer does not grow. Its 131072 bytes have to hold 500 unit records of 80 bytes plus
    // their texts and items, and 300 cell records of 18.
    Ogre::MemoryDataStream out(1 << 17);
    for (auto _ : state)
    {
        // Each round overwrites the last, so the position at the end is the size of a single save.
        out.seek(0);
        for (const cUnitPtr& unit : level->m_units)
            cUnit::saveUnit(out, unit, ids);
        for (const cUnitPtr& cell : level->m_changed_cells)
            cell->saveCell(out, ids);
        benchmark::DoNotOptimize(out.tell());
    }
    state.counters["bytes"] = static_cast<double>(out.tell());

    // The registry of unit types goes last, after the numbering, the level and whatever freeAll
    // releases.
    ids.clear();
    level.reset();
    ruk::cScavenger::freeAll();
    delete cUnitsConfig::getSingletonPtr();
}
BENCHMARK(BM_SaveUnitsAndCells)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
