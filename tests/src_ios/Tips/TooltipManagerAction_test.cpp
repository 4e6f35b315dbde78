/*
 * Checks which rows the repair, sell and upgrade tips hold, in what order, with what text, and
 * whether a cost reads as payable. The tests first set the level's stock or ecology, then ask the
 * manager for a tip on a unit's view, and finally read the rows back from the tip panel. The
 * repair and sell tips share one panel and the upgrade tips use another. Row objects are looked up
 * by id from the manager's set, so a test must check that the panel lists a row before its text
 * means anything.
 */
#include "cTooltipsFixture.h"

namespace
{
using namespace ruk;
typedef TooltipManager TM;

// Action ids given to showInOutResTip. SELL puts an action button row ahead of the label; REPAIR
// has none.
const Int REPAIR = 7;
const Int SELL = 8;

class ActionTips : public cTooltipsFixture
{
protected:
    static cGameResources bag(Int money, Int men) { return cGameResources::price(money, men); }
    void have(Int money, Int men)
    {
        m_level->m_resources.addItem(RES_MONEY, money);
        m_level->m_resources.addItem(RES_MEN, men);
    }
    void hideWorkers() { cGameConfig::getSingletonPtr()->show_worker_param_lvl = 1000000; }
    // The output bag stays empty, so the tip shows a cost side only, under the "needed" label.
    void repairTip(cUnitView* view, const cGameResources& in)
    {
        m_tips->showInOutResTip(view, Vector2(300, 300), REPAIR, in, cGameResources());
    }
};

TEST_F(ActionTips, AnUnpayableCostPulsesUntilThePlayerCanPay)
{
    // 100 money against a cost of 120 falls short, while 5 men cover the 2 needed, so only the
    // money row may pulse.
    have(100, 5);
    cUnitPtr house = unit("Cottage");
    repairTip(house.get(), bag(120, 2));
    cTip* tip = m_tips->getToolBtnTip();
    EXPECT_EQ(m_tips->getCurrentTip(), tip);
    EXPECT_EQ(rowsOf(tip), rows({TM::ROW_NEEDED_LBL, TM::ROW_MONEY_VALUE, TM::ROW_MEN_VALUE}));
    EXPECT_EQ(text(row(TM::ROW_MONEY_VALUE)), "120");
    EXPECT_FALSE(positive(row(TM::ROW_MONEY_VALUE)));
    EXPECT_TRUE(m_tips->getMoneyFlash()->isRunning());
    EXPECT_EQ(text(row(TM::ROW_MEN_VALUE)), "2");
    EXPECT_TRUE(positive(row(TM::ROW_MEN_VALUE)));
    EXPECT_FALSE(m_tips->getWorkersFlash()->isRunning());

    have(200, 5);
    // The tip is still up and is not shown again: this call alone has to turn the row positive and
    // stop its flash.
    m_tips->onResourcesChanged(&m_level->m_resources);
    EXPECT_TRUE(positive(row(TM::ROW_MONEY_VALUE)));
    EXPECT_FALSE(m_tips->getMoneyFlash()->isRunning());
}

TEST_F(ActionTips, ASellTipAfterARepairTipShowsItsRows)
{
    have(100, 5);
    cUnitPtr house = unit("Cottage");
    repairTip(house.get(), bag(120, 2));
    expectRowsSeen(m_tips->getToolBtnTip());
    // No hide in between: the panel that held the repair rows is refilled, and its new rows must
    // be visible too.
    m_tips->showInOutResTip(house.get(), Vector2(300, 300), SELL, cGameResources(), bag(500, 0));
    EXPECT_EQ(rowsOf(m_tips->getToolBtnTip()), rows({TM::ROW_ACTION_BTN, TM::ROW_INCOME_LBL, TM::ROW_MONEY_VALUE}));
    expectRowsSeen(m_tips->getToolBtnTip());
}

TEST_F(ActionTips, HiddenWorkersLeaveOutTheirCost)
{
    hideWorkers();
    cUnitPtr house = unit("Cottage");
    repairTip(house.get(), bag(0, 2));
    // With no money cost and the men left out, the label goes as well, so no heading stands over
    // an empty list.
    EXPECT_TRUE(rowsOf(m_tips->getToolBtnTip()).empty());
    m_tips->hideAllTooltips();
    repairTip(house.get(), bag(50, 2));
    EXPECT_EQ(rowsOf(m_tips->getToolBtnTip()), rows({TM::ROW_NEEDED_LBL, TM::ROW_MONEY_VALUE}));
}

TEST_F(ActionTips, GainsFollowTheirLabelAndAreNeverShort)
{
    // An empty stock shows that a gain is not measured against what the player owns: 500 still
    // reads positive.
    have(0, 0);
    cUnitPtr house = unit("Cottage");
    m_tips->showInOutResTip(house.get(), Vector2(300, 300), SELL, cGameResources(), bag(500, 0));
    EXPECT_EQ(rowsOf(m_tips->getToolBtnTip()), rows({TM::ROW_ACTION_BTN, TM::ROW_INCOME_LBL, TM::ROW_MONEY_VALUE}));
    // The sold unit stays on the field for sale, with its plot and its ecology.
    EXPECT_EQ(text(row(TM::ROW_ACTION_BTN)), "tip_sell_stays");
    EXPECT_TRUE(positive(row(TM::ROW_MONEY_VALUE)));
}

TEST_F(ActionTips, ThePowerFeatureShowsItsNetPower)
{
    have(100, 5);
    cUnitPtr plant = unit("Plant");
    m_tips->showUpgradeTip(plant.get(), 0, true, Vector2(300, 300));
    cTip* tip = m_tips->getUpgradeBtnTip();
    EXPECT_EQ(m_tips->getCurrentTip(), tip);
    EXPECT_EQ(text(row(TM::ROW_PWR_EFFECT)), "+3");
    const auto held = rowsOf(tip);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), row(TM::ROW_NEEDED_LBL));
    EXPECT_EQ(held.back(), row(TM::ROW_PWR_EFFECT));
}

