/*
 * Checks how a level turns cell coordinates into map positions and back, and how it keeps its
 * cells: loading them from a level file, finding them by place, giving them to the units that
 * stand on them and redrawing them. The cases work on the fixture's level directly, and most load
 * cells first because a unit holds only cells that exist. One cell can sit in several lists at
 * once, so the cases compare the main list with the lookup by place, the waste and treasure lists
 * and the list of changed cells.
 */
#include "src_ios/cLevelFixture.h"

using namespace ruk;

namespace
{
class LevelGrid : public cLevelFixture
{
};

TEST_F(LevelGrid, CellCentresAndTheCellsUnderMapPositions)
{
    EXPECT_EQ(m_level->cellCenterPoint(Vector2(2, 3)), Vector2(460, 200));
    EXPECT_EQ(m_level->fromCellsToScreenPos(Vector2(2, 3)), Vector2(460, 200));
    // With right (40, 20) and down (-40, 20), cell (0, 0) is centred on (500, 100). The point
    // (460, 219) lies 19 below the centre of (2, 3), which is 19 / 40 = 0.475 of a cell along both
    // axes and still rounds to (2, 3); 221 gives 0.525 and moves on to (3, 4). The point (500, 70)
    // is at -0.75 on both axes and must give -1; adding a half and truncating would give 0.
    const struct
    {
        Vector2 pos, cell;
    } cases[] = {{{460, 200}, {2, 3}}, {{460, 219}, {2, 3}}, {{460, 221}, {3, 4}}, {{500, 70}, {-1, -1}}};
    for (const auto& c : cases)
        EXPECT_EQ(m_level->posOnMapToCell(c.pos), c.cell) << c.pos;
    // The round trip has to be exact on both sides of zero, so a rounding that treats negative
    // coordinates differently fails here.
    for (int x = -5; x <= 20; ++x)
        for (int y = -5; y <= 20; ++y)
        {
            const Vector2 cell(static_cast<Float>(x), static_cast<Float>(y));
            ASSERT_EQ(m_level->posOnMapToCell(m_level->cellCenterPoint(cell)), cell);
        }
    EXPECT_EQ(m_level->posOnMapToCell(m_level->cellCenterPoint(Vector2(-0.75f, 0))), Vector2(-1, 0))
        << "a point -0.5 along x from the edge of cell 0 rounds down";
}

TEST_F(LevelGrid, AxesThatCannotBeInvertedAreRefusedNamingThem)
{
    // Twice the right axis, so the determinant 40 * 40 - 80 * 20 is 0 and a position belongs to no
    // single cell.
    m_level->m_cell_offset_down = Vector2(80, 40);
    const std::string parallel = failure([&] { m_level->posOnMapToCell(Vector2(1, 1)); });
    EXPECT_NE(parallel.find("right (40.000000, 20.000000) and down (80.000000, 40.000000) are parallel"),
              std::string::npos)
        << parallel;
    // These axes are not parallel (0 * 20 - (-40) * 20 = 800) but are refused all the same: the
    // conversion needs a right axis with an x part.
    m_level->m_cell_offset_right = Vector2(0, 20);
    m_level->m_cell_offset_down = Vector2(-40, 20);
    EXPECT_NE(failure([&] { m_level->posOnMapToCell(Vector2(1, 1)); }).find("without x"), std::string::npos);
}

TEST_F(LevelGrid, CellsOfTheLevelFile)
{
    // The depth has to be set before the load, since the cells take it over then.
    m_level->m_cells_deep = 7;
    // The third cell carries both waste flags and so lands in two lists. The fourth repeats the
    // place (1, 0): the lookup then gives the later cell, and the road cell can be reached only
    // through the lists.
    loadCells("<C Type='LotCell' Pos='0 0' Waste='true'/>"
              "<C Type='RoadCell' Pos='1 0' Treasure='true' Flooded='true'/>"
              "<C Type='LotCell' Pos='2 0' Waste='true' WaterWaste='true'/>"
              "<C Type='LotCell' Pos='1 0'/>");
    ASSERT_EQ(m_level->m_cells.size(), 4u) << "a repeated Pos stays in the list";
    cUnitPtr first = m_level->m_cells.front();
    EXPECT_EQ(first->getPosition(), m_level->cellCenterPoint(Vector2(0, 0)));
    EXPECT_EQ(first->getDeep(), 7);
    EXPECT_EQ(first->getState(), US_HIDDEN);
    EXPECT_TRUE(first->getId().empty());
    cUnitPtr road = *std::next(m_level->m_cells.begin());
    cUnitPtr third = *std::next(m_level->m_cells.begin(), 2);
    cUnitPtr later = m_level->m_cells.back();
    EXPECT_TRUE(road->isFlooded() && road->isTreasureCell());
    EXPECT_EQ(m_level->m_waste_cells, (tUnitsPtrVector{first, third}));
    EXPECT_EQ(m_level->m_water_waste_cells, (tUnitsPtrVector{third}));
    EXPECT_EQ(m_level->m_treasure_cells, (tUnitsPtrVector{road}));
    EXPECT_EQ(m_level->getCell(Vector2(1, 0)), later) << "the later cell of a place is the one found";
    EXPECT_EQ(m_level->getCell(Vector2(2.9f, 0.9f)), third) << "coordinates are truncated";
    EXPECT_FALSE(m_level->getCell(Vector2(-1, 0)));
}

TEST_F(LevelGrid, ALevelFileWithoutCellsHasNone)
{
    auto xml = xmlDocument("<Level/>");
    m_level->loadStaticMap(xml.get());
    EXPECT_TRUE(m_level->m_cells.empty() && m_level->m_cells_map.empty() && m_level->m_waste_cells.empty());
}

TEST_F(LevelGrid, CellKeysThatWouldCollideAreRefusedNamingTheFile)
{
    // Rows -5 to 995 are 1001 and are refused, while rows 0 to 999 below are exactly 1000 and
    // load. A refused load leaves no cells behind.
    const std::string refused = failure([&] {
        loadCells("<C Type='LotCell' Pos='0 -5'/><C Type='LotCell' Pos='1 995'/>", "Levels/9.xml");
    });
    EXPECT_NE(refused.find("Levels/9.xml run from y -5 to 995"), std::string::npos) << refused;
    EXPECT_TRUE(m_level->m_cells.empty());
    loadCells("<C Type='LotCell' Pos='0 0'/><C Type='LotCell' Pos='1 999'/>");
    EXPECT_EQ(m_level->m_cells.size(), 2u);
    EXPECT_FALSE(m_level->getCell(Vector2(1, -1))) << "a key outside the rows names no cell of another column";
}

TEST_F(LevelGrid, AUnitHoldsTheCellsUnderItThatExist)
{
    loadCells(lots(0, 0, 0, 3));
    // A 2 x 2 unit over column 0 and the missing column 1.
    cUnitPtr block = build("Block", Vector2(0, 1));
    ASSERT_EQ(block->getCellMin(), Vector2(0, 1));
    ASSERT_EQ(block->getInsideUnits().size(), 2u);
    for (const cUnitPtr& cell : block->getInsideUnits())
    {
        EXPECT_EQ(cell->getHolder(), block);
        EXPECT_EQ(cell->getState(), US_HIDDEN);
    }
    cUnitPtr trash = build("Trash", Vector2(0, 0));
    EXPECT_EQ(trash->getInsideUnits().front()->getState(), US_IDLE) << "the plot shows under garbage";
    EXPECT_TRUE(build("Flowers", Vector2(0, 3))->getInsideUnits().empty()) << "decorations hold no cells";

    // Assigning the cells again has to replace the earlier ones; appending would bring the block
    // to 4.
    m_level->updateUnitsCells();
    EXPECT_EQ(block->getInsideUnits().size(), 2u);
}

TEST_F(LevelGrid, PerimeterListsEveryBorderCellCornersTwice)
{
    loadCells(lots(0, 0, 5, 5));
    cUnitPtr wide = make("Wide", Vector2(2, 2));
    tUnitsPtrList cells;
    // The walk ends on the cell it began with, so the list holds repeats. A caller that must
    // handle a cell once has to drop them itself.
    m_level->getUnitPerimeter(wide, cells);
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells.front()->getCellPos(), Vector2(2, 1));
    EXPECT_EQ(cells.back()->getCellPos(), Vector2(2, 1));
    tUnitsPtrList one;
    m_level->getUnitPerimeter(make("House", Vector2(0, 0)), one);
    EXPECT_EQ(one.size(), 4u);
}

