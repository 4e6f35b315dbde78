#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "Level/cGame.h"
#include "Level/sLevelInfo.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Menus/cUGameMenu.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "core/cProfile.h"
#include "plotOnScreen.h"
#include "src_ios/releaseLevel.h"
#include "support/cLogCapture.h"
#include "support/cUiTestEngine.h"
#include "support/shippedData.h"
#include "ui/utils/uiScavenger.h"
#include <OgreImage.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>

// A goal of "no free plot" can only be met when the player sees every plot it counts. With
// the shipped pictures in a window, each such plot of a shipped level stays in sight with a
// cottage on every other one of them: some point of it a player aims at is covered by no
// opaque pixel of a unit, neither of the level's own nor of the cottages in front.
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

class ShippedLevelSight : public ::testing::TestWithParam<Int>
{
protected:
    ShippedLevelSight() : m_config(new cGameConfig()), m_units(new cUnitsConfig())
    {
        m_config->m_use_zoom = false;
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

INSTANTIATE_TEST_SUITE_P(FreePlotGoals, ShippedLevelSight, ::testing::ValuesIn(freePlotLevels()),
                         [](const ::testing::TestParamInfo<Int>& info) { return "level" + std::to_string(info.param); });
}
