// The shipped layers of the tips: a tip asked for while the tutorial's panel is up (the
// rent's "i" beside a tutorial tip) shows over that panel, and under the in-game menu and
// the messages.
#include "support/layoutDepths.h"
#include <gtest/gtest.h>

namespace
{
TEST(TipLayers, TheTipsLieOverTheTutorialsPanelsAndUnderTheMenusAndMessages)
{
    const sLayoutDepths tips = layoutDepths("UI/Tooltip.xml");
    EXPECT_GT(tips.lowest, layoutDepths("Tutorial/BriefTip.xml").highest);
    for (const char* above : {"GameMenu.xml", "UI/SystemMessage.xml", "UI/YesNoExit.xml"})
        EXPECT_LT(tips.highest, layoutDepths(above).lowest) << above;
}
}
