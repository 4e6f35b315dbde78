#include "Tips/tipPlacement.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
// A tip of 100 x 100 near buttons 100 wide and 40 high on a 1024 x 768 screen.
TEST(ClearingMove, TakesTheShortestMoveOffTheBoxThatStaysOnTheScreen)
{
    const cRect screen(Vector2(0, 0), Vector2(1024, 768));
    const struct
    {
        const char* what;
        Vector2 buttons_at;
        Vector2 tip_at;
        Vector2 move;
    } cases[] = {
        {"clear of the buttons", Vector2(150, 120), Vector2(300, 300), Vector2(0, 0)},
        {"clear, past the right edge", Vector2(150, 120), Vector2(1000, 300), Vector2(-26, 0)},
        {"over their right end: right", Vector2(150, 120), Vector2(230, 120), Vector2(20, 0)},
        {"over their top: up", Vector2(150, 120), Vector2(150, 60), Vector2(0, -10)},
        // Up would leave the screen.
        {"over them at the top: down", Vector2(150, 80), Vector2(150, 70), Vector2(0, 80)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const cRect buttons(c.buttons_at - Vector2(50, 20), c.buttons_at + Vector2(50, 20));
        const cRect tip(c.tip_at - Vector2(50, 50), c.tip_at + Vector2(50, 50));
        EXPECT_EQ(clearingMove(tip, buttons, screen), c.move);
    }
    // No place off the buttons inside a screen they fill: the tip only comes inside.
    const cRect small(Vector2(0, 0), Vector2(300, 240));
    EXPECT_EQ(clearingMove(cRect(Vector2(150, 150), Vector2(250, 250)), cRect(Vector2(0, 0), Vector2(300, 240)), small),
              Vector2(0, -10));
}

// A row of buttons 200 x 40 by the left edge of a 1024 x 768 screen, with a goals column
// of 100 x 316 at (4, 120) and a plate of 272 x 100 at (10, 6) above it.
TEST(ClearingMove, KeepsOffEveryBoxAndGoesPastTwoWhenOneIsNotEnough)
{
    const cRect screen(Vector2(0, 0), Vector2(1024, 768));
    const cRect boxes[] = {cRect(4, 120, 100, 316), cRect(10, 6, 272, 100)};
    const struct
    {
        const char* what;
        Vector2 row_at;
        size_t count;
        Vector2 move;
    } cases[] = {
        {"clear of both", Vector2(500, 300), 2, Vector2(0, 0)},
        {"over the goals column: to its right", Vector2(120, 300), 2, Vector2(84, 0)},
        {"off the window and over the column", Vector2(60, 300), 2, Vector2(144, 0)},
        {"over the column's top: below the plate and right of the column", Vector2(110, 130), 2, Vector2(94, 0)},
        {"over the plate only: below it", Vector2(250, 100), 2, Vector2(0, 26)},
        {"the column alone ignored", Vector2(120, 300), 0, Vector2(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const cRect row(c.row_at - Vector2(100, 20), c.row_at + Vector2(100, 20));
        const Vector2 move = clearingMove(row, boxes, c.count, screen);
        EXPECT_EQ(move, c.move);
        const cRect placed(row.left + move.x, row.top + move.y, 200, 40);
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_FALSE(placed.left < boxes[i].right && boxes[i].left < placed.right && placed.top < boxes[i].bottom &&
                         boxes[i].top < placed.bottom)
                << i;
    }
}

// A bubble of 32 x 32 half over a placement's ✓ and half over its ✗ keeps clear of both;
// off the screen it may go anywhere.
TEST(ClearingMove, ABubbleBetweenTwoButtonsMovesPastBoth)
{
    const cRect buttons[] = {cRect(560, 360, 30, 30), cRect(602, 360, 30, 30)};
    const cRect bubble(Vector2(580, 365), Vector2(612, 397));
    const Vector2 move = clearingMove(bubble, buttons, 2, unboundedBox());
    EXPECT_EQ(move, Vector2(0, 25));
}
} // namespace
