/*
 * Drives a progress bar through its stored values and checks the quad it then draws. A test sets
 * side, maximum and current value, calls progressChanged() to rebuild the sprite, and reads
 * positions and texture coordinates back from the vertices. The parameterised cases cover each cut
 * and its mirrored form; the single tests cover clamping, layout defaults and the lid that follows
 * the moving edge. Setting a value alone leaves the old quad in place, so the rebuild has to come
 * before the check.
 */
#include "core/cXml.h"
#include "ui/views/widgets/cProgressFloat.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace ruk;

namespace
{
// A bar of 40 × 20 centred on (100, 50) showing the whole of a one-pixel image, so
// that texture coordinates run from 0 to 1.
std::unique_ptr<cProgressFloat> makeBar(UInt side, Float fraction, Bool inverceX = false, Bool inverceY = false)
{
    std::unique_ptr<cProgressFloat> bar(new cProgressFloat(nullptr));
    bar->setPosition(Vector2(100, 50));
    bar->setSize(Vector2(40, 20));
    bar->setTextureRect(cRect(0, 0, 1, 1));
    bar->setInverceX(inverceX);
    bar->setInverceY(inverceY);
    bar->setSide(side);
    bar->m_max_value = 10;
    bar->m_current_value = 10 * fraction;
    // Comes last because the setters above may leave the quad as it was. With a fraction of 0.5
    // the bar is built from a value of 5 out of 10.
    bar->progressChanged();
    return bar;
}

// The quad as its edges: screen left, top, right, bottom and the texture coordinates
// at those edges.
struct sQuad
{
    Float left, top, right, bottom;
    Float uLeft, vTop, uRight, vBottom;
};

// Vertices 0 and 2 are opposite corners, left top and right bottom, so these two give all four
// edges of an upright rectangle. Vertices 1 and 3 are not looked at.
sQuad quadOf(cProgressFloat& bar)
{
    const std::vector<sSpriteVertex>& v = bar.getSprite().vertices;
    return sQuad{v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y,
                 v[0].uv.x,       v[0].uv.y,       v[2].uv.x,       v[2].uv.y};
}

struct sCutCase
{
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // and underscores only.
    const char* name;
    UInt side;
    Float fraction;
    Bool inverceX, inverceY;
    sQuad expected;
};

// GoogleTest finds this by argument lookup and prints the case name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const sCutCase& c, std::ostream* out) { *out << c.name; }

class ProgressFloatCut : public ::testing::TestWithParam<sCutCase>
{
};

TEST_P(ProgressFloatCut, QuadAndTextureFollowTheValue)
{
    const sCutCase& c = GetParam();
    std::unique_ptr<cProgressFloat> bar = makeBar(c.side, c.fraction, c.inverceX, c.inverceY);
    const sQuad q = quadOf(*bar);
    const sQuad& e = c.expected;
    EXPECT_FLOAT_EQ(e.left, q.left);
    EXPECT_FLOAT_EQ(e.top, q.top);
    EXPECT_FLOAT_EQ(e.right, q.right);
    EXPECT_FLOAT_EQ(e.bottom, q.bottom);
    EXPECT_FLOAT_EQ(e.uLeft, q.uLeft);
    EXPECT_FLOAT_EQ(e.vTop, q.vTop);
    EXPECT_FLOAT_EQ(e.uRight, q.uRight);
    EXPECT_FLOAT_EQ(e.vBottom, q.vBottom);
}

// The uncut bar spans x 80..120 and y 40..60. Side 0 at half starts at 120 - 40 × 0.5 = 100, with
// u starting at 0.5. Mirrored in x, u runs from 1 at the left to 0 at the right, so the same cut
// still starts at 0.5 but ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Sides, ProgressFloatCut,
    ::testing::Values(
        // The left edge moves, the bar stays anchored right.
        sCutCase{"left_0", 0, 0, false, false, {120, 40, 120, 60, 1, 0, 1, 1}},
        sCutCase{"left_half", 0, 0.5f, false, false, {100, 40, 120, 60, 0.5f, 0, 1, 1}},
        sCutCase{"left_full", 0, 1, false, false, {80, 40, 120, 60, 0, 0, 1, 1}},
        sCutCase{"right_0", 1, 0, false, false, {80, 40, 80, 60, 0, 0, 0, 1}},
        sCutCase{"right_half", 1, 0.5f, false, false, {80, 40, 100, 60, 0, 0, 0.5f, 1}},
        sCutCase{"right_full", 1, 1, false, false, {80, 40, 120, 60, 0, 0, 1, 1}},
        sCutCase{"top_0", 2, 0, false, false, {80, 60, 120, 60, 0, 1, 1, 1}},
        sCutCase{"top_half", 2, 0.5f, false, false, {80, 50, 120, 60, 0, 0.5f, 1, 1}},
        sCutCase{"top_full", 2, 1, false, false, {80, 40, 120, 60, 0, 0, 1, 1}},
        sCutCase{"bottom_0", 3, 0, false, false, {80, 40, 120, 40, 0, 0, 1, 0}},
        sCutCase{"bottom_half", 3, 0.5f, false, false, {80, 40, 120, 50, 0, 0, 1, 0.5f}},
        sCutCase{"bottom_full", 3, 1, false, false, {80, 40, 120, 60, 0, 0, 1, 1}},
        // A mirrored cell keeps its texels under the geometry that shows them.
        sCutCase{"left_half_mirrored", 0, 0.5f, true, false, {100, 40, 120, 60, 0.5f, 0, 0, 1}},
        sCutCase{"left_0_mirrored", 0, 0, true, false, {120, 40, 120, 60, 0, 0, 0, 1}},
        sCutCase{"right_half_mirrored", 1, 0.5f, true, false, {80, 40, 100, 60, 1, 0, 0.5f, 1}},
        sCutCase{"top_half_mirrored", 2, 0.5f, false, true, {80, 50, 120, 60, 0, 0.5f, 1, 0}},
        sCutCase{"bottom_half_mirrored", 3, 0.5f, false, true, {80, 40, 120, 50, 0, 1, 1, 0.5f}},
        // Any other side cuts nothing.
        sCutCase{"side_7", 7, 0.5f, false, false, {80, 40, 120, 60, 0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<sCutCase>& info) { return String(info.param.name); });

TEST(ProgressFloat, ValuesAreClampedAndAZeroMaximumShowsNothing)
{
    std::unique_ptr<cProgressFloat> bar = makeBar(1, 0.5f);
    bar->m_current_value = 25;
    bar->progressChanged();
    EXPECT_FLOAT_EQ(10, bar->m_current_value);
    // 25 is cut to the maximum of 10, so the right edge is that of a full bar: 80 + 40.
    EXPECT_FLOAT_EQ(120, quadOf(*bar).right);

    bar->m_current_value = -3;
    bar->progressChanged();
    EXPECT_FLOAT_EQ(0, bar->m_current_value);

    // With a maximum of 0 a plain division would give an infinity or NaN, hence the finiteness
    // checks on the vertices below.
    bar->m_max_value = 0;
    bar->m_current_value = 5;
    bar->progressChanged();
    const sQuad q = quadOf(*bar);
    EXPECT_FLOAT_EQ(0, bar->m_current_value);
    EXPECT_FLOAT_EQ(q.left, q.right);
    for (const sSpriteVertex& v : bar->getSprite().vertices)
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.uv.x));
}

