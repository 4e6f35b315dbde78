#include "Config/GameStatics.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cGoalBrief.h"
#include "UI/Hud/cGoalItem.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "UI/Menus/cUGameMenu.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "render/cSpriteManager.h"
#include "shownControls.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextLine.h"
#include <OgreRenderWindow.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Level 1 of the shipped data, built by the level object in a 1024 x 768 window where one
// virtual-screen unit is one pixel, for a player who has reached level 5: the HUD with
// its money, clock, rent, goals and all parameters, and a goal's brief over the paused level;
// and level 5, whose four goals stand in the goals column.
namespace
{
using namespace ruk;

class LevelHudInAWindow : public ::testing::Test
{
protected:
    explicit LevelHudInAWindow(Int level = 1, Int player_level = 5) : m_config(new cGameConfig())
    {
        cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, player_level);
        // A player who has seen the comics: the level starts at once.
        for (int comic = 1; comic <= 4; ++comic)
            ruk::cProfile::setInt(PROFILE_COMICS + std::to_string(comic), 1);
        sLevelInfo info;
        info.level = level;
        m_game = new cGame(info, nullptr);
        EXPECT_TRUE(app().runUntil([&] { return m_game->processLoad(); }, 60));
        m_game->onLoadFinish();
        // The parameters slide in at the start of play; the player acts once they have arrived.
        EXPECT_TRUE(hud().m_param_panel->m_visible);
        EXPECT_TRUE(app().runUntil([&] { return m_game->m_level_state >= LEVEL_READY; }, 60));
        app().frames(2);
        m_log.clear();
    }
    ~LevelHudInAWindow() override
    {
        m_game->destroyMe();
        app().frames(2);
        delete cUGameMenu::getSingletonPtr();
        delete cGameUI::getSingletonPtr();
        app().frames(2);
        delete cUnitsConfig::getSingletonPtr();
        delete m_config;
        cProfile::clearProperties();
    }

    cTestApplication& app() { return m_engine.app(); }
    cLevelUI& hud() { return *m_game->m_level_ui; }
    cScreenshot shot() { return cScreenshot(app().engine()->mWindow); }
    // Moves the pointer there, renders until the UI has seen it and clicks.
    void clickAt(int x, int y)
    {
        const auto [atX, atY] = app().movePointer(x, y);
        const Vector2 arrived{Float(atX), Float(atY)};
        EXPECT_TRUE(app().runUntil([&] { return cInputManagerUI::getSingletonPtr()->getMousePosition() == arrived; }));
        app().frames(2);
        EXPECT_TRUE(app().xdotool("mousedown 1"));
        app().frames(2);
        EXPECT_TRUE(app().xdotool("mouseup 1"));
    }
    // How many pixels of the box around the point are near that colour.
    static int count(const cScreenshot& s, int x, int y, int half,
                     const std::function<bool(const cScreenshot::sPixel&)>& is)
    {
        int found = 0;
        for (int py = y - half; py <= y + half; ++py)
            for (int px = x - half; px <= x + half; ++px)
                if (is(s.at(px, py)))
                    ++found;
        return found;
    }
    static bool honey(const cScreenshot::sPixel& p) { return p.r > 200 && p.g > 140 && p.b < 110; }
    static bool parchment(const cScreenshot::sPixel& p) { return p.r > 230 && p.g > 210 && p.b > 160; }
    static bool wood(const cScreenshot::sPixel& p)
    {
        return p.r > 120 && p.r < 210 && p.g > 75 && p.g < 150 && p.b < 100;
    }
    static bool ink(const cScreenshot::sPixel& p) { return p.r < 90 && p.g < 70 && p.b < 60; }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    cGameConfig* m_config;
    cGame* m_game = nullptr;
};

