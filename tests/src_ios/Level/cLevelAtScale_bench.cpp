// A level at scale in the game's window, with the shipped data and its HUD: 300 cottages
// that pay rent, 100 cars and walkers on a grid of roads closed on every side. Measured
// apart: the level's logic alone (time per frame) and whole drawn frames (the level's
// logic, the UI pass and the drawing of every view); drawing is their difference. Beside
// them the unloading of unused textures that the level's logic does each frame, alone, and
// a texture let go and taken up again a frame later (a shopper's when the last one has
// gone in and the next comes out), which that unloading decodes anew.
#include "Controllers/TrafficGeometry.h"
#include "Units/cUnit.h"
#include "src_ios/cShippedLevelFixture.h"
#include "resources/iResourceManager.h"
#include "support/cTempDir.h"
#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sys/stat.h>

namespace
{
using namespace ruk;

const int SIDE = 26;
const int HOUSES = 300;
const int MOVERS = 100;
// The level the file stands in for: its timings and place on the map serve.
const Int LEVEL = 12;

// Roads in the rows and columns 8k and 8k + 1, from 0 to 25: crossings all round.
bool isRoad(int x, int y) { return x % 8 < 2 || y % 8 < 2; }

std::string levelText()
{
    std::string cells, units;
    int houses = 0;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
        {
            const std::string pos = std::to_string(x) + " " + std::to_string(y);
            cells += std::string("<Cell Type=\"") + (isRoad(x, y) ? "RoadCell" : "LotCell") + "\" Pos=\"" + pos + "\"/>";
            if (!isRoad(x, y) && houses++ < HOUSES)
                units += "<Unit Type=\"Cottage\" Cell=\"" + pos + "\" IsPlayer=\"true\"/>";
        }
    // Power for every house; no hazard within the run.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Level Power=\"1000\" no_damage_delay=\"9999 9999\" "
           "treasure_delay=\"9999 9999\" comics=\"0\" water_tile=\"textures/levels/water_lake.png\"><Background>"
           "<Back Visible=\"true\" Enable=\"true\" Position=\"512 384\" Size=\"1366 768\" Deep=\"-20\" "
           "Picture=\"textures/levels/back_n12.png\"/></Background><InitialResources><Res Name=\"Money\" "
           "Count=\"5000\"/><Res Name=\"Men\" Count=\"16\"/></InitialResources><Goals><Goal type=\"8\" "
           "number=\"99999\" icon=\"goal_people\" text=\"Reach 99999 people\" title=\"Crowded\" descr=\"Many.\"/>"
           "</Goals><Cells>" +
           cells + "</Cells><Units>" + units + "</Units></Level>";
}

class cBenchLevelAtScale : public cShippedLevelFixture
{
public:
    cBenchLevelAtScale()
    {
        mkdir(m_folder.file("Levels").c_str(), 0755);
        std::ofstream(m_folder.file(cGame::levelFile(LEVEL))) << levelText();
        // The first archive indexed with a name is the one read: the shipped data goes behind
        // the file.
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        const Ogre::Archive& shipped =
            *groups.findResourceFileInfo(RESOURCE_GROUP_GAME_DATA, cGame::levelFile(LEVEL))->at(0).archive;
        const String shippedName = shipped.getName(), shippedType = shipped.getType();
        groups.removeResourceLocation(shippedName, RESOURCE_GROUP_GAME_DATA);
        groups.addResourceLocation(m_folder.path(), "FileSystem", RESOURCE_GROUP_GAME_DATA, true, true);
        groups.addResourceLocation(shippedName, shippedType, RESOURCE_GROUP_GAME_DATA, true, true);
        sLevelInfo info;
        info.level = LEVEL;
        m_game = new cGame(info, nullptr);
        cTestApplication& app = m_engine.app();
        // One load step per frame: a step a unit.
        for (int frame = 0; frame < 20 * SIDE * SIDE && !m_game->processLoad(); ++frame)
            app.frames(1);
        m_game->onLoadFinish();
        app.frames(3);
        m_game->runLevel();
        addMovers();
        // Every house is paid, and its rent cycle starts again.
        m_game->forceGiveRent();
        app.frames(10);
    }
    void TestBody() override {}

