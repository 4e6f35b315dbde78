#include "Controllers/ActionItem.h"
#include "Config/GameStatics.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "cUIButton.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>
#include "core/cProfile.h"
#include "../../Units/clickPoint.h"
#include <gtest/gtest.h>
#include <memory>

// Level 4 of the shipped game in a 1024 x 768 window, where one virtual-screen unit is one
// pixel: the player clicks a damaged house and repairs it through the unit action panel.
namespace
{
using namespace ruk;

// How many pixels of the square around the point pass the test.
template <class Test> int pixelsAround(const cScreenshot& shot, const Vector2& point, int half, Test test)
{
    int count = 0;
    for (int y = int(point.y) - half; y <= int(point.y) + half; ++y)
        for (int x = int(point.x) - half; x <= int(point.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && test(shot.at(x, y)))
                ++count;
    return count;
}

bool honeyCorner(const cScreenshot::sPixel& p) { return p.r > 200 && p.g > 140 && p.g < 215 && p.b < 110; }
bool plum(const cScreenshot::sPixel& p) { return p.r > 60 && p.r < 150 && p.g < 70 && p.b > 50 && p.b < 130; }

TEST(ToolPanelInAWindow, ClickingADamagedHouseFramesItAndItsRepairReachesTheController)
{
    cLogCapture log;
    cUiTestEngine engine{"common"};
    std::unique_ptr<cGameConfig> config(new cGameConfig());
    std::unique_ptr<cUnitsConfig> units(new cUnitsConfig());
    sLevelInfo info;
    info.level = 4;
    // A player who has seen level 4's comic: the level starts at once.
    cProfile::setInt(PROFILE_COMICS + "2", 1);
    std::unique_ptr<cGame> game(new cGame(info, nullptr));
    ASSERT_TRUE(engine.app().runUntil([&] { return game->processLoad(); }, 60));
    game->onLoadFinish();
    // The player acts once the parameters have slid in and the level waits for a command.
    ASSERT_TRUE(engine.app().runUntil([&] { return game->m_level_state >= LEVEL_READY; }, 60));

    cUnitPtr house;
    for (const cUnitPtr& unit : game->m_units)
        if (unit->isTypeOf("Cottage") && unit->isDamaged())
            house = unit;
    ASSERT_TRUE(house);
    const Vector2 at = clickPoint(house);
    engine.app().movePointer(int(at.x), int(at.y));
    ASSERT_TRUE(engine.app().xdotool("click 1"));
    cToolPanel* panel = dynamic_cast<cToolPanel*>(game->getToolPanel());
    ASSERT_TRUE(engine.app().runUntil([&] { return panel->getUnitView() == house.get(); }));
    engine.app().frames(3);

    cUIButton* repair = panel->m_buttons[cToolPanel::REPAIR_UNIT];
    ASSERT_TRUE(repair->m_visible);
    ASSERT_TRUE(repair->isActive());
    const cScreenshot shot(engine.app().engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    // The top corner lies behind the house; the other three are drawn over the field.
    for (int corner : {cToolPanel::CORNER_BOTTOM_RIGHT, cToolPanel::CORNER_TOP_RIGHT, cToolPanel::CORNER_BOTTOM_LEFT})
    {
        const Vector2& point = panel->m_small_corners[corner]->getPosition();
        EXPECT_GT(pixelsAround(shot, point, 6, honeyCorner), 4) << "no corner at " << point.x << " " << point.y;
    }
    for (int action : {cToolPanel::REPAIR_UNIT, cToolPanel::DESTROY_UNIT})
    {
        const Vector2& centre = panel->m_buttons[action]->getPosition();
        EXPECT_GT(pixelsAround(shot, centre + Vector2(-36, 0), 6, plum), 40) << "no button " << action;
    }

    engine.app().movePointer(int(repair->getPosition().x), int(repair->getPosition().y));
    ASSERT_TRUE(engine.app().xdotool("click 1"));
    ASSERT_TRUE(engine.app().runUntil([&] { return !panel->isShown(); }));
    bool repairing = false;
    for (const auto& entry : game->m_controller.getStartedActions())
        repairing = repairing || entry.second->getType() == AT_REPAIR;
    EXPECT_TRUE(repairing);
    EXPECT_EQ(panel->getUnitView(), nullptr);

    // The level goes as the game lets it go: at the end of a frame.
    house.reset();
    game.release()->destroyMe();
    engine.app().frames(2);
}
} // namespace
