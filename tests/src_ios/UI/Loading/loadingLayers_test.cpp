// The shipped layers of the loading screen: it covers the whole level while the level
// builds itself behind it (the level and its HUD show from the level's start on), and the
// exit question asked during a load comes over it.
#include "support/shippedData.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <regex>
#include <string>

namespace
{
struct sDepths
{
    float lowest = 1e9f;
    float highest = -1e9f;
};

// The depths of every view of the shipped layout, leaving out the element named (one that
// never shows while the level loads).
sDepths depthsOf(const std::string& name, const std::string& left_out = "")
{
    std::string text = shippedData(name);
    EXPECT_FALSE(text.empty()) << name;
    if (!left_out.empty())
    {
        const size_t begin = text.find("<" + left_out);
        const size_t end = text.find("</" + left_out + ">");
        EXPECT_TRUE(begin != std::string::npos && end != std::string::npos) << left_out;
        text.erase(begin, end - begin);
    }
    sDepths depths;
    const std::regex deep(" Deep=\"(-?[0-9.]+)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), deep), end; it != end; ++it)
    {
        const float value = std::stof((*it)[1].str());
        depths.lowest = std::min(depths.lowest, value);
        depths.highest = std::max(depths.highest, value);
    }
    EXPECT_LE(depths.lowest, depths.highest) << name << " gives its views depths";
    return depths;
}

TEST(LoadingLayers, TheLoadingScreenLiesOverTheLevelAndUnderTheExitQuestion)
{
    const sDepths loading = depthsOf("UI/Preloader.xml");
    // What the level shows while it loads: its field and HUD, the build, goals, unit
    // action and upgrade panels, the HUD's effects; the goal brief opens only in play.
    for (const char* level : {"Game.xml", "UI/GameUI.xml", "UI/HousePanel.xml", "UI/ToolPanel.xml",
                              "UI/SpecialProgress.xml"})
        EXPECT_GT(loading.lowest, depthsOf(level).highest) << level;
    EXPECT_GT(loading.lowest, depthsOf("UI/GoalsPanel.xml", "GoalBrief").highest);
    EXPECT_LT(loading.highest, depthsOf("UI/YesNoExit.xml").lowest);
}
}
