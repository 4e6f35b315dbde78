#include "Level/waterGrid.h"
#include "render/sVirtualScreen.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// The water under the field covers every pixel of the window, whatever its shape (the
// 1024 x 768 layout fitted into it).
TEST(WaterGrid, CoversTheWholeWindowAtEveryShape)
{
    const struct
    {
        const char* name;
        Vector2 monitor;
    } screens[] = {{"16:9", Vector2(1920, 1080)},
                   {"16:10", Vector2(1680, 1050)},
                   {"4:3", Vector2(1024, 768)},
                   {"1366 x 768", Vector2(1366, 768)},
                   {"5:4", Vector2(1280, 1024)}};
    const Vector2 tile(200, 200);
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(screen.name);
        const sVirtualScreen fitted = sVirtualScreen::fit(sVirtualScreen::LAYOUT_SIZE, screen.monitor);
        const sWaterGrid grid = waterGrid(fitted.topLeft, fitted.bottomRight - fitted.topLeft, tile);
        const Vector2 top_left = grid.first - tile * 0.5f;
        const Vector2 bottom_right = top_left + tile * Vector2(Float(grid.columns), Float(grid.rows));
        // To a thousandth of a unit: the window's edges need not fall on whole units.
        const Float rounding = 1e-3f;
        EXPECT_LE(top_left.x, fitted.topLeft.x + rounding);
        EXPECT_LE(top_left.y, fitted.topLeft.y + rounding);
        EXPECT_GE(bottom_right.x, fitted.bottomRight.x - rounding);
        EXPECT_GE(bottom_right.y, fitted.bottomRight.y - rounding);
    }
}
}
