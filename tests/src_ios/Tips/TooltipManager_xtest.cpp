#include "Tips/TooltipManager.h"
#include "Config/GameStatics.h"
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cToolTip.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cHouseView.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include <OgreRenderWindow.h>
#include "core/cProfile.h"
#include "../Units/clickPoint.h"
#include "Tips/tipPlacement.h"
#include "Tips/cTipRowItem.h"
#include <gtest/gtest.h>
#include <memory>

// Level 4 of the shipped game in a 1024 x 768 window, where one virtual-screen unit is one
// pixel: the pointer rests on a house, on a button of the build panel and on the repair
// button of a damaged house, and each time the tip comes up beside it.
namespace
{
using namespace ruk;

// A point of the field where no unit, button or panel lies.
const int EMPTY_X = 1010, EMPTY_Y = 420;

class TooltipsInAWindow
{
public:
    TooltipsInAWindow() : m_engine{"common"}, m_config(new cGameConfig()), m_units(new cUnitsConfig()) {}

    cTestApplication& app() { return m_engine.app(); }
    cScreenshot shot() { return cScreenshot(app().engine()->mWindow); }
    void pointAt(const Vector2& at) { app().movePointer(int(at.x), int(at.y)); }
    // The pointer leaves for an empty place of the field.
    void leave() { app().movePointer(EMPTY_X, EMPTY_Y); }
    // The shipped level, loaded until it waits for the player's first command, once the
    // parameters have slid in; null when it never gets there.
    std::unique_ptr<cGame> play(Int level)
    {
        sLevelInfo info;
        info.level = level;
        std::unique_ptr<cGame> game(new cGame(info, nullptr));
        const bool loaded = app().runUntil([&] { return game->processLoad(); }, 60);
        if (loaded)
            game->onLoadFinish();
        if (loaded && app().runUntil([&] { return game->m_level_state >= LEVEL_READY; }, 60))
            return game;
        game.release()->destroyMe();
        return nullptr;
    }

