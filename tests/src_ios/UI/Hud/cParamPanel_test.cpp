/*
 * Checks the panel of ecology, people, power and workers: which parts a player's progress brings,
 * how they slide in, how values are limited and flash, and when workers can be hired. startAt
 * stores the progress, starts and unpauses a level and hooks the panel's two callbacks, which
 * count finished slides and collect hires. Tests then call showPanel and run frames for the
 * slides, or set the game's numbers and call update for the texts and buttons. Where hiring
 * depends on the tutorial, a double takes the tutorial's place for as long as it lives.
 */
#include "support/cNullTutorialManager.h"
#include "Effects/cFlashEffect.h"
#include "src_ios/UI/Hud/cHudFixture.h"
#include "core/cProfile.h"
#include "Tutorial/TutorialTips.h"
#include <memory>

using namespace ruk;

namespace
{
// A tutorial in which tip 17 is not done, and shown only when asked.
class cBuyTipPending : public cNullTutorialManager
{
public:
    // Takes the place of the current tutorial until the destructor puts that one back, so the
    // object's scope decides which tutorial the panel sees.
    explicit cBuyTipPending(bool shown = false) : m_shown(shown) { installOver(); }
    ~cBuyTipPending() override { restorePrevious(); }
    // Every tip but the one for hiring counts as done, so nothing else in the tutorial holds the
    // panel back.
    Bool isTipDone(Int tip) const override { return tip != TIP_BUY_MEN; }
    Bool isTipShown() const override { return m_shown; }
    Int currentTipId() const override { return m_shown ? TIP_BUY_MEN : -1; }
    bool m_shown;
};

class ParamPanel : public cHudFixture
{
protected:
    explicit ParamPanel(const std::string& attributes = "pos0='-120 0' pos1='-100 0' pos2='-230 0' pos3='-330 0' "
                                                        "pos4='-40 0' move_time='0.5'")
        : cHudFixture(attributes)
    {
    }
    // The level at the start of play with the player at that level; the panel reports
    // the end of its slides.
    cGame& startAt(Int max_level)
    {
        // The furthest level the player has reached, not the level being played. It is stored
        // before the level is built, so the level starts with that progress.
        cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, max_level);
        cGame& game = startLevel();
        game.setPause(false);
        // The panel comes with the level, so the callbacks are set after the start. They take the
        // place of any set there: a hire ends up in m_bought as amount and price.
        params().m_on_slides_finished = [this] { ++m_slides_finished; };
        params().m_on_buy_men = [this](Int amount, Int price) { m_bought.push_back({amount, price}); };
        return game;
    }
    bool shows(cView* view) { return view->m_visible; }
    int m_slides_finished = 0;
    std::vector<std::pair<Int, Int>> m_bought;
};

struct sShowCase
{
    // The progress of the player; result is both what showPanel returns and whether the panel
    // itself is visible.
    Int level;
    bool result;
    bool ppl;
    bool power;
    bool men;
};

TEST_F(ParamPanel, TheParametersShownGrowWithThePlayersProgress)
{
    // Ecology comes with level 2, the workers with 3, people with 4 and power with 5. Level 1 has
    // nothing to show, so showPanel returns false, and beyond 5 nothing more is added.
    const sShowCase cases[] = {{1, false, false, false, false}, {2, true, false, false, false},
                               {3, true, false, false, true},   {4, true, true, false, true},
                               {5, true, true, true, true},     {9, true, true, true, true}};
    for (const sShowCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        startAt(c.level);
        EXPECT_EQ(params().showPanel(), c.result);
        EXPECT_EQ(shows(&params()), c.result);
        if (!c.result)
            continue;
        EXPECT_TRUE(shows(params().m_eco_text));
        EXPECT_EQ(shows(params().m_ppl_text), c.ppl);
        EXPECT_EQ(shows(params().m_power_text), c.power);
        EXPECT_EQ(shows(&params().m_men_panel), c.men);
    }
}

TEST_F(ParamPanel, TheStripAndTheWorkersSlideInByTheNumberShown)
{
    startAt(4);
    ASSERT_TRUE(params().showPanel());
    // One move for the strip and one for the workers' board. The callback waits until both have
    // arrived and then comes once, not once per part.
    EXPECT_EQ(params().m_moves_left, 2);
    frames(2);
    EXPECT_EQ(m_slides_finished, 0);
    frames(4);
    // The strip started at 900 and went 370 to the left, so a text that started at 0 ends at -370.
    EXPECT_FLOAT_EQ(params().m_back->getPosition().x, 530);
    EXPECT_FLOAT_EQ(params().m_men_panel.getPosition().x, 680);
    EXPECT_FLOAT_EQ(params().m_back->getPosition().y, 100);
    // The texts go along with the strip, from 0 as far as it went.
    EXPECT_FLOAT_EQ(params().m_eco_text->getPosition().x, 530 - 900);
    EXPECT_EQ(m_slides_finished, 1);
    EXPECT_EQ(params().m_moves_left, 0);
}

TEST_F(ParamPanel, APauseFreezesTheSlideAndTheStartEffectEndsOnce)
{
    cGame& game = startAt(2);
    params().showPanel();
    frames(1);
    game.setPause(true);
    const Float frozen = params().m_back->getPosition().x;
    // More frames than the whole slide needs: without the freeze the strip would have arrived and
    // reported its end during the pause.
    frames(8);
    EXPECT_FLOAT_EQ(params().m_back->getPosition().x, frozen);
    EXPECT_EQ(m_slides_finished, 0);
    game.setPause(false);
    frames(8);
    EXPECT_FLOAT_EQ(params().m_back->getPosition().x, 700);
    EXPECT_EQ(m_slides_finished, 1);
}

