/*
 * Calls the two callbacks that a loaded level sets on its parameter panel, without playing the
 * slides or pressing the button. The constructor writes a level of one plot, which has to exist
 * before a test loads it.
 */
#include "Config/GameStatics.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "src_ios/cRunningGameFixture.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
// The level answers its parameter panel: the end of the slides and the men button.
class GameParamHooks : public cRunningGameFixture
{
protected:
    GameParamHooks() { writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells>"); }
    cParamPanel& params() { return *m_game->getLevelUI()->m_param_panel; }
};

TEST_F(GameParamHooks, TheEndOfTheSlidesEndsTheStartEffect)
{
    cCountingGame& game = loadGame();
    ASSERT_TRUE(params().m_on_slides_finished);
    EXPECT_NE(game.m_level_state, LEVEL_READY);
    params().m_on_slides_finished();
    EXPECT_EQ(game.m_level_state, LEVEL_READY);
}

TEST_F(GameParamHooks, TheMenButtonBuysWorkersForMoney)
{
    cCountingGame& game = playGame();
    cGameResources money;
    money.addItem(RES_MONEY, 50);
    game.m_resources += money;
    const Int workers = game.m_workers;
    ASSERT_TRUE(params().m_on_buy_men);
    params().m_on_buy_men(2, 30);
    // The bag holds the 50 just added, so paying 30 leaves 20; the workers are compared with the
    // count read before the call.
    EXPECT_EQ(game.getMoney(), 20);
    EXPECT_EQ(game.m_workers, workers + 2);
}
}
