/*
 * Checks where a house or garbage may stand and how a dragged house recolours the plots.
 * canBuildUnitHere reads the marks already on the cells and takes US_PLAYER as buildable, while
 * canBuildDragHouseHere first repaints the plots for the dragged unit and then gives its answer.
 * Tests of the first therefore mark plots by hand, and tests of the second go through judge(),
 * which sets the level's drag fields directly. Both depend on the cell states, so a state left
 * over from one step changes the next.
 */
#include "src_ios/cDragFixture.h"

using namespace ruk;

namespace
{
class Placement : public cDragFixture
{
protected:
    // A field of plots (0, 0) to (9, 9), every plot marked buildable.
    cGame& field()
    {
        cGame& game = level(cells("LotCell", 0, 0, 9, 9));
        // Stands in for the painting that a drag does; an unmarked plot is refused even when it is
        // free.
        for (const cUnitPtr& plot : game.m_cells)
            plot->setState(US_PLAYER, true);
        return game;
    }
    // The dragged house of the type at the cell, judged there.
    Bool judge(const std::string& type_name, int x, int y)
    {
        m_game->m_drag_unit_type = type(type_name);
        m_game->m_drag_unit = cUnit::createUnit(m_game.get(), "drag_unit", type(type_name)->m_type_id, 0, at(x, y));
        m_game->m_drag_unit->setState(US_IDLE, true);
        // The unit's position and the drag cell have to name the same place, so both come from the
        // same x and y.
        m_game->m_drag_cell = Vector2(float(x), float(y));
        return m_game->canBuildDragHouseHere();
    }
    eUnitState state(int x, int y) const { return cell(x, y)->getState(); }
};

TEST_F(Placement, AFootprintCoversTheCellsAroundItsAnchor)
{
    struct sCase
    {
        const char* type;
        int x0, y0, x1, y1;
    };
    // The corners are inclusive. An odd size is centred on the anchor, so Three at 5 covers 4 to
    // 6; an even size reaches one cell further up than down, so Two covers 5 to 6 and Four 4 to 7.
    const sCase cases[] = {{"House", 5, 5, 5, 5}, {"Two", 5, 5, 6, 6}, {"Three", 4, 4, 6, 6}, {"Four", 4, 4, 7, 7}};
    cGame& game = field();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        const Vector2 anchor(5, 5);
        EXPECT_TRUE(game.canBuildUnitHere(anchor, type(c.type)));
        // Each cell inside the footprint refuses the type once it is not marked; the
        // ring of cells around it never does.
        for (int x = 3; x <= 8; ++x)
            for (int y = 3; y <= 8; ++y)
            {
                const bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                // One cell at a time loses its mark and gets it back below, so a refusal can be
                // put down to that cell. The range 3 to 8 leaves a ring of one cell around the
                // largest footprint, 4 to 7.
                cell(x, y)->setState(US_IDLE, true);
                EXPECT_EQ(game.canBuildUnitHere(anchor, type(c.type)), !inside) << x << " " << y;
                cell(x, y)->setState(US_PLAYER, true);
            }
    }
}

TEST_F(Placement, BuildingNeedsMarkedFreePlotsInsideTheField)
{
    cGame& game = level(cells("LotCell", 0, 0, 9, 9) + cells("RoadCell", 10, 0, 10, 9));
    const cUnitTypePtr house = type("House");
    EXPECT_FALSE(game.canBuildUnitHere(Vector2(5, 5), house)) << "a free plot outside a drag";
    cell(5, 5)->setState(US_PLAYER, true);
    EXPECT_TRUE(game.canBuildUnitHere(Vector2(5, 5), house));

    // Marked like a buildable plot, so that the refusal comes from the kind of cell and not from a
    // missing mark.
    cell(10, 5)->setState(US_PLAYER, true);
    EXPECT_FALSE(game.canBuildUnitHere(Vector2(10, 5), house)) << "a road cell";
    for (const cUnitPtr& plot : game.m_cells)
        plot->setState(US_PLAYER, true);
    // Two at (9, 9) needs column 10, which is road, and row 10, which has no cells.
    EXPECT_FALSE(game.canBuildUnitHere(Vector2(9, 9), type("Two"))) << "past the edge";
    EXPECT_FALSE(game.canBuildUnitHere(Vector2(-1, 3), house));
    // A type of no cells would stand anywhere, off the field too: it stands nowhere.
    EXPECT_FALSE(game.canBuildUnitHere(Vector2(5, 5), type("Zero")));
    EXPECT_FALSE(game.canBuildUnitHere(Vector2(50, 50), type("Zero")));

    game.buildUnit("House", Vector2::ZERO, at(3, 3));
    // Marked again, so that the house standing there is the one reason left to refuse.
    cell(3, 3)->setState(US_PLAYER, true);
    EXPECT_FALSE(game.canBuildUnitHere(Vector2(3, 3), house)) << "a taken plot";
}

