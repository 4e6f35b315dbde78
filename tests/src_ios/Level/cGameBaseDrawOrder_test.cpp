/*
 * Checks the depths a level gives its units so that those in front are drawn over those behind.
 * Building a unit puts it into a layer and links it with the units already there by edges that run
 * from back to front. Sorting then numbers the layer along these edges and turns the numbers into
 * depths, so the edges must exist before a sort. Where they form a cycle there is no valid order,
 * and the old depths stay.
 */
#include "Util/Util.h"
#include "src_ios/cLevelFixture.h"
#include <vector>

using namespace ruk;

namespace
{
// Ground layer from depth 100 in steps of 0.5; units layer above cells at 10, steps of 1.
class DrawOrder : public cLevelFixture
{
protected:
    // The ground layer starts at the initial depth itself (100, 100.5), the units layer one step
    // above the cells (10.5, 11). The step of 0.5 holds for both layers until a case sets another.
    DrawOrder()
    {
        m_level->m_initial_unit_deep = 100;
        m_level->m_cells_deep = 10;
        m_level->m_units_deep_growth = 0.5f;
    }
    static std::vector<Float> depths(const tUnitsPtrList& units)
    {
        std::vector<Float> out;
        for (const cUnitPtr& unit : units)
            out.push_back(unit->getDeep());
        return out;
    }
    // An edge names its target by a weak link and by a plain pointer. Both must agree, so an edge
    // whose unit has gone does not count.
    static bool hasEdge(const cUnitPtr& from, const cUnitPtr& to)
    {
        for (const cUnitView::sEdge& edge : from->m_edges)
            if (edge.link.lock() == to && edge.unit == to.get())
                return true;
        return false;
    }
};

TEST_F(DrawOrder, GroundLayerFromItsInitialDepth)
{
    cUnitPtr a = build("Tree", Vector2(0, 0));
    cUnitPtr b = build("Tree", Vector2(1, 1));
    EXPECT_TRUE(hasEdge(a, b) && !hasEdge(b, a));
    m_level->makeTopoSort(m_level->m_ground_layer);
    EXPECT_EQ(a->m_sort_index, 0);
    EXPECT_EQ(b->m_sort_index, 1);
    EXPECT_EQ(depths(m_level->m_ground_layer), (std::vector<Float>{100, 100.5f}));
}

// Neither of these cells is in front of the other, so no edge orders the two units and the one
// built last gets index 0.
TEST_F(DrawOrder, UnlinkedUnitsSortInReverseLayerOrder)
{
    cUnitPtr a = build("House", Vector2(0, 1));
    cUnitPtr b = build("House", Vector2(1, 0));
    EXPECT_TRUE(a->m_edges.empty() && b->m_edges.empty());
    m_level->makeTopoSort(m_level->m_units_layer);
    EXPECT_EQ(b->m_sort_index, 0);
    EXPECT_EQ(a->m_sort_index, 1);
}

TEST_F(DrawOrder, InFrontCases)
{
    const struct
    {
        const char *back_type, *front_type;
        Vector2 back_cell, front_cell;
        const char* why;
    } cases[] = {
        {"Pair", "House", {0, 0}, {1, 1}, "case 1: the corners meet diagonally"},
        {"House", "Long", {0, 0}, {1, 0}, "case 3: overlapping rows, further along x"},
        {"House", "House", {0, 0}, {0, 2}, "case 2: one column, further along y"},
    };
    for (const auto& c : cases)
    {
        cUnitPtr back = build(c.back_type, c.back_cell);
        cUnitPtr front = build(c.front_type, c.front_cell);
        EXPECT_TRUE(hasEdge(back, front)) << c.why;
        EXPECT_FALSE(hasEdge(front, back)) << c.why;
        // Both leave before the next pair is built on the same cells, so that each case sees only
        // its own two units.
        back->destroy();
        front->destroy();
    }
}

TEST_F(DrawOrder, UnitsOnOneCellFormACycleAndKeepTheirDepths)
{
    cUnitPtr a = build("House", Vector2(0, 0));
    cUnitPtr b = build("House", Vector2(0, 0));
    // A successful sort would hand out 10.5 and 11, so finding 3 and 4 afterwards shows that
    // nothing was written.
    a->setDeep(3);
    b->setDeep(4);
    EXPECT_TRUE(hasEdge(a, b) && hasEdge(b, a));
    EXPECT_FALSE(topological_sort(m_level->m_units_layer));
    m_level->makeTopoSort(m_level->m_units_layer);
    EXPECT_EQ(depths(m_level->m_units_layer), (std::vector<Float>{3, 4}));
}

TEST_F(DrawOrder, UnitsLayerStandsAboveTheCells)
{
    m_level->m_units_deep_growth = 1;
    build("House", Vector2(0, 0));
    build("House", Vector2(1, 1));
    build("House", Vector2(2, 2));
    m_level->makeTopoSort(m_level->m_units_layer);
    EXPECT_EQ(depths(m_level->m_units_layer), (std::vector<Float>{11, 12, 13}));
}

TEST_F(DrawOrder, CellsInALayerKeepTheirDepthInTheCell)
{
    cUnitPtr cell = make("LotCell", Vector2(0, 0));
    cell->setDeep(10);
    m_level->addSortUnit(cell);
    m_level->makeTopoSort(m_level->m_units_layer);
    EXPECT_EQ(cell->getCellDeep(), 10.5f);
    EXPECT_EQ(cell->getDeep(), 10) << "the view keeps its own depth";
}

TEST_F(DrawOrder, ALeavingUnitTakesItsEdgesAlong)
{
    cUnitPtr a = build("House", Vector2(0, 0));
    cUnitPtr gone = build("Block", Vector2(1, 1));
    cUnitPtr c = build("House", Vector2(4, 4));
    // Unit a had edges to both others. Its edge to the leaving unit must go too, or the sort would
    // follow it out of the layer. The two units that stay get consecutive depths, with no gap
    // where the third one was.
    m_level->delSortUnit(gone);
    EXPECT_TRUE(gone->m_edges.empty());
    EXPECT_FALSE(hasEdge(a, gone));
    EXPECT_EQ(a->m_edges.size(), 1u);
    m_level->makeTopoSort(m_level->m_units_layer);
    EXPECT_EQ(depths(m_level->m_units_layer), (std::vector<Float>{10.5f, 11}));
}

TEST_F(DrawOrder, MakingTheEdgesAgainDoublesThemAndSortsTheSame)
{
    for (int i = 0; i < 4; ++i)
        build("House", Vector2(static_cast<Float>(i % 2), static_cast<Float>(i)));
    tUnitsPtrList& layer = m_level->m_units_layer;
    m_level->makeTopoSort(layer);
    const std::vector<Float> before = depths(layer);
    const size_t edges = layer.front()->m_edges.size();
    // makeEdges appends without looking for edges that exist: building made one set, and two more
    // calls make three. Repeats lengthen the lists but do not change the order.
    m_level->makeEdges(layer);
    m_level->makeEdges(layer);
    EXPECT_EQ(layer.front()->m_edges.size(), 3 * edges);
    m_level->makeTopoSort(layer);
    EXPECT_EQ(depths(layer), before);
}
}
