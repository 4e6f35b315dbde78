/*
 * Checks the HUD of a running level: dial, clock text, rent, money counter, flash and tips. Each
 * test first builds a level through the fixture, since the HUD belongs to it. Some then call the
 * HUD's update methods directly with chosen numbers, while others change the game's time or
 * resources and run frames, so that the values arrive the way they do in play.
 */
#include "UI/Hud/cIconText.h"
#include "Effects/cFlashEffect.h"
#include "Level/cGameResources.h"
#include "src_ios/UI/Hud/cHudFixture.h"
#include "ui/views/widgets/cProgressRadial.h"
#include "ui/views/widgets/cTextLine.h"

using namespace ruk;

namespace
{
class LevelUI : public cHudFixture
{
protected:
    // The HUD's counts of a bag with that much money.
    void money(Int amount)
    {
        // A fresh bag for each call, so the amount is the whole count and not an addition. The bag
        // dies on return, so the HUD must not hold on to the pointer.
        cGameResources bag;
        bag.addItem(RES_MONEY, amount);
        hud().onResourcesChanged(&bag);
    }
    bool flashing() { return hud().m_money_flash->isFlashing(); }
};

struct sClockCase
{
    Float gold;
    Float silver;
    Float elapsed;
    Float dial;
};

TEST_F(LevelUI, TheDialRunsDownThroughTheGoldAndTheSilverTime)
{
    startLevel();
    // The gold time uses up the upper half of the dial, the span from gold to silver the lower
    // half. At 150 of 300 that is 1 - 0.5 * 150 / 300 = 0.75; at 450 it is 0.5 * (600 - 450) / 300
    // = 0.25. With equal times there is no lower span: one second before the end 0.5 + 0.5 / 300
    // is left, and past it the dial drops straight to 0.
    const sClockCase cases[] = {{300, 600, 0, 1},
                                {300, 600, 150, 0.75f},
                                {300, 600, 300, 0.5f},
                                {300, 600, 450, 0.25f},
                                {300, 600, 600, 0},
                                {300, 600, 700, 0},
                                {300, 300, 299, 0.5f + 1 / 600.0f},
                                {300, 300, 301, 0}};
    for (const sClockCase& c : cases)
    {
        hud().updateRadialTimer(c.gold, c.silver, c.elapsed);
        EXPECT_NEAR(hud().m_clock->getProgress(), c.dial, 1e-5f) << c.gold << " " << c.silver << " " << c.elapsed;
    }
    // Without a gold time the start leaves the dial where it was.
    hud().updateRadialTimer(300, 600, 450);
    hud().updateRadialTimer(0, 600, 0);
    EXPECT_FLOAT_EQ(hud().m_clock->getProgress(), 0.25f);
}

TEST_F(LevelUI, TheClockTextShowsWholeMinutesAndSecondsUpToAnHour)
{
    startLevel();
    // Seconds are cut, so 59.9 stays at 00:59. The text has no place for hours and turns to dashes
    // from 3600 on.
    const std::pair<Float, const char*> cases[] = {{0, "00:00"},       {59.9f, "00:59"}, {61, "01:01"},
                                                   {3599.5f, "59:59"}, {3600, "--:--"},  {7200, "--:--"}};
    for (const auto& c : cases)
    {
        hud().updateRadialTimer(300, 600, c.first);
        EXPECT_EQ(hud().m_time_text->m_text, c.second) << c.first;
    }
}

TEST_F(LevelUI, TheClockFollowsTheLevelOnlyWhileItRuns)
{
    cGame& game = startLevel();
    game.setPause(false);
    game.setLevelTime(75);
    frames(1);
    EXPECT_EQ(hud().m_time_text->m_text, "01:15");
    // The time set during the pause must not reach the text. After the pause the clock takes it up
    // at once: 130 is 2 * 60 + 10, so 02:10.
    game.setPause(true);
    game.setLevelTime(130);
    frames(2);
    EXPECT_EQ(hud().m_time_text->m_text, "01:15");
    EXPECT_FALSE(hud().isEnabled());
    game.setPause(false);
    frames(1);
    EXPECT_EQ(hud().m_time_text->m_text, "02:10");
    EXPECT_EQ(hud().m_rent_tip_btn->getOnHover(), &cLevelUI::onTipBtnHover_s);
}

TEST_F(LevelUI, TheRentIsRoundedToFivesAndCapped)
{
    startLevel();
    // Rounded to the nearest five: 7 gives 5, 8 gives 10. Nothing or a negative rent shows a bare
    // 0 without the plus sign, and 503, which would round to 505, stops at 500.
    const std::pair<Int, const char*> cases[] = {{0, "0"},      {-10, "0"},    {7, "+5"},     {8, "+10"},
                                                 {497, "+495"}, {498, "+500"}, {503, "+500"}, {100000, "+500"}};
    for (const auto& c : cases)
    {
        hud().updateCurrentRent(c.first);
        EXPECT_EQ(hud().m_rent_text->m_text, c.second) << c.first;
    }
}

TEST_F(LevelUI, PlayStartsShowingTheMoneyAndTheCounterStopsAtItsCap)
{
    cGameConfig::getSingletonPtr()->max_money_value = 1000;
    makeLevel(800);
    // Runs the load step by step until LOAD_START itself has been done, with a frame before each
    // step.
    while (m_game->m_load_step <= cGame::LOAD_START)
    {
        frames(1);
        m_game->processLoad();
    }
    // No count up from nothing: the money is there at once.
    EXPECT_EQ(hud().m_money->m_text, "800");
    EXPECT_EQ(hud().m_money->getValue(), 800);
    // Far above the cap of 1000. The counter rolls over several frames: after one it has left 800,
    // after three it stands at the cap.
    money(7000);
    frames(1);
    EXPECT_NE(hud().m_money->m_text, "800");
    frames(2);
    EXPECT_EQ(hud().m_money->getValue(), 1000);
    EXPECT_EQ(hud().m_money->m_text, "1000");
}

TEST_F(LevelUI, TheMoneyFlashesOnEachFallToTheCriticalValue)
{
    startLevel(120);
    m_game->setPause(false);
    frames(3);
    // Only a fall from above the critical value starts a flash. The steps place that value at 50
    // or more but below 80: 20 to 30 stays beneath it, while 80 to 50 crosses it.
    money(40);
    EXPECT_TRUE(flashing());
    // A start during the flash changes nothing.
    money(20);
    EXPECT_TRUE(flashing());
    // Long enough for the flash to run out, so that the next checks cannot see the old one.
    frames(8);
    ASSERT_FALSE(flashing());
    money(30);
    EXPECT_FALSE(flashing());
    money(80);
    frames(3);
    EXPECT_FALSE(flashing());
    money(50);
    EXPECT_TRUE(flashing());
}

TEST_F(LevelUI, TheRulesReachTheHud)
{
    cGame& game = startLevel(300);
    // addItem sets the count instead of adding to it: the counter ends at 100, not 400.
    game.m_resources.addItem(RES_MONEY, 100);
    game.m_resources.changed();
    frames(3);
    EXPECT_EQ(hud().m_money->getValue(), 100);
    EXPECT_EQ(hud().m_rent_text->m_text, "0");
    EXPECT_EQ(params().m_men_text->m_text, "4/4");
}

TEST_F(LevelUI, ATipButtonShowsTheTipOfItsCaption)
{
    cTipLog tips;
    cGame& game = startLevel();
    // The hover has to take the press away from the game, so the state starts as pressed and must
    // read MOUSE_NONE once the tip is up.
    game.setMouseState(iGame::MOUSE_PRESSED);
    cLevelUI::onTipBtnHover_s(hud().m_rent_tip_btn);
    ASSERT_EQ(tips.shown.size(), 1u);
    EXPECT_EQ(tips.shown[0].first, "tip_rent");
    EXPECT_EQ(tips.shown[0].second, hud().m_rent_tip_btn);
    EXPECT_EQ(game.getMouseState(), iGame::MOUSE_NONE);
    cLevelUI::onHideTips_s(hud().m_rent_tip_btn);
    EXPECT_EQ(tips.hidden, 1);
}

TEST_F(LevelUI, RentCoinsLandOnTheMoneyCounter)
{
    cGame& game = startLevel();
    // Moved after the level was built, so a destination remembered from the start would fail here.
    hud().m_money->setPosition(Vector2(120, 30));
    EXPECT_EQ(game.getFlyRentDstPos(), hud().m_money->getScreenPosition());
    EXPECT_EQ(game.getFlyRentDstPos(), Vector2(120, 30));
}
}