TEST_F(Placement, GarbageGoesOnFreeCellsMarkedForIt)
{
    cGame& game = level("<C Type='RoadCell' Pos='0 0' Waste='true'/><C Type='RoadCell' Pos='1 0' WaterWaste='true'/>"
                        "<C Type='LotCell' Pos='2 0'/><C Type='LotCell' Pos='3 0' Waste='true'/>"
                        "<C Type='RoadCell' Pos='4 0'/>");
    const cUnitTypePtr litter = type("House");
    EXPECT_TRUE(game.canPutWasteHere(Vector2(0, 0), litter)) << "a free road cell marked for garbage";
    EXPECT_TRUE(game.canPutWasteHere(Vector2(1, 0), litter)) << "either mark takes either garbage";
    EXPECT_FALSE(game.canPutWasteHere(Vector2(2, 0), litter)) << "a plot without the mark";
    EXPECT_FALSE(game.canPutWasteHere(Vector2(4, 0), litter)) << "a road cell without the mark";
    EXPECT_FALSE(game.canPutWasteHere(Vector2(5, 0), litter)) << "no cell";
    EXPECT_FALSE(game.canPutWasteHere(Vector2(0, 0), type("Zero")));
    // This plot carries the garbage mark, so the refusal has to come from the unit on it.
    game.buildUnit("House", Vector2::ZERO, at(3, 0));
    EXPECT_FALSE(game.canPutWasteHere(Vector2(3, 0), litter)) << "a marked cell that holds a unit";
}

TEST_F(Placement, TheDraggedHousePaintsFreeBlockedAndCoveredPlots)
{
    level(cells("LotCell", 0, 0, 9, 9) + "<C Type='LotCell' Pos='0 10' Flooded='true'/>");
    m_game->buildUnit("Junk", Vector2::ZERO, at(2, 2));
    m_game->buildUnit("House", Vector2::ZERO, at(3, 3));
    m_game->drawGraph("LotCell");
    // The later checks that a house's plot stays hidden mean something only if it is hidden before
    // the first judgement.
    ASSERT_EQ(state(3, 3), US_HIDDEN);

    EXPECT_TRUE(judge("Two", 5, 5));
    for (const Vector2& c : {Vector2(5, 5), Vector2(5, 6), Vector2(6, 5), Vector2(6, 6)})
        EXPECT_EQ(cell(int(c.x), int(c.y))->getState(), US_PLAYER);
    EXPECT_EQ(state(0, 0), US_ENEMY) << "a free plot";
    EXPECT_EQ(state(2, 2), US_DAMAGED) << "a plot under garbage";
    EXPECT_EQ(state(3, 3), US_HIDDEN) << "a plot under a house";
    EXPECT_EQ(state(0, 10), US_IDLE) << "a flooded plot keeps its look";
    EXPECT_EQ(m_game->m_drag_unit->getCurrentState()->getControlColor(), m_game->m_normal_drag_color);

    // A flooded plot never fits.
    EXPECT_FALSE(judge("House", 0, 10));
    EXPECT_EQ(state(0, 10), US_IDLE);

    // The first column is blocked by the house, the second is free: the second column's
    // plots end refused, the house's plot stays as it was.
    EXPECT_FALSE(judge("Two", 3, 3));
    EXPECT_EQ(state(3, 3), US_HIDDEN);
    EXPECT_EQ(state(3, 4), US_DAMAGED);
    EXPECT_EQ(state(4, 3), US_DAMAGED);
    EXPECT_EQ(state(4, 4), US_DAMAGED);
    EXPECT_EQ(m_game->m_drag_unit->getCurrentState()->getControlColor(), m_game->m_forbid_drag_color);
    // The refused footprint painted this free plot US_DAMAGED, so even a house of one cell is
    // turned down here until a new judgement paints it again.
    EXPECT_FALSE(m_game->canBuildUnitHere(Vector2(4, 4), type("House")));

    EXPECT_FALSE(judge("Zero", 5, 5)) << "a type of no cells";
}

TEST_F(Placement, TheStartBuildButtonFollowsTheJudgement)
{
    // Set before the level is loaded, since the start build button must already exist when the
    // test looks for it.
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    level(cells("LotCell", 0, 0, 9, 9));
    m_game->buildUnit("House", Vector2::ZERO, at(3, 3));
    ASSERT_TRUE(m_game->m_start_build_btn);
    // The refusal comes first, so the second judgement has to switch the button on again and not
    // merely leave it on.
    EXPECT_FALSE(judge("House", 3, 3));
    EXPECT_FALSE(m_game->m_start_build_btn->isEnabled());
    EXPECT_TRUE(judge("House", 4, 4));
    EXPECT_TRUE(m_game->m_start_build_btn->isEnabled());
}
}
