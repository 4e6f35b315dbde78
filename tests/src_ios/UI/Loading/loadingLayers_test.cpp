// The shipped layers of the loading screen: it covers the whole level while the level
// builds itself behind it (the level and its HUD show from the level's start on), and the
// exit question asked during a load comes over it.
#include "support/layoutCovers.h"
#include "support/layoutDepths.h"
#include <gtest/gtest.h>

namespace
{
TEST(LoadingLayers, TheLoadingScreenLiesOverTheLevelAndUnderTheExitQuestion)
{
    const sLayoutDepths loading = layoutDepths("UI/Preloader.xml");
    // What the level shows while it loads: its field and HUD, the build, goals, unit
    // action and upgrade panels, the HUD's effects; the goal brief opens only in play.
    for (const char* level : {"Game.xml", "UI/GameUI.xml", "UI/HousePanel.xml", "UI/ToolPanel.xml",
                              "UI/SpecialProgress.xml"})
        EXPECT_GT(loading.lowest, layoutDepths(level).highest) << level;
    EXPECT_GT(loading.lowest, layoutDepths("UI/GoalsPanel.xml", "GoalBrief").highest);
    EXPECT_LT(loading.highest, layoutDepths("UI/YesNoExit.xml").lowest);
}

// Around the UI's 4:3 middle a wider or taller window shows the level's field: a view of
// the loading screen covers the whole window at every shape, so the level being built
// never shows beside the loading picture.
TEST(LoadingLayers, TheLoadingScreenCoversTheWholeWindowAtEveryShape)
{
    for (const ruk::Vector2& window : playersWindowShapes())
        EXPECT_TRUE(layoutCoversWindow("UI/Preloader.xml", window))
            << "a window of " << window.x << " x " << window.y << " shows the level beside the loading screen";
}
}
