// The zoomed field of a shipped level dragged with the mouse in full screen, on the 16:9
// and 4:3 screens (ctest runs the program under each): the grass the pointer grabs
// follows it, slowly or in one jump, the field stops at its edges, and a click that does
// not move still selects the unit under it.
#include "src_ios/cFullScreenLevelFixture.h"
#include "Config/cGameConfig.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace ruk;

// A level without tutorial tips, whose field the wheel zooms.
const Int LEVEL = 10;

class DraggedFieldOnScreen : public cFullScreenLevelFixture
{
protected:
    static Vector2 modelUnder(const Vector2& pixel) { return (ui(pixel) - cZoomObj::s_offset) / cZoomObj::s_scale; }
    // The units whose pictures lie under the UI point.
    int unitsAt(const Vector2& point) const
    {
        int units = 0;
        for (const cUnitPtr& unit : m_game->m_units)
        {
            cViewState* state = unit->getCurrentState();
            units += state && unit->isVisible() && state->pointInRect(point);
        }
        return units;
    }
    // The window pixel of a free plot that no unit covers, within reach and nearest to
    // the middle of the screen.
    Vector2 grassNearMiddle() const
    {
        const Vector2 middle = getMonitorSize() * 0.5f;
        Vector2 best(-1, -1);
        for (const cUnitPtr& cell : m_game->m_cells)
        {
            const Vector2 pixel = drawnAt(cell->getCellPos());
            if (!cGameBase::isFreePlot(cell) || !reachable(ui(pixel)) || unitsAt(ui(pixel)) != 0)
                continue;
            if (best.x < 0 || (pixel - middle).length() < (best - middle).length())
                best = pixel;
        }
        return best;
    }
    // The offset's bounds at the current scale: the field covers the whole screen.
    static void offsetBounds(Vector2& low, Vector2& high)
    {
        const Vector2 top_left = cSpriteManager::getSingletonPtr()->getScreenTopLeft();
        const Vector2 bottom_right = top_left + cGameConfig::getSingletonPtr()->m_game_size;
        low = bottom_right * (1 - cZoomObj::s_scale);
        high = top_left * (1 - cZoomObj::s_scale);
    }
};

TEST_F(DraggedFieldOnScreen, TheGrabbedGrassFollowsThePointerWithinTheFieldAndAStillClickSelects)
{
    ASSERT_TRUE(startFullScreenLevel(LEVEL));
    const Vector2 screen = getMonitorSize();
    SCOPED_TRACE(screenName());
    const Vector2 grass = grassNearMiddle();
    ASSERT_GE(grass.x, 0) << "grass on the screen";
    ASSERT_TRUE(pointTo(grass));
    ASSERT_TRUE(zoomIn(1.4f));
    Vector2 low, high;
    offsetBounds(low, high);

    // A slow drag, a few pixels at a time: the grass stays under the pointer.
    const Vector2 grabbed = modelUnder(grass);
    ASSERT_TRUE(mouse("mousedown 1"));
    const Vector2 step(-12, -6);
    Vector2 pointer = grass;
    for (int i = 0; i < 8; ++i)
    {
        pointer += step;
        ASSERT_TRUE(pointTo(pointer));
    }
    ASSERT_TRUE(mouse("mouseup 1"));
    ASSERT_TRUE(m_engine.app().runUntil([this] { return !m_game->m_mouse_pressed; }, 5));
    const Vector2 held = modelUnder(pointer);
    EXPECT_NEAR(held.x, grabbed.x, 1.5f) << "the field moved with the pointer";
    EXPECT_NEAR(held.y, grabbed.y, 1.5f);

    // A fast drag in one jump far past the field's top left edge: the field stops there.
    const Vector2 again = grassNearMiddle();
    ASSERT_GE(again.x, 0);
    ASSERT_TRUE(pointTo(again));
    ASSERT_TRUE(mouse("mousedown 1"));
    ASSERT_TRUE(pointTo(screen - Vector2(1, 1)));
    ASSERT_TRUE(mouse("mouseup 1"));
    ASSERT_TRUE(m_engine.app().runUntil([this] { return !m_game->m_mouse_pressed; }, 5));
    EXPECT_NEAR(cZoomObj::s_offset.x, high.x, 0.01f) << "the field's left edge at the screen's";
    EXPECT_NEAR(cZoomObj::s_offset.y, high.y, 0.01f) << "the field's top edge at the screen's";
    EXPECT_GE(cZoomObj::s_offset.x, low.x);
    EXPECT_GE(cZoomObj::s_offset.y, low.y);

    // A press and release without a move on a unit selects it.
    cUnitPtr target;
    Vector2 at;
    for (const cUnitPtr& unit : m_game->m_units)
    {
        cViewState* state = unit->getCurrentState();
        if (!state || !unit->isVisible() || unit->isCategoryOf(CATEGORY_CELL))
            continue;
        const Vector2 point = state->getScreenPosition();
        if (reachable(point) && unitsAt(point) == 1)
        {
            target = unit;
            at = windowPixelOf((point - cZoomObj::s_offset) / cZoomObj::s_scale);
            break;
        }
    }
    ASSERT_TRUE(target) << "a unit on the screen";
    const Vector2 offset = cZoomObj::s_offset;
    ASSERT_TRUE(pointTo(at));
    ASSERT_TRUE(mouse("click 1"));
    EXPECT_TRUE(m_engine.app().runUntil([&] { return target->isSelected(); }, 5)) << target->getId();
    EXPECT_EQ(cZoomObj::s_offset, offset) << "a still click moves nothing";
}
}
