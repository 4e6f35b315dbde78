/*
 * Checks the column of rows attached to a unit tip: its size and place, its fading, and the look
 * of a single row. Rows are added to the column, update() sizes it and places them, and hiding the
 * tip empties it again. A row has one parent at a time, the column that took it last. Positions
 * are centres and y grows downwards, which the expected numbers rely on.
 */
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipRowItem.h"
#include "cTipsFixture.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/setAlphaRecursive.h"

namespace
{
using namespace ruk;

// A tip of 200 x 80 with a column 5 below it whose frame has borders of 4 above and 6
// below.
std::string tipLayout(const std::string& childAttributes)
{
    return "<Tip Enable='true' Size='200 80'><ChildTip Enable='true' Position='0 5' Size='180 10'"
           " LUOffset='0 4' RDOffset='0 6' " +
           childAttributes + "/></Tip>";
}

class ChildTip : public cTipsFixture
{
protected:
    ChildTip() : m_tip(load<cTip>(tipLayout(""))), m_column(m_tip->getChildTip())
    {
        m_tip->setPosition(100, 100);
    }
    cTipRowItem* row(Int height, const std::string& attributes = "", const std::string& children = "")
    {
        return loadRow<cTipRowItem>("<Row Localized='false' Height='" + std::to_string(height) + "' " + attributes +
                                    ">" + children + "</Row>");
    }

