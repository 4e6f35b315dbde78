// The shipped level 10 before the player's first order, full screen and in a window: the
// pointer rests on the buttons that spend, the red button over the old south hall, the
// button over the new north hall and the hire "+" beside the workers, and each says, as
// long as the pointer rests there, what it does, what it costs and which stage it starts.
#include "src_ios/cShippedLevelFixture.h"
#include "Config/GameStatics.h"
#include "Tips/TooltipManager.h"
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipRowItem.h"
#include "UI/Buttons/cUIButton.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Units/cUnit.h"
#include "core/cEngine.h"
#include "core/iStringManager.h"
#include "support/windowCases.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

const Int LEVEL = 10;

class SpendingButtonTips : private cWithWindowManager,
                           public cShippedLevelFixture,
                           public ::testing::WithParamInterface<sWindowCase>
{
protected:
    SpendingButtonTips() : cShippedLevelFixture(GetParam().settings) {}

    // A player who has won the levels before: hiring is open, no tip of level 10 comes.
    void startBeforeTheFirstOrder()
    {
        ASSERT_TRUE(m_windowManager.running());
        ASSERT_TRUE(startAfterTheLevelsBefore(LEVEL));
        ASSERT_EQ(m_game->m_level_state, LEVEL_READY) << "no order given yet";
    }
    // The texts of the rows the action button's tip shows, once it has faded in; empty
    // when it does not come.
    std::vector<std::string> actionTipRows()
    {
        const TooltipManager& tips = *TooltipManager::getSingletonPtr();
        cTip* tip = tips.getToolBtnTip();
        std::vector<std::string> rows;
        if (!m_engine.app().runUntil([&] { return tip->isVisible() && tip->getAlpha() >= 1; }, 10))
            return rows;
        for (const cTipRowItem* row : tip->getChildTip()->getRows())
            rows.push_back(row->m_text.asUTF8());
        return rows;
    }
    // The tip is still up, unchanged, a second of frames later.
    void staysUp(const std::vector<std::string>& rows)
    {
        m_engine.app().frames(60);
        const TooltipManager& tips = *TooltipManager::getSingletonPtr();
        EXPECT_EQ(tips.getCurrentTip(), tips.getToolBtnTip()) << "another tip took its place";
        EXPECT_TRUE(tips.getToolBtnTip()->isVisible());
        EXPECT_EQ(actionTipRows(), rows);
    }
    static std::string text(const char* key) { return iStringManager::getSingletonPtr()->getString(key).asUTF8(); }
    // The hall that the button pulls down (false) or builds up (true).
    cUnitPtr hall(Bool for_build) const
    {
        for (const cUnitPtr& unit : m_game->m_units)
            if (unit->isTypeOf("TownHall") && unit->getSpecialProgress() &&
                unit->getSpecialProgress()->isForBuild() == for_build)
                return unit;
        return cUnitPtr();
    }
};

TEST_P(SpendingButtonTips, TheHallsButtonsSayWhatTheyDoTheirPriceAndStageBeforeTheFirstOrder)
{
    ASSERT_NO_FATAL_FAILURE(startBeforeTheFirstOrder());
    const struct
    {
        Bool for_build;
        std::string title;
        std::vector<std::string> rows;
    } halls[] = {{false, text("special_pull_down") + " 1/2", {text("tip_needed"), "900", "8"}},
                 {true, text("special_upgrade"), {text("tip_needed"), "900", "8"}}};
    for (const auto& c : halls)
    {
        SCOPED_TRACE(c.title);
        const cUnitPtr unit = hall(c.for_build);
        ASSERT_TRUE(unit);
        pointAt(unit->getSpecialProgress()->m_action_btn->getScreenPosition());
        std::vector<std::string> rows = {c.title};
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(actionTipRows(), rows);
        staysUp(rows);
        EXPECT_EQ(m_game->m_level_state, LEVEL_READY);
        pointAt(Vector2(1000, 400));
        m_engine.app().frames(10);
    }
}

TEST_P(SpendingButtonTips, TheHireButtonSaysWhatItDoesAndItsPrice)
{
    ASSERT_NO_FATAL_FAILURE(startBeforeTheFirstOrder());
    cUIButton* hire = m_game->getLevelUI()->m_param_panel->m_men_btn;
    ASSERT_TRUE(hire->isVisible());
    pointAt(hire->getScreenPosition());
    const sResPrice& row = cGameConfig::getSingletonPtr()->m_buy_men_table.front();
    const std::vector<std::string> rows = {text("hire_workers"), text("tip_needed"), std::to_string(row.price),
                                           text("tip_income"), std::to_string(row.amount)};
    EXPECT_EQ(actionTipRows(), rows);
    staysUp(rows);
    EXPECT_EQ(m_game->m_level_state, LEVEL_READY) << "hovering buys nothing";
}

INSTANTIATE_TEST_SUITE_P(Windows, SpendingButtonTips, playersWindows(), windowCaseName);
} // namespace
