/*
 * Follows a level from an empty start to its deletion, reading its lists, counters and layers
 * directly. The fixture owns the level in m_level; the tests put cells and units in it and compare
 * ids, depths and states with exact values. Taking a level down has two stages: finishLevel
 * empties the lists but leaves an object that can still be read, while destroyMe hands the level
 * to cScavenger, whose freeAll deletes it. A test of the second stage must release m_level first,
 * as the level then has another owner.
 */
#include "UI/Hud/cLevelUI.h"
#include "src_ios/cLevelFixture.h"

using namespace ruk;

namespace
{
class LevelBase : public cLevelFixture
{
};

TEST_F(LevelBase, AnEmptyLevelIsTheRunningLevelWithItsBagReportingToIt)
{
    EXPECT_EQ(cGameBase::getRunningLevel(), m_level.get());
    EXPECT_EQ(m_level->m_level_state, 0);
    EXPECT_EQ(m_level->m_controller.getGame(), m_level.get());
    EXPECT_FALSE(m_level->m_level_ui || m_level->m_tool_panel);
    EXPECT_EQ(m_level->getParent(), nullptr);
    // Deleting the level must also clear the running-level pointer, or later callers would get a
    // dangling one.
    m_level.reset();
    EXPECT_EQ(cGameBase::getRunningLevel(), nullptr);
}

TEST_F(LevelBase, IdsComeFromOneCounterAndNeverRepeatOneTheLevelHolds)
{
    loadCells(lots(0, 0, 3, 3) + "<C Type='RoadCell' Pos='4 0'/><C Type='RoadCell' Pos='4 1'/>"
                                 "<C Type='RoadCell' Pos='4 2'/>");
    // The three tiles use up numbers 0 to 2. The prefix depends on the kind of object but the
    // number is shared, so the house built next is bu3 and not bu0.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(m_level->createRoadTile("RoadTile", m_level->getCell(Vector2(4, y)), 0)->getId(),
                  "rt" + std::to_string(y));
    cUnitPtr first = build("House", Vector2(0, 0));
    EXPECT_EQ(first->getId(), "bu3");

    // A resumed level keeps its saved ids; play counts from 1 again.
    first->setId("bu1");
    build("House", Vector2(1, 0))->setId("bu2");
    // With the counter back at 1, both bu1 and bu2 are taken by living houses, so the search has
    // to move on to bu3.
    m_level->m_unit_counter = 1;
    cUnitPtr played = build("House", Vector2(2, 0));
    EXPECT_EQ(played->getId(), "bu3");
    EXPECT_EQ(m_level->getUnitById("bu1"), first);
    EXPECT_FALSE(m_level->getUnitById("rt0")) << "road tiles are not searched";
    EXPECT_FALSE(m_level->getUnitById("")) << "nor are cells";
}

TEST_F(LevelBase, BuiltUnitsJoinTheirListsAndLayers)
{
    cUnitPtr flowers = build("Flowers", Vector2(0, 0));
    cUnitPtr tree = build("Tree", Vector2(1, 0));
    cUnitPtr house = build("House", Vector2(2, 0));
    EXPECT_EQ(m_level->m_units, (tUnitsPtrList{flowers, tree, house}));
    // The flowers are in m_units but in neither layer list below, so they take no part in the
    // depth sorting.
    EXPECT_EQ(flowers->getDeep(), 0);
    EXPECT_EQ(m_level->m_ground_layer, (tUnitsPtrList{tree}));
    EXPECT_EQ(m_level->m_units_layer, (tUnitsPtrList{house}));
    EXPECT_EQ(m_level->m_house_count, 1);
    EXPECT_NE(failure([&] { build("Castle", Vector2(0, 0)); }).find("Castle"), std::string::npos);
}

TEST_F(LevelBase, ADestroyedUnitLeavesAndItsLayerIsSortedUnlessTheLevelIsFinished)
{
    m_level->m_cells_deep = 10;
    m_level->m_units_deep_growth = 1;
    cUnitPtr a = build("House", Vector2(0, 0));
    cUnitPtr b = build("House", Vector2(1, 1));
    cUnitPtr c = build("House", Vector2(2, 2));
    // Depths count up from m_cells_deep in steps of the growth: c is third, 10 + 3 * 1 = 13. Once
    // b is gone it is second, 10 + 2 * 1 = 12.
    m_level->makeTopoSort(m_level->m_units_layer);
    ASSERT_EQ(c->getDeep(), 13);
    b->destroy();
    EXPECT_EQ(m_level->m_units, (tUnitsPtrList{a, c}));
    EXPECT_EQ(m_level->m_house_count, 2);
    EXPECT_EQ(c->getDeep(), 12) << "sorted again";

    // In this state a destroyed unit still leaves its layer, but no sort follows: c would
    // otherwise drop to 11.
    m_level->m_level_state = cGameBase::STATE_FINISHED;
    a->destroy();
    EXPECT_EQ(m_level->m_units_layer, (tUnitsPtrList{c}));
    EXPECT_EQ(c->getDeep(), 12) << "depths stay while the level is taken apart";
}

