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
} // namespace