    cGame& game() { return *m_game; }
    cTestApplication& app() { return m_engine.app(); }
    int movers() const { return m_movers; }

private:
    // Half cars, half walkers, on every other lane cell.
    void addMovers()
    {
        cUnitsConfig& types = *cUnitsConfig::getSingletonPtr();
        const Int car = types.unitIntType("Car"), walker = types.unitIntType("Walker");
        GameController& controller = m_game->m_controller;
        int lanes = 0, vehicles = 0, peds = 0;
        for (const cUnitPtr& cell : m_game->m_cells)
        {
            if (!cell->isTypeOf("RoadCell") || cell->getRoadKind() != ROAD_LANE || lanes++ % 2 != 0)
                continue;
            if (vehicles <= peds && vehicles < MOVERS / 2)
            {
                controller.moveVehicle(makeTrafficUnit(*m_game, "vehicle", car), cell);
                ++vehicles;
            }
            else if (peds < MOVERS / 2)
            {
                controller.movePed(makeTrafficUnit(*m_game, "ped", walker), cell);
                ++peds;
            }
        }
        m_movers = vehicles + peds;
    }

    cTempDir m_folder;
    int m_movers = 0;
};

void report(benchmark::State& state, cBenchLevelAtScale& bench)
{
    const cGame& game = bench.game();
    state.counters["units"] = static_cast<double>(game.m_units.size());
    state.counters["movers"] = bench.movers();
    state.counters["running"] = game.m_level_state == LEVEL_RUNNING ? 1 : 0;
}

void levelLogic(benchmark::State& state)
{
    cBenchLevelAtScale bench;
    cGame& game = bench.game();
    for (auto _ : state)
        game.process();
    report(state, bench);
}

void levelFrames(benchmark::State& state)
{
    cBenchLevelAtScale bench;
    for (auto _ : state)
        bench.app().frames(1);
    report(state, bench);
}

void unloadUnusedTextures(benchmark::State& state)
{
    cBenchLevelAtScale bench;
    iResourceManager& resources = *iResourceManager::getSingletonPtr();
    for (auto _ : state)
        resources.unloadUnusedTextures();
    report(state, bench);
}

void retakeTexture(benchmark::State& state)
{
    cBenchLevelAtScale bench;
    iResourceManager& resources = *iResourceManager::getSingletonPtr();
    for (auto _ : state)
    {
        resources.getTexture("textures/units/shopper.png");
        resources.unloadUnusedTextures();
    }
    report(state, bench);
}

// The game's errors are thrown as their trace.
void run(benchmark::State& state, void (*measure)(benchmark::State&))
{
    try
    {
        measure(state);
    }
    catch (const String& trace)
    {
        state.SkipWithError(trace.c_str());
    }
}

void BM_LevelAtScaleLogic(benchmark::State& state) { run(state, levelLogic); }
BENCHMARK(BM_LevelAtScaleLogic)->Unit(benchmark::kMicrosecond);

void BM_LevelAtScaleUnloadUnusedTextures(benchmark::State& state) { run(state, unloadUnusedTextures); }
BENCHMARK(BM_LevelAtScaleUnloadUnusedTextures)->Unit(benchmark::kMicrosecond);

void BM_LevelAtScaleRetakeTexture(benchmark::State& state) { run(state, retakeTexture); }
BENCHMARK(BM_LevelAtScaleRetakeTexture)->Unit(benchmark::kMicrosecond);

// CPU time of the whole process: the software renderer draws in threads of its own.
void BM_LevelAtScaleFrame(benchmark::State& state) { run(state, levelFrames); }
BENCHMARK(BM_LevelAtScaleFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}

BENCHMARK_MAIN();