TEST_F(LevelBase, FinishLevelTakesEverythingDownAndIsHarmlessTwice)
{
    loadCells(lots(0, 0, 1, 0) + "<C Type='RoadCell' Pos='2 0'/>");
    cUnitPtr house = build("House", Vector2(0, 0));
    cUnitPtr tile = m_level->createRoadTile("RoadTile", m_level->getCell(Vector2(2, 0)), 0);
    // The local pointers keep the house, the tile and the plot readable after the level has
    // emptied its own lists.
    cUnitPtr cell = m_level->getCell(Vector2(0, 0));
    m_level->addCell(cell);
    m_level->finishLevel();
    EXPECT_EQ(m_level->m_level_state, cGameBase::STATE_FINISHED);
    EXPECT_TRUE(house->isDestroyed() && tile->isDestroyed());
    EXPECT_EQ(house->getState(), US_HIDDEN);
    EXPECT_FALSE(cell->getHolder());
    EXPECT_TRUE(m_level->m_units.empty() && m_level->m_road_tiles.empty() && m_level->m_cells.empty() &&
                m_level->m_cells_map.empty() && m_level->m_units_layer.empty());
    EXPECT_EQ(m_level->m_changed_cells.size(), 1u) << "kept until the level goes";
    m_level->finishLevel();
    EXPECT_EQ(m_level->m_level_state, cGameBase::STATE_FINISHED);
}

TEST_F(LevelBase, DestroyMeWithoutHudDiscardsOnlyTheLevelView)
{
    // The fixture must give up ownership here, or it would delete the level a second time after
    // freeAll.
    cGameBase* level = m_level.release();
    level->show();
    level->destroyMe();
    EXPECT_TRUE(cScavenger::isInGarbage(level));
    EXPECT_FALSE(level->isVisible() || level->isEnabled());
    cScavenger::freeAll();
    EXPECT_EQ(cGameBase::getRunningLevel(), nullptr);
}

TEST_F(LevelBase, DestroyMeDiscardsThePanelAndTheHudGoesWithTheLevel)
{
    cLevelUI* hud = new cLevelUI(nullptr);
    hud->show();
    cView* panel = new cView(hud);
    m_level->m_level_ui = hud;
    m_level->m_tool_panel = panel;
    cGameBase* level = m_level.release();
    level->destroyMe();
    EXPECT_EQ(level->m_tool_panel, nullptr);
    EXPECT_TRUE(cScavenger::isInGarbage(panel));
    // The panel is discarded on its own, so it must no longer hang under the HUD, which lives
    // longer.
    EXPECT_EQ(panel->getParent(), nullptr);
    // The units' bars and coins live under the HUD: it goes after them, with the level.
    EXPECT_EQ(level->m_level_ui, hud);
    EXPECT_FALSE(hud->isVisible());
    EXPECT_FALSE(cScavenger::isInGarbage(hud));
    cScavenger::freeAll();
}

TEST_F(LevelBase, UnitsAndPlotsTakeTheirStartingLook)
{
    loadCells(lots(0, 0, 1, 0) + "<C Type='RoadCell' Pos='2 0'/>");
    cUnitPtr house = build("House", Vector2(0, 0));
    house->disable();
    cUnitPtr tile = m_level->createRoadTile("RoadTile", m_level->getCell(Vector2(2, 0)), 0);
    m_level->initUnitsForZoom();
    m_level->initUnitsBeforePlay();
    EXPECT_EQ(house->getState(), US_IDLE);
    EXPECT_TRUE(house->isEnabled());
    EXPECT_EQ(tile->getState(), US_IDLE);
    EXPECT_EQ(m_level->getCell(Vector2(1, 0))->getState(), US_IDLE);
    // A plot covered by a unit stays hidden, while the free plot beside it shows as idle.
    EXPECT_EQ(m_level->getCell(Vector2(0, 0))->getState(), US_HIDDEN);
}
}
