// A house held over the shipped first level with the game in full screen, on screens of
// several shapes (ctest runs the program under 16:9, 16:10 and 4:3 screens): the pointer
// put on a plot where the screen shows it carries the house onto that plot, and the house
// follows the pointer over the whole field, into the bands beside the UI's 4:3 space.
#include "src_ios/cShippedLevelFixture.h"
#include "src_ios/plotOnScreen.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "core/cEngine.h"
#include "core/platform.h"
#include "render/cSpriteManager.h"
#include "support/cWindowManager.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace ruk;

// The window manager comes before the engine's window, as on a player's desktop.
struct cDesktop
{
    cWindowManager m_windowManager;
};

class HeldHouseOnScreen : public cDesktop, public cShippedLevelFixture
{
protected:
    // The window in full screen, as the options or alt+Return put it, then level 1 in it.
    bool startFullScreenLevel()
    {
        cTestApplication& app = m_engine.app();
        cEngine& engine = *app.engine();
        const std::string activate = "windowactivate --sync " + std::to_string(app.windowId());
        if (!m_windowManager.running() || !app.runUntil([&] { return app.xdotool(activate); }, 5))
            return false;
        engine.setFullScreen(true);
        if (!app.runUntil([&] { return engine.getViewportSize() == getMonitorSize(); }, 10))
            return false;
        sLevelInfo info;
        info.level = 1;
        m_game = new cGame(info, nullptr);
        if (!app.runUntil([this] { return m_game->processLoad(); }, 60))
            return false;
        m_game->onLoadFinish();
        return app.runUntil([this] { return m_game->m_level_state >= LEVEL_READY; }, 20);
    }
    // The window pixel where the screen shows the middle of the cell.
    Vector2 drawnAt(const Vector2& cell) const
    {
        const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
        const Vector2 ui = m_game->cellCenterPoint(cell) * cZoomObj::s_scale + cZoomObj::s_offset;
        return sprites.getViewportOffset() + ui * sprites.getViewportScale();
    }
    // Level 1 in full screen with a cottage picked up from the build panel.
    ::testing::AssertionResult startCarryingInFullScreen()
    {
        if (!startFullScreenLevel())
            return ::testing::AssertionFailure() << "no full screen level";
        cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
        m_game->startDragHouse(units.getUnitType(units.unitIntType("Cottage")));
        m_engine.app().frames(2);
        if (!m_game->isDragging())
            return ::testing::AssertionFailure() << "the cottage is not carried";
        return ::testing::AssertionSuccess();
    }

    // Whether the point of the UI lies inside the margins of the visible screen, where the
    // field does not scroll, and under no control of the HUD.
    bool reachable(const Vector2& ui) const
    {
        const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
        const Vector2 from = sprites.getScreenTopLeft(), to = sprites.getScreenBottomRight();
        return ui.x >= from.x + m_game->m_left_margin && ui.x <= to.x - m_game->m_right_margin &&
               ui.y >= from.y + m_game->m_top_margin && ui.y <= to.y - m_game->m_bottom_margin &&
               !hudCovers(*m_game, *m_game->getLevelUI(), ui);
    }
};

TEST_F(HeldHouseOnScreen, ThePointerOnAPlotCarriesTheHouseOntoThatPlot)
{
    cTestApplication& app = m_engine.app();
    ASSERT_TRUE(startCarryingInFullScreen());
    const Vector2 screen = getMonitorSize();
    SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));

    const std::string window = std::to_string(app.windowId());
    int plots = 0;
    for (const cUnitPtr& cell : m_game->m_cells)
    {
        const Vector2 pixel = drawnAt(cell->getCellPos());
        if (!cell->isTypeOf(UNIT_TYPE_LOT_CELL) || !reachable(cSpriteManager::getSingletonPtr()->toVirtual(pixel)))
            continue;
        ++plots;
        const std::string at = std::to_string(int(pixel.x + 0.5f)) + " " + std::to_string(int(pixel.y + 0.5f));
        ASSERT_TRUE(app.xdotool("mousemove --window " + window + " " + at));
        ASSERT_TRUE(app.runUntil([&] { return m_game->m_drag_cell == cell->getCellPos(); }, 2))
            << "the pointer on the plot " << cell->getCellPos() << " at " << at << " holds the house over "
            << m_game->m_drag_cell;
    }
    EXPECT_GT(plots, 20) << "the field's plots on the screen";
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}

TEST_F(HeldHouseOnScreen, TheHouseFollowsThePointerAcrossTheWholeField)
{
    cTestApplication& app = m_engine.app();
    ASSERT_TRUE(startCarryingInFullScreen());
    const Vector2 screen = getMonitorSize();
    SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));

    // Points across the screen's width on rows of the field, the bands at its sides too.
    const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
    const std::string window = std::to_string(app.windowId());
    const Float STEP = 40;
    int points = 0;
    for (const Float row : {0.3f, 0.5f, 0.7f})
        for (Float x = 0; x < screen.x; x += STEP)
        {
            const Vector2 pixel(x, screen.y * row);
            const Vector2 ui = sprites.toVirtual(pixel);
            if (!reachable(ui))
                continue;
            ++points;
            const Vector2 under = m_game->posOnMapToCell((ui - cZoomObj::s_offset) / cZoomObj::s_scale);
            const std::string at = std::to_string(int(pixel.x)) + " " + std::to_string(int(pixel.y));
            ASSERT_TRUE(app.xdotool("mousemove --window " + window + " " + at));
            ASSERT_TRUE(app.runUntil([&] { return m_game->m_drag_cell == under; }, 2))
                << "the pointer at " << at << " over the cell " << under << " holds the house over "
                << m_game->m_drag_cell;
        }
    EXPECT_GT(points, int(screen.x / STEP)) << "points of the field on the screen";
}
}
