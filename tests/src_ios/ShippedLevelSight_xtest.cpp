#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "Controllers/UnitActionRules.h"
#include "Level/cGame.h"
#include "Level/sLevelInfo.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Menus/cUGameMenu.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "Level/sFootprint.h"
#include "plotOnScreen.h"
#include "src_ios/Units/clickPoint.h"
#include "src_ios/releaseLevel.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "utils/iTime.h"
#include "support/cUiTestEngine.h"
#include "support/shippedData.h"
#include "ui/utils/uiScavenger.h"
#include <OgreImage.h>
#include <OgreRenderWindow.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <utility>

// A goal of "no free plot" can only be met when the player sees every plot it counts. With
// the shipped pictures in a window, each such plot of a shipped level stays in sight with a
// cottage on every other one of them: some point of it a player aims at is covered by no
// opaque pixel of a unit, neither of the level's own nor of the cottages in front. And in
// the game as shipped (zoom mode), with the level's own kinds of buildings on every other
// plot, the flag of the plot shows on the screen while a house is carried, and the house
// carried over it may be built there.
namespace
{
using namespace ruk;

// The levels whose goals count the free plots.
std::vector<Int> freePlotLevels()
{
    std::vector<Int> levels;
    const std::regex goal("<Goal type=\"" + std::to_string(GOAL_NO_FREE_LOT) + "\"");
    for (Int level = 1;; ++level)
    {
        const std::string text = shippedData(cGame::levelFile(level));
        if (text.empty())
            return levels;
        if (std::regex_search(text, goal))
            levels.push_back(level);
    }
}

// Every shipped level.
std::vector<Int> shippedLevels()
{
    std::vector<Int> levels;
    for (Int level = 1; !shippedData(cGame::levelFile(level)).empty(); ++level)
        levels.push_back(level);
    return levels;
}

// A building of the town, rather than a plot, a road, a decoration or what drops and goes.
bool isBuilding(const cUnit& unit)
{
    return unit.isCategoryOf(CATEGORY_HOUSE) || unit.isCategoryOf(CATEGORY_COMMERCIAL) ||
           unit.isCategoryOf(CATEGORY_INDUSTRIAL) || unit.isCategoryOf(CATEGORY_ECO_UNIT) ||
           unit.isCategoryOf(CATEGORY_SPECIAL);
}

class ShippedLevelSight : public ::testing::TestWithParam<Int>
{
protected:
    explicit ShippedLevelSight(bool zoom = false) : m_config(new cGameConfig()), m_units(new cUnitsConfig())
    {
        m_config->m_use_zoom = zoom;
        for (int comic = 1; comic <= 4; ++comic)
            cProfile::setInt(PROFILE_COMICS + std::to_string(comic), 1);
        sLevelInfo info;
        info.level = GetParam();
        m_game.reset(new cGame(info, nullptr));
        while (!m_game->processLoad())
            m_engine.app().frames(1);
        m_game->onLoadFinish();
        m_engine.app().frames(2);
    }
    ~ShippedLevelSight() override
    {
        for (const cUnitPtr& cottage : m_cottages)
        {
            cottage->hide();
            cottage->destroy();
        }
        m_cottages.clear();
        releaseLevel(m_game, m_engine.app(), m_units, m_config);
        cProfile::clearProperties();
        cZoomObj::s_enabled = false;
        cZoomObj::clearField();
    }