class ParamPanelWithoutTime : public ParamPanel
{
protected:
    // No move_time at all: the slide has no duration, yet it must reach the same 700 as the timed
    // one and still report its end.
    ParamPanelWithoutTime() : ParamPanel("pos1='-100 0'") {}
};

TEST_F(ParamPanelWithoutTime, WithoutASlideTimeThePartsArriveAtOnce)
{
    startAt(2);
    params().showPanel();
    frames(1);
    EXPECT_FLOAT_EQ(params().m_back->getPosition().x, 700);
    EXPECT_EQ(m_slides_finished, 1);
}

TEST_F(ParamPanel, ValuesAreLimitedAndFlashOnFallingToTheirThresholds)
{
    cGame& game = startAt(5);
    // Ecology is held between -999 and 999. People are limited only at the top, so -2000 is shown
    // as it is while 5000 becomes 999.
    game.m_eco_value = -2000;
    game.m_ppl_value = -2000;
    game.m_produced_power = 5000;
    // With a multiplier of 1 the produced power counts unchanged.
    game.m_power_mult = 1;
    params().update(0);
    EXPECT_EQ(params().m_eco_text->getValue(), -999);
    EXPECT_EQ(params().m_ppl_text->getValue(), -2000);
    EXPECT_EQ(params().m_power_text->getValue(), 999);
    game.m_ppl_value = 5000;
    params().update(0);
    EXPECT_EQ(params().m_ppl_text->getValue(), 999);

    // Ecology: from above the critical value to it flashes, from below nothing.
    game.m_eco_value = 20;
    params().update(0);
    // Stopped, so that a flash seen after the next update can only come from the step from 20 to
    // 10. The critical value lies at 10 or above but below 20, which is why going on from 10 to 5
    // starts nothing.
    params().m_eco_flash->stop();
    game.m_eco_value = 10;
    params().update(0);
    EXPECT_TRUE(params().m_eco_flash->isFlashing());
    params().m_eco_flash->stop();
    game.m_eco_value = 5;
    params().update(0);
    EXPECT_FALSE(params().m_eco_flash->isFlashing());

    // Power: 3 to 0 flashes with the ok look, -1 shows the bad look.
    game.m_produced_power = 3;
    params().update(0);
    params().m_power_flash->stop();
    game.m_produced_power = 0;
    params().update(0);
    EXPECT_TRUE(params().m_power_flash->isFlashing());
    EXPECT_EQ(params().m_power_text->getIcon()->getCurrentFrame(), 0u);
    // The value is production less consumption: 0 - 1 = -1. Zero still has the icon's frame 0, and
    // only a shortage switches to frame 1.
    game.m_consumed_power = 1;
    params().update(0);
    EXPECT_EQ(params().m_power_text->getValue(), -1);
    EXPECT_EQ(params().m_power_text->getIcon()->getCurrentFrame(), 1u);
}

TEST_F(ParamPanel, TheMenButtonBuysWhileMoneyAndRoomAllow)
{
    cGame& game = startAt(5);
    game.m_workers = 10;
    // The argument is the number before the slash, m_workers the one after it.
    params().update(3);
    EXPECT_EQ(params().m_men_text->m_text, "3/10");
    EXPECT_TRUE(params().m_men_btn->isActive());
    // One short of the price of 100. addItem replaces the count, otherwise the button would stay
    // active here.
    game.m_resources.addItem(RES_MONEY, 99);
    params().update(3);
    EXPECT_FALSE(params().m_men_btn->isActive());
    // The money is enough again, so only the 20 workers can keep the button inactive.
    game.m_resources.addItem(RES_MONEY, 100);
    game.m_workers = 20;
    params().update(3);
    EXPECT_FALSE(params().m_men_btn->isActive());

    {
        // While the hiring tip is still to come, a click buys nothing. The end of the block brings
        // the previous tutorial back, and the same click then reports a hire of 5 workers for 100.
        cBuyTipPending tutorial;
        cParamPanel::onMenClick_s(params().m_men_btn);
        EXPECT_TRUE(m_bought.empty());
    }
    cParamPanel::onMenClick_s(params().m_men_btn);
    ASSERT_EQ(m_bought.size(), 1u);
    EXPECT_EQ(m_bought[0], std::make_pair(5, 100));
    EXPECT_TRUE(hud().pointInMenBtn(params().m_men_btn->getPosition()));
    EXPECT_FALSE(hud().pointInMenBtn(Vector2(0, 0)));
}

// The workers counter shows from level 3, but hiring opens with its tip on level 5: until
// then the button looks inactive and the counter's tip does not promise a hire.
TEST_F(ParamPanel, UntilHiringOpensTheMenButtonLooksInactiveAndItsTipPromisesNoHire)
{
    cGame& game = startAt(3);
    game.m_workers = 10;
    // Money and room allow a hire in all three cases, so only the tutorial decides. Hiring is open
    // as soon as the tip is on screen, since the player must be able to do what it asks.
    const struct
    {
        const char* tutorial;
        bool pending;
        bool shown;
        bool open;
    } cases[] = {{"tip 17 to come", true, false, false}, {"tip 17 on screen", true, true, true}, {"tip 17 done", false, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tutorial);
        // Without a double the fixture's own tutorial answers, for which the tip counts as done.
        // The pointer is released at the end of each turn, so the previous tutorial is back before
        // the next double is installed.
        std::unique_ptr<cBuyTipPending> tutorial(c.pending ? new cBuyTipPending(c.shown) : nullptr);
        // Both the button's state and the caption that names its tip are brought up to date by
        // this one call.
        params().update(3);
        EXPECT_EQ(params().m_men_btn->isActive(), c.open);
        EXPECT_EQ(params().m_men_tip_btn->getCaption()->m_text, c.open ? "tip_workers" : "tip_workers_later");
    }
}
}
