#include "Tutorial/BriefTip.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "cShippedGameFixture.h"
#include "plotOnScreen.h"
#include "src_ios/Units/clickPoint.h"
#include <memory>

using namespace ruk;

namespace
{
class ShippedLevelLoad : public cShippedGameFixture
{
};

// What drops on the field and goes again, rather than standing there.
bool passing(const cUnit& unit)
{
    return unit.isGarbage() || unit.isCategoryOf(CATEGORY_DISASTER) || unit.isCategoryOf(CATEGORY_TREASURE);
}

TEST_F(ShippedLevelLoad, EveryLevelLoadsWithoutAWarning)
{
    for (Int level = 1; level <= LEVELS; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        cGame& game = makeGame(level);
        const int steps = loadSteps();
        EXPECT_LT(steps, 1000);
        EXPECT_FALSE(game.m_units.empty());
        EXPECT_FALSE(game.m_road_tiles.empty());
        EXPECT_FALSE(game.m_goals.m_goals.empty());
        for (const cUnitPtr& unit : game.m_units)
            EXPECT_EQ(unit->getState(), US_IDLE) << unit->getId();
        EXPECT_EQ(warnings(), 0u);
        for (const std::string& line : m_log.lines())
            if (line.find("Warning: ") != std::string::npos || line.find("Error: ") != std::string::npos)
                ADD_FAILURE() << line;
        m_log.clear();
    }
}
}

// Every plot of a shipped level lies where a player at the screen the game opens on,
// zoomed out as far as the level lets, can carry a house onto it: under none of the HUD's
// panels and off the margins at which the field scrolls.
TEST_F(ShippedLevelLoad, EveryPlotLiesWhereAPlayerCanPutAHouseOnIt)
{
    ship("UI/HousePanel.xml");
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    for (Int level = 1; level <= LEVELS; ++level)
    {
        cGame& game = makeGame(level);
        cGameConfig::getSingletonPtr()->m_game_size = Vector2(1024, 768);
        loadSteps();
        game.onLoadFinish();
        cZoomObj::setScale(cGameConfig::getSingletonPtr()->m_game_size * 0.5f, game.m_zoom_range.x);
        for (const cUnitPtr& cell : game.m_cells)
        {
            Vector2 point;
            const Vector2 pos = cell->getCellPos();
            EXPECT_TRUE(!cell->isTypeOf(UNIT_TYPE_LOT_CELL) || plotClickPoint(game, pos, point))
                << "level " << level << " plot " << pos.x << " " << pos.y;
        }
    }
}

// Litter that drops on a shipped level lies where a click reaches it: the middle of its own
// click target and the points a quarter of its height above and below, where the garbage
// tip's arrow points as it bobs, are under no building's click target (a building in front
// took the click there, even where the litter's middle stayed clear of it). What drops on
// the field and goes again does not count.
TEST_F(ShippedLevelLoad, EveryCellLitterDropsOnTakesAClick)
{
    ship("UI/HousePanel.xml");
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    for (Int level = 1; level <= LEVELS; ++level)
    {
        cGame& game = makeGame(level);
        cGameConfig::getSingletonPtr()->m_game_size = Vector2(1024, 768);
        loadSteps();
        game.onLoadFinish();
        for (const cUnitPtr& cell : game.m_cells)
        {
            // Litter drops only where nothing stands.
            if ((!cell->isWasteCell() && !cell->isWaterWasteCell()) || cell->getHolder())
                continue;
            const Vector2 pos = cell->getCellPos();
            tIntToUnitTypeMap types;
            units.getUnitTypesByCategory(types, cell->isWasteCell() ? CATEGORY_DYNWASTE : CATEGORY_DYNWATERWASTE);
            ASSERT_FALSE(types.empty());
            game.m_controller.createDynGarbageAction(pos, types.front(), game.cellCenterPoint(pos));
            const cUnitPtr litter = cell->getHolder();
            ASSERT_TRUE(litter && litter->unitType() == types.front()) << "level " << level << " cell "
                                                                               << pos.x << " " << pos.y;
            cControl* own = clickTarget(*litter);
            ASSERT_TRUE(own);
            const Vector2 middle = own->getScreenPosition();
            const Float quarter = own->getSize().y * 0.25f;
            for (Float dy : {-quarter, 0.0f, quarter})
                for (const cUnitPtr& unit : game.m_units)
                {
                    cControl* target = passing(*unit) ? nullptr : clickTarget(*unit);
                    EXPECT_FALSE(target && target->pointInRect(middle + Vector2(0, dy)))
                        << "level " << level << ": litter at " << pos.x << " " << pos.y << " lies under "
                        << unit->unitType()->m_name << " at " << unit->getCellPos().x << " " << unit->getCellPos().y;
                }
        }
    }
}