TEST(ProgressFloat, SetSideWaitsForProgressChanged)
{
    std::unique_ptr<cProgressFloat> bar = makeBar(1, 0.5f);
    bar->setSide(0);
    // Still the half bar cut from the right, x 80..100. Only the rebuild turns it into 100..120.
    EXPECT_FLOAT_EQ(100, quadOf(*bar).right);
    bar->progressChanged();
    EXPECT_FLOAT_EQ(100, quadOf(*bar).left);
    EXPECT_FLOAT_EQ(120, quadOf(*bar).right);
}

TEST(ProgressFloat, ALayoutWithoutSideCutsFromTheLeft)
{
    cXml xml;
    ASSERT_TRUE(parseXmlText(xml, "<Bar ProgressMaxValue='4' ProgressCurrentValue='1'/>"));
    cProgressFloat bar(nullptr);
    // A bar built in code starts with side 2, while loading a layout without the attribute sets
    // side 0.
    EXPECT_EQ(2u, bar.getSide());
    bar.loadXML(&xml);
    EXPECT_EQ(0u, bar.getSide());
    EXPECT_FLOAT_EQ(4, bar.m_max_value);
    EXPECT_FLOAT_EQ(1, bar.m_current_value);
    EXPECT_EQ(nullptr, bar.getLid());
}

TEST(ProgressFloat, TheLidRidesTheMovingEdgeAndStaysOneWhenLoadedAgain)
{
    cXml xml;
    ASSERT_TRUE(parseXmlText(xml, "<Bar Position='100 50' Size='40 20' Side='1' ProgressMaxValue='10'"
                                  " ProgressCurrentValue='5'><Lid Size='4 4'/></Bar>"));
    cProgressFloat bar(nullptr);
    bar.loadXML(&xml);
    cPicture* lid = bar.getLid();
    ASSERT_NE(nullptr, lid);
    // Half of 40 from the left edge at 80 puts the moving edge at 100; the lid sits there at the
    // bar's middle height.
    EXPECT_EQ(Vector2(100, 50), lid->getPosition());
    EXPECT_TRUE(lid->m_visible);

    // A second load must reuse the lid: the pointer stays the same and the bar keeps a single
    // child.
    bar.loadXML(&xml);
    EXPECT_EQ(lid, bar.getLid());
    EXPECT_EQ(1u, bar.getChildren().size());

    bar.m_current_value = 0;
    bar.progressChanged();
    // An empty bar hides its lid but still moves it to the edge, here x 80.
    EXPECT_FALSE(lid->m_visible);
    EXPECT_EQ(Vector2(80, 50), lid->getPosition());

    bar.m_current_value = 10;
    bar.progressChanged();
    // The copy needs a lid of its own, with the copy as parent, placed at the full bar's edge: 80
    // + 40 = 120.
    const cProgressFloat copy(bar);
    ASSERT_NE(nullptr, copy.getLid());
    EXPECT_NE(lid, copy.getLid());
    EXPECT_EQ(&copy, copy.getLid()->getParent());
    EXPECT_EQ(1u, copy.getChildren().size());
    EXPECT_EQ(Vector2(120, 50), copy.getLid()->getPosition());
}
}