    // The alpha of the control's picture under the point, 0 off the picture.
    Float alphaAt(cControl& control, const Vector2& point)
    {
        const Ogre::TexturePtr texture = control.getTexture();
        if (!texture || !control.pointInRect(point))
            return 0;
        auto found = m_images.find(texture->getName());
        if (found == m_images.end())
        {
            found = m_images.emplace(texture->getName(), Ogre::Image()).first;
            found->second.load(texture->getName(), texture->getGroup());
        }
        const Ogre::Image& image = found->second;
        const Vector2 size = control.getSize();
        const Vector2 inside = point - control.getScreenPosition() + size * 0.5f;
        const cRect& rect = control.getTextureRect();
        const Float sx = Float(image.getWidth()) / Float(texture->getSrcWidth());
        const Float sy = Float(image.getHeight()) / Float(texture->getSrcHeight());
        const size_t x = size_t((rect.left + inside.x / size.x * rect.getSize().x) * sx);
        const size_t y = size_t((rect.top + inside.y / size.y * rect.getSize().y) * sy);
        if (x >= image.getWidth() || y >= image.getHeight())
            return 0;
        return image.getColourAt(x, y, 0).a;
    }

    // The unit's picture, drawn over every plot, hides the point.
    bool hides(const cUnitPtr& unit, const Vector2& point)
    {
        const cViewState* state = unit->getCurrentState();
        if (!state || !unit->isVisible())
            return false;
        for (const cViewState::sPart& part : state->getParts())
            if (part.type == cViewState::PART_PICTURE && part.view->isVisible() && alphaAt(*part.view, point) > 0.5f)
                return true;
        return false;
    }

    bool inSight(const Vector2& plot, const cUnitPtr& own_cottage)
    {
        const Vector2 middle = m_game->cellCenterPoint(plot);
        const Vector2 right = m_game->cellCenterPoint(plot + Vector2(1, 0)) - middle;
        const Vector2 down = m_game->cellCenterPoint(plot + Vector2(0, 1)) - middle;
        for (const Vector2& point : aimPoints(middle, right, down))
        {
            bool hidden = false;
            for (const cUnitPtr& unit : m_game->m_units)
                hidden = hidden || hides(unit, point);
            for (const cUnitPtr& cottage : m_cottages)
                hidden = hidden || (cottage != own_cottage && hides(cottage, point));
            if (!hidden)
                return true;
        }
        return false;
    }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    cGameConfig* m_config;
    cUnitsConfig* m_units;
    std::unique_ptr<cGame> m_game;
    std::vector<cUnitPtr> m_cottages;
    std::map<String, Ogre::Image> m_images;
};

TEST_P(ShippedLevelSight, EveryCountedPlotStaysInSightWhenTheOthersAreBuilt)
{
    std::vector<Vector2> plots;
    for (const cUnitPtr& cell : m_game->m_cells)
        if (cGameBase::isFreePlot(cell))
            plots.push_back(cell->getCellPos());
    ASSERT_EQ(Int(plots.size()), m_game->freeCellsNumber());
    ASSERT_FALSE(plots.empty());
    const Int cottage = m_units->unitIntType("Cottage");
    for (const Vector2& plot : plots)
    {
        const cUnitPtr unit = cUnit::createUnit(m_game.get(), "sight_" + std::to_string(m_cottages.size()), cottage, 0,
                                                m_game->cellCenterPoint(plot));
        unit->setState(US_IDLE, true);
        unit->show();
        m_cottages.push_back(unit);
    }
    m_engine.app().frames(1);
    for (size_t i = 0; i < plots.size(); ++i)
        EXPECT_TRUE(inSight(plots[i], m_cottages[i])) << "plot " << plots[i].x << " " << plots[i].y;
}

class ShippedLevelCarry : public ShippedLevelSight
{
protected:
    ShippedLevelCarry() : ShippedLevelSight(true) {}