// Every building of a shipped level takes a click at the middle of its click target, where
// a player aims at it and straight below the sign a storm's damage hangs over it: no building
// drawn in front covers that point with its own click target. A building wholly behind a
// taller one could be neither seen nor repaired, and its sign would seem the front one's.
TEST_F(ShippedLevelLoad, EveryBuildingTakesAClickAtItsMiddle)
{
    for (Int level = 1; level <= LEVELS; ++level)
    {
        cGame& game = makeGame(level);
        cGameConfig::getSingletonPtr()->m_game_size = Vector2(1024, 768);
        loadSteps();
        game.onLoadFinish();
        for (const cUnitPtr& unit : game.m_units)
        {
            cControl* own = passing(*unit) ? nullptr : clickTarget(*unit);
            if (!own)
                continue;
            const Vector2 middle = own->getScreenPosition();
            for (const cUnitPtr& other : game.m_units)
            {
                cControl* target = other == unit || passing(*other) ? nullptr : clickTarget(*other);
                EXPECT_FALSE(target && target->getDeep() > own->getDeep() && target->pointInRect(middle))
                    << "level " << level << ": " << unit->unitType()->m_name << " at " << unit->getCellPos().x << " "
                    << unit->getCellPos().y << " stands behind " << other->unitType()->m_name << " at "
                    << other->getCellPos().x << " " << other->getCellPos().y;
            }
        }
    }
}

// The units each level's opening points a tip at stand where the player at the screen the
// game opens on sees them: inside the screen and under none of the HUD's panels.
TEST_F(ShippedLevelLoad, TheUnitsTheOpeningsPointAtShowWhereThePlayerSeesThem)
{
    ship("UI/HousePanel.xml");
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    const struct
    {
        Int level;
        const char* id;
    } units[] = {{1, PLATFORM_TUTOR_ID}, {3, OLD_HOUSE_TUTOR_ID}, {4, SMALL_HOUSE_TUTOR_ID}, {7, TANKER_TUTOR_ID},
                 {12, ECO_HOUSE_TUTOR_ID}};
    for (const auto& u : units)
    {
        SCOPED_TRACE(std::string(u.id) + " in level " + std::to_string(u.level));
        cGame& game = makeGame(u.level);
        const Vector2& screen = cGameConfig::getSingletonPtr()->m_game_size = Vector2(1024, 768);
        loadSteps();
        game.onLoadFinish();
        const cUnitPtr unit = game.getUnitById(u.id);
        ASSERT_TRUE(unit);
        const cViewState* state = unit->getCurrentState();
        ASSERT_TRUE(state);
        const Vector2 point = state->getScreenPosition();
        EXPECT_TRUE(point.x > 0 && point.x < screen.x && point.y > 0 && point.y < screen.y)
            << point.x << " " << point.y;
        EXPECT_FALSE(hudCovers(game, *game.getLevelUI(), point)) << point.x << " " << point.y;
    }
}

// The level's tip after the first platform is cleared asks for the house where the build
// hint's see-through house pulses, not where the platform stood (water, which takes no
// house); that plot, a free plot chosen by the build hint as the tip names none, takes the
// house.
TEST_F(ShippedLevelLoad, TheHouseAskedForAfterThePlatformFitsOnThePlotThatGlowsForIt)
{
    for (const char* effect : {"FlyingIconText", "FlyEcoRentText", "FlyEcoText", "FlyPowerText", "FlyPplText",
                               "BuildTutorFlash"})
        ship(std::string("effects/") + effect + ".xml", std::string("Effects/") + effect + ".xml");
    for (const char* name : {"UI/HousePanel.xml", cTutorialManager::FILE_NAME, cBriefTip::FILE_NAME})
        ship(name);
    const std::unique_ptr<cTutorialManager> tutorial(new cTutorialManager());
    const std::string text = tutorial->getTip(TIP_PLATFORM_HOUSE).text.asUTF8();
    EXPECT_EQ(text.find("platform"), std::string::npos) << text;
    EXPECT_NE(text.find("see-through house"), std::string::npos) << text;
    Vector2 named;
    ASSERT_FALSE(tutorial->getTipArrowCell(TIP_PLATFORM_HOUSE, named)) << named.x << " " << named.y;

    cGame& game = makeGame(1);
    cGameConfig::getSingletonPtr()->m_game_size = Vector2(1024, 768);
    loadSteps();
    game.onLoadFinish();
    const cUnitPtr platform = game.getUnitById(PLATFORM_TUTOR_ID);
    ASSERT_TRUE(platform);
    game.runLevel();
    game.m_controller.destroyUnit(platform);
    for (int frame = 0; frame < 400 && game.getUnitById(PLATFORM_TUTOR_ID); ++frame)
        m_frames.frame(0.1f);
    ASSERT_FALSE(game.getUnitById(PLATFORM_TUTOR_ID)) << "the platform is cleared";

    game.showBuildTutorUnit(TUTORIAL_HOUSE_TYPE);
    ASSERT_TRUE(game.m_build_tutor_unit);
    const Vector2 glow = game.m_build_tutor_unit->getPosition();
    const cUnitPtr* plot = nullptr;
    for (const cUnitPtr& cell : game.m_cells)
        if (game.cellCenterPoint(cell->getCellPos()).squaredDistance(glow) < 1e-6f)
            plot = &cell;
    ASSERT_TRUE(plot) << "no plot glows";
    const Vector2 cell = (*plot)->getCellPos();
    const cUnitTypePtr house = type(TUTORIAL_HOUSE_TYPE);
    game.startDragHouse(house);
    game.processDragHouse(pointerFor(game, cell), true);
    ASSERT_EQ(game.m_drag_cell, cell);
    EXPECT_TRUE(game.canBuildUnitHere(cell, house)) << cell.x << " " << cell.y;
    game.stopDragHouse(true);
}
