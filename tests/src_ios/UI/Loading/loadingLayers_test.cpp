// The shipped layers of the loading screen: it covers the whole level while the level
// builds itself behind it (the level and its HUD show from the level's start on), and the
// exit question asked during a load comes over it.
#include "render/sVirtualScreen.h"
#include "support/layoutDepths.h"
#include "support/shippedData.h"
#include <gtest/gtest.h>
#include <regex>
#include <string>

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
    const std::string text = shippedData("UI/Preloader.xml");
    const std::regex view(" Position=\"(-?[0-9.]+) (-?[0-9.]+)\" Size=\"([0-9.]+) ([0-9.]+)\"");
    for (const ruk::Vector2 window : {ruk::Vector2(1366, 768), ruk::Vector2(1920, 1080), ruk::Vector2(2560, 1080),
                                      ruk::Vector2(1440, 900), ruk::Vector2(1280, 1024), ruk::Vector2(1024, 768)})
    {
        const ruk::sVirtualScreen screen = ruk::sVirtualScreen::fit(ruk::sVirtualScreen::LAYOUT_SIZE, window);
        bool covered = false;
        for (std::sregex_iterator it(text.begin(), text.end(), view), end; it != end && !covered; ++it)
        {
            const float x = std::stof((*it)[1].str()), y = std::stof((*it)[2].str());
            const float half_w = std::stof((*it)[3].str()) / 2, half_h = std::stof((*it)[4].str()) / 2;
            covered = x - half_w <= screen.topLeft.x && y - half_h <= screen.topLeft.y &&
                      x + half_w >= screen.bottomRight.x && y + half_h >= screen.bottomRight.y;
        }
        EXPECT_TRUE(covered) << "a window of " << window.x << " x " << window.y
                             << " shows the level beside the loading screen";
    }
}
}