    // The kinds of buildings the level stands on its field, the tallest first.
    std::vector<cUnitTypePtr> ownBuildings() const
    {
        std::vector<cUnitTypePtr> kinds;
        for (const cUnitPtr& unit : m_game->m_units)
        {
            if (isBuilding(*unit) && std::find(kinds.begin(), kinds.end(), unit->unitType()) == kinds.end())
                kinds.push_back(unit->unitType());
        }
        std::stable_sort(kinds.begin(), kinds.end(), [](const cUnitTypePtr& a, const cUnitTypePtr& b) {
            return std::max(a->m_height[0], a->m_height[1]) > std::max(b->m_height[0], b->m_height[1]);
        });
        return kinds;
    }
    bool fits(const cUnitType& kind, const Vector2& anchor) const
    {
        return sFootprint(kind, anchor).forEach([this](const Vector2& cell) {
            const cUnitPtr plot = m_game->getCell(cell);
            return plot && cGameBase::isFreePlot(plot);
        });
    }
    cUnitPtr place(const cUnitType& kind, const Vector2& anchor)
    {
        return placeUnit(*m_game, kind.m_name, m_game->cellCenterPoint(anchor), anchor);
    }
    // Every free plot built on, each by the tallest of the level's own kinds that fits there.
    std::vector<cUnitPtr> buildEveryPlot()
    {
        const std::vector<cUnitTypePtr> kinds = ownBuildings();
        std::vector<cUnitPtr> built;
        for (const cUnitPtr& cell : m_game->m_cells)
        {
            if (!cGameBase::isFreePlot(cell))
                continue;
            for (const cUnitTypePtr& kind : kinds)
                if (fits(*kind, cell->getCellPos()))
                {
                    built.push_back(place(*kind, cell->getCellPos()));
                    break;
                }
        }
        return built;
    }
    cScreenshot shot()
    {
        m_engine.app().frames(2);
        return cScreenshot(m_engine.app().engine()->mWindow);
    }
    // The window pixels the flag of the drag look changes over the plot: the screen
    // with the plot in its drag look against the same screen with the plot's plain look,
    // the time the views see standing.
    int flagPixels(const cUnitPtr& plot)
    {
        iTime::getSingletonPtr()->setTimeSpeed(0);
        const cScreenshot flagged = shot();
        plot->setState(US_IDLE, true);
        const cScreenshot plain = shot();
        plot->setState(US_ENEMY, true);
        iTime::getSingletonPtr()->setTimeSpeed(1);
        const Vector2 pixel = windowPixelOf(m_game->cellCenterPoint(plot->getCellPos()));
        const Vector2 half = (m_game->m_cell_offset_right - m_game->m_cell_offset_down) * 0.5f * cZoomObj::s_scale *
                             cSpriteManager::getSingletonPtr()->getViewportScale().x;
        return changedPixels(flagged, plain, int(pixel.x), int(pixel.y), int(half.x), int(half.x));
    }
};

TEST_P(ShippedLevelCarry, WithEveryOtherPlotBuiltEachCountedPlotShowsItsFlagAndTakesACarriedCottage)
{
    const Int counted = m_game->freeCellsNumber();
    const std::vector<cUnitPtr> built = buildEveryPlot();
    ASSERT_EQ(m_game->freeCellsNumber(), 0) << "the level's own kinds fill every plot";
    const cUnitTypePtr cottage = m_units->getUnitType(m_units->unitIntType("Cottage"));
    // The plots picture shows a flag only in its drag look.
    const int FLAG = 15;
    int plots = 0;
    for (const cUnitPtr& building : built)
    {
        const cUnitType& kind = *building->unitType();
        const Vector2 anchor = building->getCellPos();
        building->hide();
        building->destroy();
        std::vector<Vector2> footprint;
        sFootprint(kind, anchor).forEach([&footprint](const Vector2& cell) {
            footprint.push_back(cell);
            return true;
        });
        for (const Vector2& plot : footprint)
        {
            std::vector<cUnitPtr> cottages;
            for (const Vector2& other : footprint)
                if (other != plot)
                    cottages.push_back(place(*cottage, other));
            ASSERT_EQ(m_game->freeCellsNumber(), 1);
            ++plots;
            m_game->startDragHouse(cottage);
            const cUnitPtr cell = m_game->getCell(plot);
            ASSERT_EQ(cell->getState(), US_ENEMY) << "plot " << plot;
            EXPECT_GE(flagPixels(cell), FLAG) << "the flag of the plot " << plot << " shows";
            Vector2 point;
            ASSERT_TRUE(plotClickPoint(*m_game, plot, point)) << "plot " << plot << " is within reach";
            m_game->processDragHouse(point, true);
            EXPECT_EQ(m_game->m_drag_cell, plot);
            EXPECT_EQ(cell->getState(), US_PLAYER) << "the cottage carried over the plot " << plot << " may stand there";
            EXPECT_TRUE(m_game->m_start_build_btn->isEnabled());
            m_game->stopDragHouse(true);
            for (const cUnitPtr& other : cottages)
            {
                other->hide();
                other->destroy();
            }
        }
        place(kind, anchor);
    }
    EXPECT_EQ(plots, counted);
}

INSTANTIATE_TEST_SUITE_P(FreePlotGoals, ShippedLevelCarry, ::testing::ValuesIn(freePlotLevels()),
                         [](const ::testing::TestParamInfo<Int>& info) { return "level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(FreePlotGoals, ShippedLevelSight, ::testing::ValuesIn(freePlotLevels()),
                         [](const ::testing::TestParamInfo<Int>& info) { return "level" + std::to_string(info.param); });
// Each building of a shipped level takes the clicks on what a player sees of it: at every
// point where its picture shows and no building drawn in front covers it, no building
// drawn in front takes the click, though the point lie in that one's click target where
// its own picture is clear. (A park's click target once took the clicks on the wall of the
// cottage behind it.)
using ShippedLevelPicks = ShippedLevelSight;

TEST_P(ShippedLevelPicks, NoBuildingInFrontTakesAClickThroughItsClearPixels)
{
    std::vector<std::pair<cUnitPtr, cControl*>> buildings;
    for (const cUnitPtr& unit : m_game->m_units)
        if (isBuilding(*unit) && unit->isVisible() && unit->getCurrentState())
            if (cControl* target = clickTarget(*unit))
                buildings.emplace_back(unit, target);
    // Clear around the point too: the mask and the picture's own pixels may round a
    // border pixel apart.
    const auto clearAt = [this](const cUnitPtr& unit, const Vector2& point) {
        for (const Vector2& d : {Vector2::ZERO, Vector2(2, 0), Vector2(-2, 0), Vector2(0, 2), Vector2(0, -2)})
            for (const cViewState::sPart& part : unit->getCurrentState()->getParts())
                if (part.type == cViewState::PART_PICTURE && part.view->isVisible() && alphaAt(*part.view, point + d) > 0)
                    return false;
        return true;
    };
    const Float STEP = 3;
    int seen = 0;
    std::set<std::pair<const cUnit*, const cUnit*>> reported;
    for (const auto& behind : buildings)
    {
        const Vector2 middle = behind.second->getScreenPosition(), half = behind.second->getSize() * 0.5f;
        for (Float y = middle.y - half.y; y <= middle.y + half.y; y += STEP)
            for (Float x = middle.x - half.x; x <= middle.x + half.x; x += STEP)
            {
                const Vector2 point(x, y);
                if (!hides(behind.first, point))
                    continue;
                const cUnit* taker = nullptr;
                bool covered = false;
                for (const auto& front : buildings)
                {
                    if (front.first == behind.first || front.second->getDeep() <= behind.second->getDeep())
                        continue;
                    if (!clearAt(front.first, point))
                    {
                        covered = true;
                        break;
                    }
                    if (front.second->pointInRect(point))
                        taker = front.first.get();
                }
                if (covered)
                    continue;
                ++seen;
                if (taker && reported.emplace(behind.first.get(), taker).second)
                    ADD_FAILURE() << behind.first->unitType()->m_name << " at " << behind.first->getCellPos().x << " "
                                  << behind.first->getCellPos().y << " shows at " << x << " " << y << " where "
                                  << taker->unitType()->m_name << " at " << taker->getCellPos().x << " "
                                  << taker->getCellPos().y << " in front takes the click through its clear pixels";
            }
    }
    EXPECT_GT(seen, 0) << "no building shows";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelPicks, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<Int>& info) { return "level" + std::to_string(info.param); });
}
