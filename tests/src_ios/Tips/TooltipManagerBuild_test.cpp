/*
 * Checks what the build tooltips say when the pointer rests on a unit button or a category tab.
 * hover() passes a type and a button to the manager and hands back the tip that became current,
 * whose texts and pictures are then compared. A repeated call for the same button and type leaves
 * the tip as it is, so a test that needs it filled anew hides all tooltips or changes the button
 * first. In these checks shown() gives "-" for a text that is not on display.
 */
#include "cTooltipsFixture.h"
#include "ui/views/core/cControl.h"
#include <memory>

namespace
{
using namespace ruk;
typedef TooltipManager TM;

class BuildTips : public cTooltipsFixture
{
protected:
    BuildTips() : m_button(new cControl(nullptr)), m_other(new cControl(nullptr))
    {
        m_button->setPosition(Vector2(300, 600));
        m_other->setPosition(Vector2(360, 600));
        for (cControl* button : {m_button.get(), m_other.get()})
        {
            button->show();
            button->enable();
        }
    }
    cToolTip* hover(const char* type_name, cControl* button = nullptr)
    {
        m_tips->showBuildUnitTip(button ? button : m_button.get(), type(type_name));
        return m_tips->getCurrentToolTip();
    }
    std::unique_ptr<cControl> m_button;
    std::unique_ptr<cControl> m_other;
};

TEST_F(BuildTips, AHouseShowsWhatItsFirstUpgradeYieldsAndItsFootprint)
{
    cToolTip* tip = hover("Cottage");
    ASSERT_EQ(tip, toolTip(TM::TOOL_BUILD_HOUSE));
    EXPECT_EQ(shown(tip, "power_val"), "+6");
    EXPECT_EQ(shown(tip, "power_val_neg"), "-");
    EXPECT_EQ(shown(tip, "eco_val_neg"), "-3");
    EXPECT_EQ(shown(tip, "eco_val"), "-");
    EXPECT_TRUE(picShown(tip, "ecology_neg"));
    EXPECT_FALSE(picShown(tip, "ecology"));
    EXPECT_EQ(shown(tip, "people_val"), "+5");
    EXPECT_EQ(shown(tip, "rent_val"), "+40");
    EXPECT_EQ(shown(tip, "size_txt"), "1x2");
    EXPECT_TRUE(tip->m_visible);
    EXPECT_EQ(tip->getParent()->getParent(), m_button.get());
}

// The card of a house says what it will do to the level's ecology: the working units' eco
// effect cancels its pollution, in part or whole, as the ecology counter counts it.
TEST_F(BuildTips, AHousesEcologyIsWhatTheCounterWillCount)
{
    // The card shows -3 plus the effect, capped at 0: an effect of 1 leaves -2, 3 cancels it
    // exactly, and 5 yields no surplus, so both texts read "-".
    const struct
    {
        Int effect;
        const char* shown;
    } cases[] = {{0, "-3"}, {1, "-2"}, {3, "-"}, {5, "-"}};
    for (const auto& c : cases)
    {
        m_level->m_eco_effect = c.effect;
        // Without this the next hover would repeat the same button and type, and the tip would
        // keep the last case's figures.
        m_tips->hideAllTooltips();
        cToolTip* tip = hover("Cottage");
        EXPECT_EQ(shown(tip, "eco_val_neg"), c.shown) << c.effect;
        EXPECT_EQ(shown(tip, "eco_val"), "-") << c.effect;
        EXPECT_EQ(m_level->ecoShare(*type("Cottage"), -3), c.effect >= 3 ? 0 : c.effect - 3) << c.effect;
    }
}

TEST_F(BuildTips, WithoutTheRentFlagAHouseShowsNoRent)
{
    type("Cottage")->m_rent = false;
    EXPECT_EQ(shown(hover("Cottage"), "rent_val"), "-");
}

TEST_F(BuildTips, IndustryShowsNoRentAndNoPeople)
{
    cToolTip* tip = hover("Mill");
    ASSERT_EQ(tip, toolTip(TM::TOOL_BUILD_INDUSTRIAL));
    EXPECT_EQ(shown(tip, "rent_val"), "-");
    EXPECT_EQ(shown(tip, "people_val"), "-");
    EXPECT_EQ(shown(tip, "power_val"), "+20");
    EXPECT_EQ(shown(tip, "size_txt"), "2x1");
}

TEST_F(BuildTips, CommerceShowsItsBonusOrItsPeopleCap)
{
    // The cast is unchecked, so the pointer is compared with the expected tip before its child tip
    // is read.
    auto* plain = static_cast<cCascadeTip*>(hover("Cafe"));
    ASSERT_EQ(plain, toolTip(TM::TOOL_BUILD_COMMERCIAL));
    EXPECT_NE(shown(plain->getChildTip(), "ppl_bonus"), "-");
    EXPECT_EQ(shown(plain->getChildTip(), "rent_bonus"), "-");

    // The capped tip comes up while the first is still showing, which lets the last line check
    // that the manager hides the one it replaces.
    auto* capped = static_cast<cCascadeTip*>(hover("Office", m_other.get()));
    ASSERT_EQ(capped, toolTip(TM::TOOL_BUILD_COMMERCIAL_CAP));
    EXPECT_EQ(shown(capped, "pplcapvalue"), "8");
    EXPECT_TRUE(picShown(capped, "pplcap"));
    EXPECT_NE(shown(capped->getChildTip(), "ppl_bonus"), "-");
    EXPECT_FALSE(plain->m_visible);
}

TEST_F(BuildTips, TheSameButtonAgainNeitherRefillsNorRestartsTheTip)
{
    cToolTip* tip = hover("Cottage");
    m_ui.frame(0.1f);
    ASSERT_TRUE(tip->isUp());
    // A marker: a refill would put "1x2" back, so finding "kept" proves the repeated hover left
    // the text alone.
    tip->setText("size_txt", "kept");
    hover("Cottage");
    EXPECT_EQ(shown(tip, "size_txt"), "kept");
    EXPECT_TRUE(tip->isUp());
    // Another type fills it again at its button.
    hover("Cafe", m_other.get());
    hover("Cottage");
    EXPECT_EQ(shown(tip, "size_txt"), "1x2");
}

TEST_F(BuildTips, CategoryTipsNameTheirTab)
{
    const char* const tags[] = {"houses", "commercial", "eco", "industrial"};
    for (Int category = 0; category < 4; ++category)
    {
        // The two buttons alternate, so no call repeats the button of the call before it.
        m_tips->showBuildCategoryTip(category % 2 ? m_button.get() : m_other.get(), category);
        cToolTip* tip = toolTip(TM::TOOL_BUILD_CATEGORY);
        for (Int t = 0; t < 4; ++t)
            EXPECT_EQ(shown(tip, tags[t]) != "-", t == category) << category << tags[t];
    }
}

TEST_F(BuildTips, UnknownCategoriesAndTypesShowNothingAndSaySo)
{
    // The categories run from 0 to 3, so 4 is the first one past the end.
    m_tips->showBuildCategoryTip(m_button.get(), 4);
    m_tips->showBuildUnitTip(m_button.get(), type("Trash"));
    EXPECT_EQ(m_tips->getCurrentToolTip(), nullptr);
    EXPECT_EQ(warnings(), 2u);
}
} // namespace
