// A house held over the shipped first level with the game in full screen, on screens of
// several shapes (ctest runs the program under 16:9, 16:10 and 4:3 screens): the pointer
// put on a plot where the screen shows it carries the house onto that plot, and the house
// follows the pointer over the whole field, into the bands beside the UI's 4:3 space.
#include "src_ios/cFullScreenLevelFixture.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace ruk;

class HeldHouseOnScreen : public cFullScreenLevelFixture
{
protected:
    // Level 1 in full screen with a cottage picked up from the build panel.
    ::testing::AssertionResult startCarryingInFullScreen()
    {
        if (!startFullScreenLevel(1))
            return ::testing::AssertionFailure() << "no full screen level";
        cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
        m_game->startDragHouse(units.getUnitType(units.unitIntType("Cottage")));
        m_engine.app().frames(2);
        if (!m_game->isDragging())
            return ::testing::AssertionFailure() << "the cottage is not carried";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HeldHouseOnScreen, ThePointerOnAPlotCarriesTheHouseOntoThatPlot)
{
    cTestApplication& app = m_engine.app();
    ASSERT_TRUE(startCarryingInFullScreen());
    SCOPED_TRACE(screenName());

    const std::string window = std::to_string(app.windowId());
    int plots = 0;
    for (const cUnitPtr& cell : m_game->m_cells)
    {
        const Vector2 pixel = drawnAt(cell->getCellPos());
        if (!cell->isTypeOf(UNIT_TYPE_LOT_CELL) || !reachable(cSpriteManager::getSingletonPtr()->toVirtual(pixel)))
            continue;
        ++plots;
        const std::string at = xdotoolPoint(pixel);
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
    SCOPED_TRACE(screenName());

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
