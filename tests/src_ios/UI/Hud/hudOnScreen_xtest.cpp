// The HUD of shipped levels in full screen (ctest runs the program under a 16:9 and a 4:3
// screen): a selected unit's action buttons keep clear of the HUD's panels also by the left
// edge, and a goal to build a kind of building shows that building's picture.
#include "src_ios/cFullScreenLevelFixture.h"
#include "Tips/tipPlacement.h"
#include "UI/Hud/cGoalBrief.h"
#include "UI/Hud/cGoalItem.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "support/cScreenshot.h"
#include "support/windowCases.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace ruk;

class ActionButtonsOnScreen : public cFullScreenLevelFixture, public ::testing::WithParamInterface<Int>
{
};

// Each unit the player owns selected in turn (level 10's sawmill and level 12's units stand
// by the left edge): every action button lies on the screen and off the goals column, the
// plate of money and clock, the parameter strip, the workers' board and the build button.
TEST_P(ActionButtonsOnScreen, EachSelectedUnitsButtonsKeepClearOfTheHudsPanels)
{
    ASSERT_TRUE(startFullScreenLevel(GetParam()));
    SCOPED_TRACE(screenName());
    cToolPanel& panel = *dynamic_cast<cToolPanel*>(m_game->getToolPanel());
    const cLevelUI& hud = *m_game->getLevelUI();
    const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
    const Vector2 from = sprites.getScreenTopLeft(), to = sprites.getScreenBottomRight();
    int buttons = 0;
    for (const cUnitPtr& unit : tUnitsPtrList(m_game->m_units))
    {
        if (!unit->getPlayer() || unit->isCategoryOf(CATEGORY_CELL))
            continue;
        SCOPED_TRACE(unit->unitType()->m_name + " at " + std::to_string(int(unit->getCellPos().x)) + " " +
                     std::to_string(int(unit->getCellPos().y)));
        panel.start(unit.get());
        // A row low on the screen sends the build panel down.
        ASSERT_TRUE(m_engine.app().runUntil([&] { return !hud.m_house_panel->m_moving; }, 10));
        m_engine.app().frames(2);
        cRect panels[cLevelUI::PANEL_BOXES];
        const size_t count = hud.panelBoxes(panels);
        ASSERT_GE(count, 4u) << "the HUD's panels";
        for (size_t action = 0; action < panel.m_buttons.size(); ++action)
        {
            const cUIButton* button = panel.m_buttons[action];
            if (!button->m_visible)
                continue;
            ++buttons;
            const cRect box = boxOf(button);
            EXPECT_TRUE(box.left >= from.x && box.top >= from.y && box.right <= to.x && box.bottom <= to.y)
                << "button " << action << " off the screen";
            for (size_t i = 0; i < count; ++i)
                EXPECT_FALSE(overlap(box, panels[i]))
                    << "button " << action << " from " << box.left << " " << box.top << " over the HUD's panel " << i
                    << " from " << panels[i].left << " " << panels[i].top;
        }
        panel.stop();
        m_engine.app().frames(2);
    }
    EXPECT_GT(buttons, 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, ActionButtonsOnScreen, ::testing::Values(10, 12),
                         [](const ::testing::TestParamInfo<Int>& info) { return "Level" + std::to_string(info.param); });

struct sKindGoal
{
    Int level;
    // The picture of the level's goal to build a kind of building.
    const char* icon;
};
void PrintTo(const sKindGoal& c, std::ostream* out) { *out << "level " << c.level; }

class GoalPicturesOnScreen : public cFullScreenLevelFixture, public ::testing::WithParamInterface<sKindGoal>
{
};

// The picture the goals that count any house show.
const char* const HOUSES_ICON = "goal_build";

// The goal's button in the goals column shows the kind's own picture: the screen shows
// something else there than the houses' picture put in its place.
TEST_P(GoalPicturesOnScreen, AGoalToBuildAKindShowsThatBuilding)
{
    ASSERT_TRUE(startFullScreenLevel(GetParam().level));
    SCOPED_TRACE(screenName());
    cGoalItem* item = nullptr;
    for (cGoalItem* goal : m_game->getLevelUI()->m_goals_panel->m_goal_items)
        if (goal->getGoal().type == GOAL_BUILT && !goal->getGoal().unit_type.empty())
            item = goal;
    ASSERT_TRUE(item) << "no goal to build a kind";
    EXPECT_EQ(item->getGoal().icon, GetParam().icon) << item->getGoal().unit_type;
    ASSERT_TRUE(item->isVisible());
    m_engine.app().frames(2);
    const cScreenshot kind = shotAtItsSize(m_engine.app());
    ASSERT_TRUE(kind.ok());

    sGoal houses = item->getGoal();
    houses.icon = HOUSES_ICON;
    item->setTextureByName(goalIconTexture(houses));
    item->markChanged();
    m_engine.app().frames(3);
    const cScreenshot house = shotAtItsSize(m_engine.app());
    ASSERT_TRUE(house.ok());
    const cRect box = boxOf(item);
    const Vector2 middle = pixelOf(Vector2((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    const int half = int((box.right - box.left) * cSpriteManager::getSingletonPtr()->getViewportScale().x / 3);
    EXPECT_GT(changedPixels(kind, house, int(middle.x), int(middle.y), half, half), half * half / 4)
        << item->getGoal().unit_type << "'s goal at " << middle.x << " " << middle.y << " shows the houses' picture";
}

INSTANTIATE_TEST_SUITE_P(Levels, GoalPicturesOnScreen,
                         ::testing::Values(sKindGoal{7, "goal_shop"}, sKindGoal{8, "goal_wind"},
                                           sKindGoal{9, "goal_bank"}, sKindGoal{10, "goal_hotel"},
                                           sKindGoal{11, "goal_oceanarium"}, sKindGoal{12, "goal_entertainment"}),
                         [](const ::testing::TestParamInfo<sKindGoal>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });
} // namespace