TEST_F(LevelHudInAWindow, TheHudShowsMoneyClockRentGoalsAndParameters)
{
    EXPECT_TRUE(app().runUntil([&] { return hud().m_param_panel->m_moves_left == 0; }));
    app().frames(2);
    const cScreenshot s = shot();
    ASSERT_TRUE(s.ok());
    EXPECT_GT(count(s, 40, 30, 8, honey), 100) << "the coin of the money";
    EXPECT_GT(count(s, 104, 30, 20, ink), 20) << "the money's digits";
    EXPECT_GT(count(s, 226, 31, 3, honey), 30) << "the clock's dial";
    EXPECT_EQ(hud().m_time_text->m_text, "00:00");
    EXPECT_GT(count(s, 226, 56, 14, ink), 20) << "the clock's digits";
    EXPECT_GT(count(s, 146, 95, 6, wood), 40) << "the plate's frame";
    // The rent is money as the counter above it: a coin beside its digits, no dollar sign.
    EXPECT_GT(count(s, 40, 74, 6, honey), 60) << "the coin of the rent";
    EXPECT_EQ(hud().m_rent_text->m_text.asUTF8().find('$'), std::string::npos) << hud().m_rent_text->m_text.asUTF8();
    const cGoalsPanel& goals = *hud().m_goals_panel;
    ASSERT_EQ(goals.m_goal_items.size(), 2u);
    for (const cGoalItem* item : goals.m_goal_items)
    {
        const Vector2 at = item->getPosition();
        EXPECT_GT(count(s, int(at.x), int(at.y), 20, parchment), 300) << "goal button at " << at.x << " " << at.y;
    }
    // All three parameters stand at the right edge, the workers' board left of them.
    const cParamPanel& params = *hud().m_param_panel;
    EXPECT_FLOAT_EQ(params.m_back->getPosition().x, 1024 - 152);
    EXPECT_GT(count(s, 1024 - 152 - 147, 84, 3, wood), 15) << "the parameter strip's frame";
    EXPECT_GT(count(s, 1024 - 360 - 57, 84, 3, wood), 15) << "the workers' board's frame";
    for (cView* text : {static_cast<cView*>(params.m_eco_text), static_cast<cView*>(params.m_ppl_text),
                        static_cast<cView*>(params.m_power_text), static_cast<cView*>(params.m_men_text)})
        EXPECT_TRUE(text->isVisible());
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}

TEST_F(LevelHudInAWindow, AGoalPressPausesTheClockUnderItsBriefAndOkResumes)
{
    ASSERT_TRUE(m_game->isActive());
    const cGoalItem& first = *hud().m_goals_panel->m_goal_items.front();
    const cGoalBrief& brief = *hud().m_goals_panel->m_brief;
    clickAt(int(first.getPosition().x), int(first.getPosition().y));
    ASSERT_TRUE(app().runUntil([&] { return brief.isVisible(); }));
    EXPECT_FALSE(m_game->isActive());
    m_game->setLevelTime(42);
    const UTFString shown = hud().m_time_text->m_text;
    // Two seconds of frames.
    app().runUntil([] { return false; }, 2);
    EXPECT_EQ(hud().m_time_text->m_text, shown);
    const cScreenshot s = shot();
    ASSERT_TRUE(s.ok());
    EXPECT_GT(count(s, 512, 300, 30, parchment), 1500) << "the brief's plate";

    clickAt(512, 480);
    ASSERT_TRUE(app().runUntil([&] { return !brief.isVisible(); }));
    EXPECT_TRUE(m_game->isActive());
    EXPECT_TRUE(app().runUntil([&] { return hud().m_time_text->m_text == "00:42"; }));
}

// The parameters a player's level brings, slid in at the window's right edge: every
// shown field with its tip button inside the window, nothing of the next field beside them,
// the workers' board clear of the fields, and each counter in the place it keeps on the
// later levels, where all of them show.
class ParamPanelAtTheEdge : public LevelHudInAWindow, public ::testing::WithParamInterface<Int>
{
protected:
    ParamPanelAtTheEdge() : LevelHudInAWindow(1, GetParam()) {}
};