    cLogCapture m_log;
    cUiTestEngine m_engine;
    std::unique_ptr<cGameConfig> m_config;
    std::unique_ptr<cUnitsConfig> m_units;
};

// The pixels of the box around the tip's place that the tip changed on the screen.
int tipPixels(const cScreenshot& without, const cScreenshot& with, const Vector2& at)
{
    return changedPixels(without, with, int(at.x), int(at.y), 60, 25);
}

TEST(TooltipsInAWindow, AHouseABuildButtonAndTheRepairButtonShowTheirTips)
{
    TooltipsInAWindow window;
    // A player who has seen level 4's comic: the level starts at once.
    cProfile::setInt(PROFILE_COMICS + "2", 1);
    std::unique_ptr<cGame> game = window.play(4);
    ASSERT_NE(game, nullptr);
    TooltipManager* tips = TooltipManager::getSingletonPtr();
    ASSERT_NE(tips, nullptr);

    cUnitPtr house, damaged;
    for (const cUnitPtr& unit : game->m_units)
        if (unit->isTypeOf("Cottage"))
            (unit->isDamaged() ? damaged : house) = unit;
    ASSERT_TRUE(house && damaged);

    // A house: its unit tip beside it.
    window.leave();
    window.app().frames(3);
    const cScreenshot plain = window.shot();
    window.pointAt(clickPoint(house));
    ASSERT_TRUE(window.app().runUntil([&] { return tips->getCurrentTip() && tips->getCurrentTip()->getAlpha() >= 1; }));
    window.app().frames(2);
    cTip* unit_tip = tips->getCurrentTip();
    EXPECT_TRUE(unit_tip == tips->getNormalUnitTip() || unit_tip == tips->getProblemUnitTip());
    EXPECT_EQ(tips->getTipUnit(), house);
    EXPECT_GT(tipPixels(plain, window.shot(), unit_tip->getPosition()), 1500);
    window.leave();
    ASSERT_TRUE(window.app().runUntil([&] { return !unit_tip->m_visible; }));

    // A button of the build panel: the build tip of its type.
    cHousePanel* panel = game->getLevelUI()->m_house_panel;
    cHouseView* button = nullptr;
    for (UInt tab = 0; tab < 4 && !button; ++tab)
        for (cHouseView* view : panel->getHouses(tab))
            if (view->isVisible() && !button)
                button = view;
    ASSERT_NE(button, nullptr);
    const cScreenshot before_build = window.shot();
    window.pointAt(button->getScreenPosition());
    ASSERT_TRUE(window.app().runUntil([&] {
        const cToolTip* tip = tips->getCurrentToolTip();
        return tip && tip->isVisible() && tip->isUp();
    }));
    window.app().frames(2);
    cToolTip* build_tip = tips->getCurrentToolTip();
    EXPECT_NE(build_tip, tips->getToolTip(TooltipManager::TOOL_BUILD_CATEGORY));
    EXPECT_GT(tipPixels(before_build, window.shot(), build_tip->getPosition()), 1500);
    window.leave();
    ASSERT_TRUE(window.app().runUntil([&] { return !build_tip->isVisible(); }));

    // The repair button of a damaged house: what the repair costs.
    window.pointAt(clickPoint(damaged));
    ASSERT_TRUE(window.app().xdotool("click 1"));
    cToolPanel* tools = dynamic_cast<cToolPanel*>(game->getToolPanel());
    ASSERT_TRUE(window.app().runUntil([&] { return tools->getUnitView() == damaged.get(); }));
    cUIButton* repair = tools->m_buttons[cToolPanel::REPAIR_UNIT];
    ASSERT_TRUE(repair->m_visible);
    window.app().frames(3);
    const cScreenshot before_repair = window.shot();
    window.pointAt(repair->getPosition());
    cTip* action_tip = tips->getToolBtnTip();
    ASSERT_TRUE(window.app().runUntil([&] { return action_tip->m_visible && action_tip->getAlpha() >= 1; }));
    window.app().frames(10);
    EXPECT_FALSE(action_tip->getChildTip()->getRows().empty());
    EXPECT_GT(tipPixels(before_repair, window.shot(), action_tip->getChildTip()->getPosition()), 300);
    window.leave();
    ASSERT_TRUE(window.app().runUntil([&] { return !action_tip->m_visible; }));

    house.reset();
    damaged.reset();
    game.release()->destroyMe();
    window.app().frames(2);
}
std::string describe(const cRect& box)
{
    return "(" + std::to_string(int(box.left)) + ", " + std::to_string(int(box.top)) + ")-(" +
           std::to_string(int(box.right)) + ", " + std::to_string(int(box.bottom)) + ")";
}

bool overlap(const cRect& a, const cRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Level 1's cottage clicked by the player: its two feature buttons come up in a stair under
// it with the house's own tip beside it. The tip, its column of rows and every row stay
// clear of the buttons and inside the window, where the player can read both (the column
// hid the right end of "Solar 1"). The UI's units are this window's pixels, as in the
// 4:3 area of a 1366 x 768 screen.
TEST(TooltipsInAWindow, TheTipOfASelectedHouseLeavesItsActionButtonsUncovered)
{
    TooltipsInAWindow window;
    // A player who has seen level 1's comic, back on level 1 after the later levels: the
    // level starts at once, and its house offers both of its features.
    cProfile::setInt(PROFILE_COMICS + "1", 1);
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 12);
    cProfile::setInt(PROFILE_MAX_FINISHED_LVL, 12);
    std::unique_ptr<cGame> game = window.play(1);
    ASSERT_NE(game, nullptr);
    TooltipManager* tips = TooltipManager::getSingletonPtr();
    ASSERT_NE(tips, nullptr);
    cUnitPtr house;
    for (const cUnitPtr& unit : game->m_units)
        if (unit->isTypeOf("Cottage"))
            house = unit;
    ASSERT_TRUE(house);

    window.pointAt(clickPoint(house));
    ASSERT_TRUE(window.app().xdotool("click 1"));
    cToolPanel* tools = dynamic_cast<cToolPanel*>(game->getToolPanel());
    ASSERT_TRUE(window.app().runUntil([&] { return tools->getUnitView() == house.get(); }));
    ASSERT_TRUE(window.app().runUntil([&] {
        cTip* tip = tips->getCurrentTip();
        return tip && tip->getAlpha() >= 1 && tip->getChildTip()->isVisible() && tip->getChildTip()->getAlpha() >= 1;
    }));
    window.app().frames(3);
    cRect buttons;
    ASSERT_TRUE(tools->getButtonsBox(buttons));
    cTip* tip = tips->getCurrentTip();
    std::vector<std::pair<std::string, cRect>> boxes = {{"the tip", boxOf(tip)},
                                                        {"its column", boxOf(tip->getChildTip())}};
    for (const cTipRowItem* row : tip->getChildTip()->getRows())
        boxes.push_back({"a row", boxOf(row)});
    for (const auto& [what, box] : boxes)
    {
        EXPECT_FALSE(overlap(box, buttons)) << what << " " << describe(box) << " covers the buttons " << describe(buttons);
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 1024 && box.bottom <= 768)
            << what << " " << describe(box) << " leaves the window";
    }

    house.reset();
    game.release()->destroyMe();
    window.app().frames(2);
    // The next test's player has not come this far.
    cProfile::clearProperties();
}
} // namespace