TEST_F(LevelGrid, ChangedCellsAreListedOnce)
{
    loadCells(lots(0, 0, 1, 0));
    cUnitPtr cell = m_level->getCell(Vector2(0, 0));
    m_level->addCell(cell);
    m_level->addCell(cell);
    EXPECT_EQ(m_level->m_changed_cells.size(), 1u);
}

TEST_F(LevelGrid, DeletedCellsLeaveTheFieldButStayListedAsChanged)
{
    loadCells(lots(0, 0, 1, 0));
    cUnitPtr cell = m_level->getCell(Vector2(0, 0));
    m_level->addCell(cell);
    // Shown first, so that US_HIDDEN at the end proves that deleteCell hides the cell and not that
    // it was still hidden from the load.
    cell->setState(US_IDLE, true);
    m_level->deleteCell(cell);
    EXPECT_EQ(m_level->m_cells.size(), 1u);
    EXPECT_FALSE(m_level->getCell(Vector2(0, 0)));
    EXPECT_EQ(cell->getState(), US_HIDDEN);
    // Code that walks the changed cells can therefore meet one that getCell no longer finds.
    EXPECT_EQ(m_level->m_changed_cells.size(), 1u);
}

TEST_F(LevelGrid, RoadTilesAndThePlotRedraw)
{
    loadCells(lots(0, 0, 2, 0) + "<C Type='RoadCell' Pos='3 0'/>");
    cUnitPtr road = m_level->getCell(Vector2(3, 0));
    // The last argument becomes the number in the id, and the same call links the tile to its road
    // cell.
    cUnitPtr tile = m_level->createRoadTile("RoadTile", road, 0);
    EXPECT_EQ(tile->getId(), "rt0");
    EXPECT_EQ(road->getRoadTile(), tile);
    EXPECT_TRUE(tile->getPlayer());
    EXPECT_EQ(tile->getState(), US_HIDDEN);
    EXPECT_EQ(tile->getPosition(), m_level->cellCenterPoint(Vector2(3, 0)));

    build("House", Vector2(0, 0));
    build("Trash", Vector2(1, 0));
    m_level->drawGraph("LotCell");
    EXPECT_EQ(m_level->getCell(Vector2(0, 0))->getState(), US_HIDDEN) << "under a house";
    EXPECT_EQ(m_level->getCell(Vector2(1, 0))->getState(), US_IDLE) << "under garbage";
    EXPECT_EQ(m_level->getCell(Vector2(2, 0))->getState(), US_IDLE) << "free";
    EXPECT_EQ(road->getState(), US_HIDDEN) << "another cell type is left alone";
}
}
