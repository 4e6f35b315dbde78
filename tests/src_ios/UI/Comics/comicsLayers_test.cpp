// The shipped layers of the comics: the final comic plays over the won level, so every
// comic lies over the whole level and its HUD and under the tips, dialogs and the exit
// question, and its curtain hides the level beside the page at every window shape.
#include "UI/Comics/cComics.h"
#include "support/layoutCovers.h"
#include "support/layoutDepths.h"
#include <gtest/gtest.h>

namespace
{
TEST(ComicsLayers, TheComicsLieOverTheLevelAndItsHudAndUnderTheDialogs)
{
    const sLayoutDepths comics = layoutDepths(cComics::LAYOUT);
    for (const char* level : {"Game.xml", "UI/GameUI.xml", "UI/HousePanel.xml", "UI/ToolPanel.xml",
                              "UI/SpecialProgress.xml", "UI/GoalsPanel.xml", "effects/FlyingIconText.xml"})
        EXPECT_GT(comics.lowest, layoutDepths(level).highest) << level;
    for (const char* above : {"Tutorial/BriefTip.xml", "UI/Tooltip.xml", "UI/YesNo.xml", "UI/YesNoExit.xml",
                              "UI/Achievements.xml", "GameMenu.xml"})
        EXPECT_LT(comics.highest, layoutDepths(above).lowest) << above;
}

TEST(ComicsLayers, TheComicCoversTheWholeWindowAtEveryShape)
{
    for (const ruk::Vector2& window : playersWindowShapes())
        EXPECT_TRUE(layoutCoversWindow(cComics::LAYOUT, window))
            << "a window of " << window.x << " x " << window.y << " shows the level beside the comic";
}
}
