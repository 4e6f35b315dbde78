/*
 * Checks what the player sees while a building is carried over the field: effect and rent icons,
 * faded neighbours and the hint that shows where to build. A test lays out units by cell, starts a
 * drag with startDragHouse, moves the pointer with follow and reads the results from the level,
 * which records icons and fades by unit id. stopDragHouse(true) ends the drag without building and
 * must remove whatever the drag put on show. The positions are chosen around the reach of an
 * effect, where two cells away still counts and three does not.
 */
#include "src_ios/cDragFixture.h"
#include "UI/Hud/cIconTextExt.h"
#include "Effects/cFlashEffect.h"
#include "src_ios/cScriptedDraws.h"

using namespace ruk;

namespace
{
class DragPreview : public cDragFixture
{
protected:
    // Plots (0, 0) to (9, 9) and the units, every one idle, working and the player's.
    cPreviewLevel& field(const std::string& units)
    {
        cPreviewLevel& game = level(cells("LotCell", 0, 0, 9, 9), units);
        for (const cUnitPtr& u : game.m_units)
        {
            u->setPlayer(true);
            u->setPowerOn(true);
            u->setState(US_IDLE, true);
        }
        return game;
    }
    // Describes a player's unit as level XML. Its name hides the fixture's at(x, y), which gives a
    // position on the map, so the using declaration below is needed to keep both callable.
    static std::string at(const char* id, const char* type_name, int x, int y)
    {
        return std::string("<U Id='") + id + "' Type='" + type_name + "' Cell='" + std::to_string(x) + " " +
               std::to_string(y) + "' IsPlayer='true'/>";
    }
    using cDragFixture::at;
};

TEST_F(DragPreview, AnEcoUnitMarksTheHousesWithinItsReach)
{
    cPreviewLevel& game = field(at("near", "Home", 7, 5) + at("far", "Home", 8, 5) + at("locked", "Home", 5, 7) +
                                at("shed", "Tower", 4, 4));
    unit("locked")->m_locked_by = 1;
    // Icons are seeded with the value 9 to tell two outcomes apart: the locked house is in reach
    // but skipped, so its 9 stays, while the far one must have its icon removed.
    game.icons["locked"] = {true, 9, false, 0};
    game.icons["far"] = {true, 9, false, 0};
    game.startDragHouse(type("Garden"));
    follow(at(5, 5));
    ASSERT_TRUE(game.icons.count("near"));
    EXPECT_TRUE(game.icons["near"].eco);
    EXPECT_FLOAT_EQ(game.icons["near"].e, 0.2f);
    EXPECT_FALSE(game.icons["near"].ppl);
    EXPECT_FALSE(game.icons.count("far")) << "three cells away: hidden";
    EXPECT_FLOAT_EQ(game.icons["locked"].e, 9) << "a locked house keeps what it showed";
    EXPECT_FALSE(game.icons.count("shed")) << "not a house";

    game.stopDragHouse(true);
    EXPECT_FALSE(game.icons.count("near")) << "the end of the drag hides every icon";
}

TEST_F(DragPreview, AShopMarksTheHousesWithThePeopleItAdds)
{
    cPreviewLevel& game = field(at("near", "Home", 5, 3));
    game.startDragHouse(type("Shop"));
    follow(at(5, 5));
    ASSERT_TRUE(game.icons.count("near"));
    EXPECT_TRUE(game.icons["near"].ppl);
    EXPECT_FLOAT_EQ(game.icons["near"].p, 0.1f);
    EXPECT_FALSE(game.icons["near"].eco);
}

TEST_F(DragPreview, AHouseShowsWhatTheShopsAroundItWouldGive)
{
    // The shops stand one cell to either side of the carried house, and the park is four cells
    // away on both axes.
    cPreviewLevel& game = field(at("left", "Shop", 4, 5) + at("right", "Shop", 6, 5) + at("park", "Garden", 9, 9));
    game.startDragHouse(type("Home"));
    follow(at(5, 5));
    const cUnitPtr house = game.m_drag_unit;
    EXPECT_FLOAT_EQ(game.calcSidePplEffect(house), 0.2f);
    // Each shop's share is rounded before adding: 16 * 0.1 + 0.5 = 2.1 gives 2, so two shops give
    // 4. Rounding the sum instead would give 3, from 3.2.
    EXPECT_EQ(house->getPplSideValue(), 2 * int(16 * 0.1f + 0.5f));
    EXPECT_FLOAT_EQ(game.calcSideEcoEffect(house), 0) << "the park is out of reach";
    EXPECT_FLOAT_EQ(game.calcSideEcoPriceEffect(house), 0);
    ASSERT_TRUE(game.icons.count("drag_unit"));
    EXPECT_TRUE(game.icons["drag_unit"].ppl);
    EXPECT_FLOAT_EQ(game.icons["drag_unit"].p, -1) << "the house shows what it stores";
    EXPECT_FALSE(game.icons["drag_unit"].eco);

    // Where no source reaches, both icons are hidden.
    follow(at(1, 9));
    // Indexing adds a blank entry if the icon was removed, so this accepts an icon removed or
    // switched off. The count after the next move shows that a refused place removes the entry
    // itself.
    EXPECT_FALSE(game.icons["drag_unit"].eco || game.icons["drag_unit"].ppl);

    // Where the house does not fit, both go and the house takes the forbid colour.
    follow(at(4, 5));
    EXPECT_FALSE(game.icons.count("drag_unit"));
    EXPECT_EQ(game.m_drag_unit->getCurrentState()->getControlColor(), game.m_forbid_drag_color);
}

TEST_F(DragPreview, TheRentIconOfAParkShowsBesideItAndGoesAwayFromIt)
{
    // A missing icon reads as "(none)", so an expectation can compare text without following a
    // null pointer.
    const auto text = [](const cUnitPtr& house) {
        return house->m_ecoRentIcon ? house->m_ecoRentIcon->m_text.asUTF8() : std::string("(none)");
    };
    // A house dragged beside a park shows the rent it would gain.
    cPreviewLevel& game = field(at("park", "Garden", 5, 5) + at("home", "Home", 1, 1));
    game.startDragHouse(type("Home"));
    // Two rows from the park is the edge of its reach. The diagonal neighbour (6, 6) used later
    // gives the same +20, so the rent does not depend on the distance.
    follow(at(5, 7));
    const cUnitPtr dragged = game.m_drag_unit;
    EXPECT_EQ(text(dragged), "+20");
    follow(at(8, 8));
    EXPECT_EQ(text(dragged), "(none)") << "out of the park's reach";
    EXPECT_EQ(dragged->getCurrentState()->getControlColor(), game.m_normal_drag_color) << "the colour of a fit";
    follow(at(6, 6));
    EXPECT_EQ(text(dragged), "+20");
    game.stopDragHouse(true);

    // A park dragged beside a house marks the house, and leaving takes the mark away.
    game.startDragHouse(type("Garden"));
    follow(at(2, 3));
    EXPECT_EQ(text(unit("home")), "+20");
    follow(at(8, 1));
    EXPECT_EQ(text(unit("home")), "(none)");
    // Brings the mark back before the drag ends, so that the end has something to take away.
    follow(at(1, 2));
    game.stopDragHouse(true);
    EXPECT_EQ(text(unit("home")), "(none)") << "the end of the drag";
}

TEST_F(DragPreview, TallUnitsInFrontFadeWhileTheHouseIsNearThem)
{
    // Only the tower directly in front of (5, 5) may fade. The deck and the lawn are near as well
    // but are of other types, one tower stands behind, and the last is three rows in front, too
    // far away.
    cPreviewLevel& game = field(at("tower", "Tower", 5, 6) + at("deck", "Deck", 6, 6) + at("lawn", "Lawn", 6, 7) +
                                at("behind", "Tower", 5, 3) + at("low", "Tower", 5, 8));
    game.startDragHouse(type("House"));
    follow(at(5, 5));
    EXPECT_EQ(game.faded, std::set<std::string>({"tower"}));
    follow(at(1, 1));
    EXPECT_TRUE(game.faded.empty());
    // The list has a single entry, so the tower is restored once and not again on later moves.
    EXPECT_EQ(game.unfaded, std::vector<std::string>({"tower"}));

    // A second drag over the same place fades it again.
    follow(at(5, 5));
    game.stopDragHouse(true);
    EXPECT_TRUE(game.faded.empty());
    // The level's own list of faded units must end empty with the drag, so that the next drag
    // starts afresh and fades the tower again.
    EXPECT_TRUE(game.m_faded_neighbours.empty());
    game.startDragHouse(type("House"));
    follow(at(5, 5));
    EXPECT_EQ(game.faded, std::set<std::string>({"tower"}));
}

TEST_F(DragPreview, TheBuildHintGoesWhereTheTipPointsOrOnARandomFreePlace)
{
    cPreviewLevel& game = field(at("old", "House", 0, 0));
    m_tutorial.shown = TIP_BUILD_GARDEN;
    // The arrow is given as a cell, and the hint must stand at that cell's place on the map. The
    // tip decides the place even though it is about another type of building than the one asked
    // for.
    m_tutorial.arrows[TIP_BUILD_GARDEN] = Vector2(2, 3);
    game.showBuildTutorUnit("SmallHouse");
    ASSERT_TRUE(game.m_build_tutor_unit);
    EXPECT_EQ(game.m_build_tutor_unit->getPosition(), at(2, 3));
    EXPECT_TRUE(game.m_build_tutor_unit->isLocked());
    ASSERT_TRUE(game.m_build_tutor_flash);
    EXPECT_TRUE(game.m_build_tutor_flash->isFlashing());
    EXPECT_EQ(cell(7, 7)->getState(), US_ENEMY);
    // The hint is only a picture of a building: it must stay out of m_units, or it would be
    // treated as one of the level's own units.
    EXPECT_EQ(std::find(game.m_units.begin(), game.m_units.end(), game.m_build_tutor_unit), game.m_units.end());

    // Without a tip, a random free plot: the draw picks the last of the free ones.
    m_tutorial.shown = -1;
    cScriptedDraws draws;
    // A draw of 1 must still pick an existing plot, the last one, and not run past the end of the
    // list.
    draws.m_draw = 1;
    game.showBuildTutorUnit("SmallHouse");
    EXPECT_EQ(game.m_build_tutor_unit->getPosition(), at(9, 9));
    draws.m_draw = 0;
    game.showBuildTutorUnit("SmallHouse");
    // The old house holds (0, 0), and the next plot in order is (0, 1), not (1, 0): the free plots
    // are listed by y first within each x.
    EXPECT_EQ(game.m_build_tutor_unit->getPosition(), at(0, 1)) << "the first free plot";
}

TEST_F(DragPreview, AFullFieldLeavesTheHintFlashingAtTheOrigin)
{
    // Both plots of this tiny field are taken, so there is no free place to choose from. The hint
    // must still be created, and it stays at the zero position.
    cPreviewLevel& game = level(cells("LotCell", 0, 0, 1, 0), at("a", "House", 0, 0) + at("b", "House", 1, 0));
    game.showBuildTutorUnit("SmallHouse");
    EXPECT_EQ(game.m_build_tutor_unit->getPosition(), Vector2::ZERO);
    EXPECT_TRUE(game.m_build_tutor_flash->isFlashing());

    game.startDragHouse(type("House"));
    game.stopDragHouse(true);
    EXPECT_FALSE(game.m_build_tutor_unit) << "the end of a drag takes the hint away";
    // The flash object outlives the hint and is only stopped, so it can still be read here.
    EXPECT_FALSE(game.m_build_tutor_flash->isFlashing());
}
}