    cTip* m_tip;
    cChildTip* m_column;
};

TEST_F(ChildTip, SizesItselfToItsRowsAndStacksThemFromTheTop)
{
    cTipRowItem* a = row(20);
    cTipRowItem* b = row(30);
    m_column->addRow(a);
    m_column->addRow(b);
    m_column->addRow(a);
    EXPECT_EQ(m_column->getRows().size(), 2u);
    EXPECT_EQ(m_column->getRowsHeight(), 50) << "a row added twice counts once";
    m_column->update();
    // The tip's lower edge is at 100 + 40 = 140 and the gap is 5, so the column starts at 145. Its
    // height is 4 + 20 + 30 + 6 = 60, which puts its centre at 175.
    EXPECT_EQ(m_column->getPosition(), Vector2(100, 175));
    EXPECT_EQ(m_column->getSize(), Vector2(180, 60));
    // The rows start under the upper border at 149: the first is centred at 149 + 10, the second
    // at 169 + 15.
    EXPECT_EQ(a->getPosition(), Vector2(100, 159));
    EXPECT_EQ(b->getPosition(), Vector2(100, 184));
    EXPECT_TRUE(a->m_visible);
    EXPECT_EQ(a->getAlpha(), 0);
}

TEST_F(ChildTip, AboveItsTipWhenTheLayoutSaysSo)
{
    cTip* tip = load<cTip>(tipLayout("ChildAboveParentTips='true' rowOffset='3 2'"));
    tip->setPosition(100, 100);
    cTipRowItem* a = row(20, "Position='1 1'");
    tip->getChildTip()->addRow(a);
    tip->getChildTip()->addRow(row(30));
    tip->getChildTip()->update();
    // Mirrored: the tip's upper edge is at 60, the column ends 5 above it at 55, and half its
    // height of 60 gives 25.
    EXPECT_EQ(tip->getChildTip()->getPosition(), Vector2(100, 25));
    // The column's top is at -5; the border of 4 and half the row, 10, lead to 9. The column's
    // rowOffset (3, 2) and the row's own Position (1, 1) are added to that.
    EXPECT_EQ(a->getPosition(), Vector2(104, 9 + 2 + 1));
}

TEST_F(ChildTip, ARowTakenByAnotherColumnIsSkippedButKeepsItsShare)
{
    cTip* other = load<cTip>(tipLayout(""));
    cTipRowItem* a = row(20);
    cTipRowItem* b = row(30);
    m_column->addRow(a);
    m_column->addRow(b);
    other->getChildTip()->addRow(a);
    m_column->update();
    EXPECT_EQ(m_column->getPosition(), Vector2(100, 175)) << "a's height still counts";
    EXPECT_EQ(b->getPosition(), Vector2(100, 159)) << "b is the first placed, in a's band";
    m_column->clear();
    EXPECT_EQ(a->getParent(), other->getChildTip()) << "clear leaves a taken row alone";
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_FALSE(b->m_visible);
    EXPECT_EQ(m_column->getRowsHeight(), 0);
}

TEST_F(ChildTip, WithoutRowsItHides)
{
    m_tip->setShowing();
    EXPECT_FALSE(m_column->m_visible);
    m_column->addRow(row(20));
    m_tip->setHiding();
    m_tip->setShowing();
    EXPECT_FALSE(m_column->m_visible) << "the rows went back with the hiding";
}

TEST_F(ChildTip, FadesInAfterItsOwnDelayEvenWithoutFadeTimeOrFrameTime)
{
    cTip* tip = load<cTip>(tipLayout("ShowDelay='0.25'"));
    cTipRowItem* a = row(20);
    tip->getChildTip()->addRow(a);
    tip->setShowing();
    EXPECT_TRUE(tip->getChildTip()->m_visible);
    m_ui.frame(0);
    EXPECT_EQ(tip->getChildTip()->getAlpha(), 1) << "the tip's own fade reaches its column";
    // The tip's fade has just made the column opaque, so it is set back to watch the column's own
    // fade by itself.
    setAlphaRecursive(tip->getChildTip(), 0);
    m_ui.frame(0.25f);
    EXPECT_EQ(a->getAlpha(), 0) << "the column's delay runs";
    // The delay of 0.25 was used up by the frame before, and the fade takes no time, so even a
    // frame of 0 completes it.
    m_ui.frame(0);
    EXPECT_EQ(tip->getChildTip()->getAlpha(), 1);
    EXPECT_EQ(a->getAlpha(), 1);
}

TEST_F(ChildTip, ADisabledRowStaysFaintWhileItsButtonTakesTheWholeAlpha)
{
    cTipRowItem* r = row(20, "Alpha='0.8' AlphaDisabled='0.5'",
                         "<Icon Size='16 16' AnimColumns='2' FramesCount='2'/>"
                         "<Button Visible='true' Enable='true' Size='20 20'/>");
    ASSERT_NE(r->getButton(), nullptr);
    EXPECT_EQ(r->getButton()->getParent(), r);
    r->setDisabled();
    EXPECT_TRUE(r->isDisabled());
    EXPECT_EQ(r->getAlpha(), 0.5f);
    EXPECT_EQ(r->getIcon()->getCurrentFrame(), 1u);
    // The disabled alpha is an upper limit: 1 is cut to 0.5, while the 0.25 set further down
    // passes unchanged. The button is not held to it.
    r->setAlpha(1);
    EXPECT_EQ(r->getAlpha(), 0.5f);
    EXPECT_EQ(r->getIcon()->getAlpha(), 0.5f);
    EXPECT_EQ(r->getButton()->getAlpha(), 1);
    r->setAlpha(0.25f);
    EXPECT_EQ(r->getAlpha(), 0.25f);
    // Giving the row a sign ends the disabled look, and the alpha returns to the layout's 0.8, not
    // to the 0.25 set last.
    r->setPositive(false);
    EXPECT_FALSE(r->isDisabled());
    EXPECT_EQ(r->getAlpha(), 0.8f) << "the loaded alpha comes back";
    EXPECT_EQ(r->getIcon()->getCurrentFrame(), 0u);
}

TEST_F(ChildTip, ADisabledLookWithoutItsFontKeepsTheFont)
{
    cTipRowItem* r = row(20, "AlphaDisabled='0.5'");
    // A copy, so the later comparison is with the name from before the change.
    const String font = r->getFontName();
    r->setDisabled();
    EXPECT_EQ(r->getFontName(), font);
    EXPECT_EQ(r->getAlpha(), 0.5f);
}

TEST_F(ChildTip, ARowRemembersWhatItWasFilledWith)
{
    cTipRowItem* r = row(20);
    EXPECT_EQ(r->getAmount(), 0);
    EXPECT_FALSE(r->getIsInput());
    r->setAmount(150);
    r->setIsInput(true);
    r->setActionType(7);
    EXPECT_EQ(r->getAmount(), 150);
    EXPECT_TRUE(r->getIsInput());
    EXPECT_EQ(r->getActionType(), 7);
    EXPECT_EQ(r->getParent(), nullptr);
}
}