TEST_P(ParamPanelAtTheEdge, ShowsItsFieldsWholeAndNoMoreEachInItsOwnPlace)
{
    ASSERT_TRUE(app().runUntil([&] { return hud().m_param_panel->m_moves_left == 0; }));
    cParamPanel& params = *hud().m_param_panel;
    const Float edge = cSpriteManager::getSingletonPtr()->getScreenBottomRight().x;
    const std::pair<cControl*, cUIButton*> fields[] = {{params.m_eco_text, params.m_eco_tip_btn},
                                                       {params.m_ppl_text, params.m_ppl_tip_btn},
                                                       {params.m_power_text, params.m_power_tip_btn}};
    // The counters shown and where they stand.
    std::vector<std::pair<const cControl*, Vector2>> places;
    for (const auto& [text, tip] : fields)
    {
        if (!text->isVisible())
            continue;
        places.emplace_back(text, text->getScreenPosition());
        EXPECT_LE(tip->getPosition().x + tip->getSize().x / 2, edge) << "field " << places.size() << "'s tip button";
    }
    const Int shown = Int(places.size());
    // The strip's fields lie 100 apart from 8 px inside its left end.
    const Float strip_left = params.m_back->getPosition().x - params.m_back->getSize().x / 2;
    EXPECT_GE(strip_left + 8 + 100 * shown, edge) << "the field after the " << shown << " shown";
    if (params.m_men_panel.isVisible())
    {
        const Float board_left = params.m_men_panel.getPosition().x - params.m_men_panel.getSize().x / 2;
        EXPECT_GE(board_left, 0);
        EXPECT_LE(board_left + params.m_men_panel.getSize().x, strip_left + 8) << "the board over the fields";
        EXPECT_LE(params.m_men_tip_btn->getPosition().x + params.m_men_tip_btn->getSize().x / 2, edge);
        places.emplace_back(params.m_men_text, params.m_men_text->getScreenPosition());
    }

    // Every part, as the later levels show them: each counter stays where it stood.
    params.showPanel(true, true, true, true, false);
    ASSERT_TRUE(app().runUntil([&] { return params.m_moves_left == 0; }));
    for (const auto& [counter, at] : places)
    {
        EXPECT_FLOAT_EQ(counter->getScreenPosition().x, at.x) << "the counter at " << at.x << " moved";
        EXPECT_FLOAT_EQ(counter->getScreenPosition().y, at.y) << "the counter at " << at.x << " moved";
    }
}

// The first level of each part of the panel: ecology, the workers, people, power.
INSTANTIATE_TEST_SUITE_P(PlayerLevels, ParamPanelAtTheEdge, ::testing::Values(2, 3, 4, 5));
class FourGoalsHudInAWindow : public LevelHudInAWindow
{
protected:
    FourGoalsHudInAWindow() : LevelHudInAWindow(5) {}
};

TEST_F(FourGoalsHudInAWindow, TheGoalsColumnHoldsEveryGoalWithItsProgress)
{
    app().frames(2);
    const cScreenshot s = shot();
    ASSERT_TRUE(s.ok());
    const cGoalsPanel& goals = *hud().m_goals_panel;
    ASSERT_EQ(goals.m_goal_items.size(), 4u);
    const cRect column = goals.getRect();
    for (cGoalItem* item : goals.m_goal_items)
    {
        const Vector2 at = item->getScreenPosition();
        cTextLine& progress = *item->getText();
        const Vector2 text = progress.getScreenPosition();
        EXPECT_LE(text.y + progress.getHeight() / 2, column.bottom) << "the progress of the goal at " << at.y;
        EXPECT_LE(at.y + item->getSize().y / 2, column.bottom) << "the goal at " << at.y;
        EXPECT_GT(count(s, int(at.x), int(at.y), 20, parchment), 300) << "goal button at " << at.x << " " << at.y;
        EXPECT_GT(count(s, int(text.x), int(text.y), 10, parchment), 100) << "the progress under " << at.y;
    }
}

// The line that asks for the first order stands clear of the HUD: it was written across the
// build panel's cards, and neither could be read.
TEST_F(LevelHudInAWindow, TheFirstOrderLineStandsClearOfTheHud)
{
    app().frames(30);
    cIconText& line = *m_game->m_pause_text;
    ASSERT_TRUE(line.isVisible());
    const Vector2 at = line.getScreenPosition();
    const cRect box(at.x - line.getWidth() / 2, at.y - line.getHeight() / 2, line.getWidth(), line.getHeight());
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, 1024);
    int shown = 0;
    forEachShownControl(hud(), [&](const cControl& control) {
        ++shown;
        const cRect other = control.getRect();
        const bool apart = other.right <= box.left || box.right <= other.left || other.bottom <= box.top ||
                           box.bottom <= other.top;
        EXPECT_TRUE(apart) << "over a control at " << other.left << " " << other.top << " to " << other.right << " "
                           << other.bottom;
    });
    EXPECT_GT(shown, 10) << "the HUD is on screen";
}
}