TEST_F(ActionTips, TheEcoMultiplierShowsOnlyWhileTheEcologyIsGood)
{
    cUnitPtr pond = unit("Pond");
    for (Int ecology : {5, 0})
    {
        // The ecology is set before the tip is shown, and the hide makes each pass start without a
        // tip from the pass before.
        m_level->m_eco_value = ecology;
        m_tips->hideAllTooltips();
        m_tips->showUpgradeTip(pond.get(), 0, false, Vector2(300, 300));
        const auto held = rowsOf(m_tips->getUpgradeBtnTip());
        const bool listed = std::find(held.begin(), held.end(), row(TM::ROW_ECO_EFFECT)) != held.end();
        EXPECT_EQ(listed, ecology > 0) << ecology;
        if (listed)
        {
            EXPECT_EQ(text(row(TM::ROW_ECO_EFFECT)), "x1.5");
        }
    }
}

TEST_F(ActionTips, RentGainsAreRoundedToFives)
{
    cUnitPtr pond = unit("Pond");
    pond->setEcoUpLevel(0);
    const struct
    {
        Int feature;
        const char* gain;
    } cases[] = {{1, "+5"}, {2, "+10"}};
    for (const auto& c : cases)
    {
        m_tips->hideAllTooltips();
        m_tips->showUpgradeTip(pond.get(), c.feature, false, Vector2(300, 300));
        EXPECT_EQ(text(row(TM::ROW_RENT_PARAM)), c.gain) << c.feature;
    }
}

TEST_F(ActionTips, TheSameButtonKeepsItsTipAndAnotherFeatureRefillsIt)
{
    cUnitPtr pond = unit("Pond");
    m_level->m_eco_value = 5;
    m_tips->showUpgradeTip(pond.get(), 0, true, Vector2(300, 300));
    EXPECT_EQ(rowsOf(m_tips->getUpgradeBtnTip()).back(), row(TM::ROW_PWR_EFFECT));
    // The marker text would be overwritten if the tip were filled again, so finding it after the
    // second call proves that the same unit, index and flag leave the rows alone.
    row(TM::ROW_PWR_EFFECT)->setText("kept");
    m_tips->showUpgradeTip(pond.get(), 0, true, Vector2(300, 300));
    EXPECT_EQ(text(row(TM::ROW_PWR_EFFECT)), "kept");
    // Only the flag differs here; index 0 is the same, so the flag must count when deciding
    // whether the tip is already up.
    m_tips->showUpgradeTip(pond.get(), 0, false, Vector2(300, 300));
    const auto held = rowsOf(m_tips->getUpgradeBtnTip());
    EXPECT_EQ(std::find(held.begin(), held.end(), row(TM::ROW_PWR_EFFECT)), held.end());
    EXPECT_NE(std::find(held.begin(), held.end(), row(TM::ROW_ECO_EFFECT)), held.end());
}

TEST_F(ActionTips, NoUpgradeTipForALostUnitOrAMissingFeature)
{
    cUnitView orphan;
    cUnitPtr plant = unit("Plant");
    cUnitPtr house = unit("Cottage", Vector2(6, 6));
    // Counting from here keeps warnings logged while the units were set up out of the total of
    // three, one for each refused call.
    const size_t before = warnings();
    m_tips->showUpgradeTip(&orphan, 0, true, Vector2(300, 300));
    m_tips->showUpgradeTip(plant.get(), 1, true, Vector2(300, 300));
    m_tips->showUpgradeTip(house.get(), 0, false, Vector2(300, 300));
    EXPECT_EQ(m_tips->getCurrentTip(), nullptr);
    EXPECT_EQ(warnings() - before, 3u);
}
} // namespace
