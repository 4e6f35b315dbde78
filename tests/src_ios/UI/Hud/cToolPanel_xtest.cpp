#include "Controllers/ActionItem.h"
#include "Config/GameStatics.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "UI/Hud/cGoalBrief.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cSpecialProgress.h"
#include "ui/input/uiInputManager.h"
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

bool covers(const cControl& control, const Vector2& point)
{
    const cRect box = control.getRect();
    return control.isVisible() && point.x >= box.left && point.x < box.right && point.y >= box.top &&
           point.y < box.bottom;
}

struct sLevelCase
{
    Int level;
};
void PrintTo(const sLevelCase& c, std::ostream* out) { *out << "level " << c.level; }

// A level of the shipped game running in the window, for a player who has reached it, whose
// units all warn with their bubbles. Each of its units the player owns is selected in turn:
// every action button stands inside the window, off the goals column (level 10's sawmill
// and level 12's units stand by the left edge), under no neighbour's bubble, and takes the
// pointer at its centre.
class ToolButtonsOnTop : public ::testing::TestWithParam<sLevelCase>
{
protected:
    ~ToolButtonsOnTop() override
    {
        if (m_game)
            m_game->destroyMe();
        m_engine.app().frames(2);
        cProfile::clearProperties();
    }
    cTestApplication& app() { return m_engine.app(); }
    // The pointer at the point, once the UI has seen it there.
    void pointAt(const Vector2& point)
    {
        const auto [x, y] = app().movePointer(int(point.x), int(point.y));
        const Vector2 arrived{Float(x), Float(y)};
        EXPECT_TRUE(app().runUntil([&] { return cInputManagerUI::getSingletonPtr()->getMousePosition() == arrived; }));
        app().frames(2);
    }
    // The unit selected as a player's click selects it, once the build panel has made room.
    void select(const cUnitPtr& unit)
    {
        panel().start(unit.get());
        // A row low on the screen sends the build panel down.
        EXPECT_TRUE(app().runUntil([&] { return !m_game->m_level_ui->m_house_panel->m_moving; }, 10));
        app().frames(2);
    }
    cToolPanel& panel() { return *dynamic_cast<cToolPanel*>(m_game->getToolPanel()); }
    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    std::unique_ptr<cGameConfig> m_config{new cGameConfig()};
    std::unique_ptr<cUnitsConfig> m_units{new cUnitsConfig()};
    cGame* m_game = nullptr;
};

TEST_P(ToolButtonsOnTop, EachButtonTakesThePointerAtItsCentre)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, GetParam().level);
    for (int comic = 1; comic <= 4; ++comic)
        cProfile::setInt(PROFILE_COMICS + std::to_string(comic), 1);
    sLevelInfo info;
    info.level = GetParam().level;
    m_game = new cGame(info, nullptr);
    ASSERT_TRUE(app().runUntil([&] { return m_game->processLoad(); }, 60));
    m_game->onLoadFinish();
    ASSERT_TRUE(app().runUntil([&] { return m_game->m_level_state >= LEVEL_READY; }, 60));
    m_game->buyRes(RES_MEN, 1, 0);
    ASSERT_TRUE(app().runUntil([&] { return m_game->m_level_state == LEVEL_RUNNING; }, 30));
    const Float width = Float(app().engine()->mWindow->getWidth());
    const Float height = Float(app().engine()->mWindow->getHeight());
    const cControl& goals = *m_game->m_level_ui->m_goals_panel;
    // Every unit warns with its bubble, as when the money has run out, grown to its full size.
    const tUnitsPtrList units = m_game->m_units;
    for (const cUnitPtr& unit : units)
        if (unit->getPlayer() && !unit->isCategoryOf(CATEGORY_CELL))
        {
            unit->showNoMoneyIcon(true);
            ASSERT_TRUE(app().runUntil([&] { return !unit->m_statusIconGrowing; }, 10));
        }

    for (const cUnitPtr& unit : units)
    {
        if (!unit->getPlayer() || unit->isCategoryOf(CATEGORY_CELL))
            continue;
        select(unit);
        for (Int action = 0; action < Int(panel().m_buttons.size()); ++action)
        {
            cUIButton* button = panel().m_buttons[action];
            if (!button->m_visible)
                continue;
            const Vector2 centre = button->getPosition();
            const cRect box = button->getRect();
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height)
                << unit->unitType()->m_name << "'s button " << action << " at " << centre.x << " " << centre.y;
            const cRect column = goals.getRect();
            EXPECT_FALSE(box.left < column.right && column.left < box.right && box.top < column.bottom &&
                         column.top < box.bottom)
                << unit->unitType()->m_name << "'s button " << action << " over the goals column";
            for (const cUnitPtr& other : units)
                EXPECT_FALSE(other != unit && other->m_statusIcon && covers(*other->m_statusIcon, centre))
                    << unit->unitType()->m_name << "'s button " << action << " under the bubble of "
                    << other->unitType()->m_name;
            pointAt(centre);
            // Rent coming in lays the row out again under the resting pointer.
            m_game->refreshToolPanel();
            app().frames(2);
            EXPECT_EQ(button->getState(), cButtonPrototype::BS_HOVERED)
                << unit->unitType()->m_name << "'s button " << action << " at " << centre.x << " " << centre.y
                << (covers(goals, centre) ? ", over the goals column" : "");
        }
        panel().stop();
        app().frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ToolButtonsOnTop,
                         ::testing::Values(sLevelCase{7}, sLevelCase{10}, sLevelCase{12}));
} // namespace
