/*
 * Checks the plain progress bar and the widget that adds an icon, text, cancel button and round
 * display to it. Each test loads a view from a small XML text under one shown field view, sets
 * values on it and reads back its parts. Copies made from a loaded prototype get their parent
 * afterwards and must own separate parts. The zoom settings are static and shared by all these
 * views, so the fixture restores them after each test.
 */
#include "UI/Hud/cIconProgress.h"
#include "src_ios/cGameDataFixture.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include "ui/views/widgets/cTextLine.h"
#include <cmath>

namespace
{
using namespace ruk;

// A bar of 40 x 8 at (100, 50) over a substrate of 44 x 12, without pictures; the action
// progress adds an icon, a cancel button, a text and a round display of 8 frames.
const char* const BAR =
    "<Bar Visible='true' Enable='true' Position='100 50' Size='40 8' ProgressMaxValue='100' Side='0'>"
    "<Substrate Visible='true' Enable='true' Position='100 50' Size='44 12'/>";
// BAR leaves its tag open: load() puts these children behind it and adds the closing tag. The 8
// frames of the round display are numbered 0 to 7.
const char* const PARTS =
    "<Icon Visible='false' Enable='true' Position='80 50' Size='24 24'/>"
    "<CancelBtn Visible='false' Enable='true' Position='124 40' Size='20 20'/>"
    "<RoundProgress Visible='true' Enable='true' Position='100 50' Size='48 48' FramesCount='8' AnimColumns='8'"
    " AnimLength='1' PlayAnimation='false'/>"
    "<Text Visible='true' Enable='true' Localized='false' Position='100 70'/>";

class Progress : public cGameDataFixture
{
protected:
    Progress() : m_field(nullptr)
    {
        // useZoom() below writes through the config singleton, so the config must be made before a
        // test body runs.
        makeConfig("");
        m_field.show();
        m_field.enable();
    }
    ~Progress() override
    {
        // Without this reset a scale of 2 or 3 would carry over into the sizes the next test
        // expects.
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2::ZERO;
    }

    template <class T>
    T* load(T* view, const std::string& children = "")
    {
        auto xml = xmlDocument(BAR + children + "</Bar>");
        view->loadXML(xml.get());
        return view;
    }
    cUnitProgress* bar() { return load(new cUnitProgress(&m_field)); }
    cIconProgress* action() { return load(new cIconProgress(&m_field), PARTS); }
    // Sets the static switch and the config's flag together, so that the two never disagree within
    // a test.
    static void useZoom(Bool on)
    {
        cZoomObj::s_enabled = on;
        cGameConfig::getSingletonPtr()->m_use_zoom = on;
    }

    cUiFrames m_ui;
    cPicture m_field;
};

// Both setters clamp at the moment of the call. With a maximum of 10, a value of 12 is stored as
// 10; lowering the maximum to 4 cuts it to 4, and -3 becomes 0.
TEST_F(Progress, TheValueStaysBetweenZeroAndTheMaximum)
{
    cUnitProgress* progress = bar();
    progress->setMaxValue(10);
    progress->setCurrent(12);
    EXPECT_FLOAT_EQ(progress->getCurrent(), 10);
    progress->setMaxValue(4);
    EXPECT_FLOAT_EQ(progress->getCurrent(), 4) << "a smaller maximum lowers the value";
    progress->setCurrent(-3);
    EXPECT_FLOAT_EQ(progress->getCurrent(), 0) << "the rebuild empties the bar";
}

TEST_F(Progress, TheSubstrateTakesTheBarsAlphaMirrorAndAngle)
{
    cUnitProgress* progress = bar();
    const struct
    {
        Float given, stored;
    } alphas[] = {{0.5f, 0.5f}, {1.5f, 1}, {-1, 0}};
    for (const auto& a : alphas)
    {
        progress->setAlpha(a.given);
        EXPECT_FLOAT_EQ(progress->getAlpha(), a.stored) << a.given;
        EXPECT_FLOAT_EQ(progress->getSubstrate()->getAlpha(), a.stored) << a.given;
    }
    progress->setInverceX(true);
    progress->setAngle(0.5f);
    EXPECT_TRUE(progress->getSubstrate()->getInverceX());
    EXPECT_FLOAT_EQ(progress->getSubstrate()->getAngle(), 0.5f);
}

// The substrate's 44 x 12 becomes 88 x 24 at scale 2 and 132 x 36 at scale 3. The second useZoom()
// applies the current scale at once, without zoomAll(). The position follows the bar and is not
// multiplied.
TEST_F(Progress, WithTheZoomTheSubstrateScalesAndStaysWithTheBar)
{
    cUnitProgress* progress = bar();
    useZoom(false);
    progress->useZoom();
    cZoomObj::s_scale = 2;
    cZoomObj::zoomAll();
    EXPECT_EQ(progress->getSubstrate()->getSize(), Vector2(44, 12)) << "the switch is off";

    useZoom(true);
    progress->useZoom();
    EXPECT_EQ(progress->getSubstrate()->getSize(), Vector2(88, 24));
    progress->setPosition(Vector2(130, 60));
    cZoomObj::s_scale = 3;
    cZoomObj::zoomAll();
    EXPECT_EQ(progress->getSubstrate()->getSize(), Vector2(132, 36));
    EXPECT_EQ(progress->getSubstrate()->getPosition(), Vector2(130, 60)) << "placed by the bar only";
}

// With the zoom off, the copied substrate must not be registered among the zoomed objects.
// Resizing it shows that the parts are not shared: the prototype keeps its 44 x 12.
TEST_F(Progress, ACopyHasASubstrateOfItsOwn)
{
    cUnitProgress* proto = bar();
    cUnitProgress* copy = new cUnitProgress(*proto);
    copy->setParent(&m_field);
    EXPECT_EQ(copy->getSubstrate()->getParent(), copy);
    EXPECT_EQ(cZoomObj::s_objects.count(copy->getSubstrate()), 0u);
    copy->getSubstrate()->setSize(Vector2(10, 10));
    EXPECT_EQ(proto->getSubstrate()->getSize(), Vector2(44, 12));
}

// The value is cut, not rounded: 3.7 of 10 reads 3/10. The text is built from the clamped value,
// so 12 reads 10/10.
TEST_F(Progress, TheLinearTextShowsTheWholeValueOfTheMaximum)
{
    cIconProgress* progress = action();
    progress->setMaxValue(10);
    progress->setCurrent(3.7f);
    EXPECT_EQ(progress->getText()->m_text, "3/10");
    progress->setCurrent(12);
    EXPECT_FLOAT_EQ(progress->getCurrent(), 10);
    EXPECT_EQ(progress->getText()->m_text, "10/10");
}

// Switching to the round display starts the value at 0 and keeps the layout's maximum of 100 as
// the round maximum. From then on the value is a fraction from 0 to 1.
TEST_F(Progress, TheRoundDisplayCarriesTheValueAndShowsItsFraction)
{
    auto* proto = load(new cZoomObjT<cIconProgress>(&m_field), PARTS);
    auto* progress = new cZoomObjT<cIconProgress>(*proto);
    progress->setParent(&m_field);
    // Hidden although the layout says Visible='true', so the widget itself decides when the
    // display appears.
    EXPECT_FALSE(progress->getRoundProgress()->m_visible) << "hidden until it is switched on";
    progress->setRoundProgress(true);
    EXPECT_TRUE(progress->isRoundProgress());
    EXPECT_FLOAT_EQ(progress->getCurrent(), 0);
    EXPECT_FLOAT_EQ(progress->getMaxRoundValue(), 100);
    EXPECT_FALSE(progress->getSubstrate()->m_visible);
    EXPECT_TRUE(progress->getRoundProgress()->m_visible);

    const struct
    {
        Float value;
        UInt frame;
    } cases[] = {{0, 0}, {0.5f, 4}, {1, 7}};
    for (const auto& c : cases)
    {
        // The frame is the fraction times 8, held at the last one: 0.5 gives frame 4, while 1
        // would give 8 and stays at 7.
        progress->setCurrent(c.value);
        EXPECT_FLOAT_EQ(progress->getCurrent(), c.value);
        EXPECT_EQ(progress->getRoundProgress()->getCurrentFrame(), c.frame) << c.value;
    }
    // A building site shows its progress by the picture alone, never a count such as "0/0";
    // a text its owner gives stays while the value moves on.
    EXPECT_EQ(progress->getText()->m_text, "");
    progress->updateText("+20");
    progress->setCurrent(0.75f);
    EXPECT_EQ(progress->getText()->m_text, "+20");
}

// The emptied bar holds 0 of 0: its quad has no area, so nothing of it is drawn.
TEST_F(Progress, TheEmptiedBarOfTheRoundDisplayDrawsNothing)
{
    cIconProgress* progress = action();
    // A linear value is set first, so the switch has a filled bar to empty.
    progress->setCurrent(60);
    progress->setRoundProgress(true);
    progress->setCurrent(0.5f);
    const sSpriteElement& sprite = progress->getSprite();
    ASSERT_GE(sprite.vertices.size(), 4u);
    const Vector2 a = sprite.vertices[0].position, b = sprite.vertices[1].position,
                  c = sprite.vertices[2].position, d = sprite.vertices[3].position;
    // The quad is split into two triangles, and each cross product is twice the area of one.
    // Taking the absolute values keeps opposite windings from cancelling out, so the sum is zero
    // just when both triangles are flat.
    const Float area = std::abs((b - a).crossProduct(d - a)) + std::abs((b - c).crossProduct(d - c));
    EXPECT_FLOAT_EQ(area, 0);
    // A fill computed as 0 divided by 0 would be NaN; the loop also covers vertices beyond the
    // four used above.
    for (const sSpriteVertex& v : sprite.vertices)
        EXPECT_FALSE(std::isnan(v.position.x) || std::isnan(v.position.y));
}

// The icon and the cancel button are hidden in the layout, so this also shows that hidden parts
// take the alpha.
TEST_F(Progress, AlphaReachesEveryPart)
{
    cIconProgress* progress = action();
    progress->setAlpha(0);
    for (cControl* part : std::initializer_list<cControl*>{progress, progress->getSubstrate(), progress->getIcon(),
                                                           progress->getCancelBtn(), progress->getText(),
                                                           progress->getRoundProgress()})
        EXPECT_FLOAT_EQ(part->getAlpha(), 0);
}

// A button shown by hand is hidden after showCancelBtn(true), so making it visible is up to the
// owner. showIcon() and showText() do follow their argument.
TEST_F(Progress, TheCancelButtonIsOnlyHiddenByTheWidget)
{
    cIconProgress* progress = action();
    progress->getCancelBtn()->show();
    progress->showCancelBtn(true);
    EXPECT_FALSE(progress->getCancelBtn()->m_visible);
    progress->showIcon(true);
    progress->showText(false);
    EXPECT_TRUE(progress->getIcon()->m_visible);
    EXPECT_FALSE(progress->getText()->m_visible);
}

// The copied parts must be registered for the zoom as objects of their own. The icon's 24 x 24 at
// scale 2 gives 48 x 48; scaling it twice would give 96 x 96. Its position stays as in the layout
// because the part keeps its position.
TEST_F(Progress, ACopyScalesItsPartsInPlaceWhenTheZoomIsOn)
{
    useZoom(true);
    cZoomObj::s_scale = 2;
    cIconProgress* proto = action();
    cIconProgress* copy = new cIconProgress(*proto);
    copy->setParent(&m_field);
    for (cZoomObjT<cPicture>* part : {copy->getIcon(), copy->getRoundProgress()})
    {
        EXPECT_EQ(part->getParent(), copy);
        EXPECT_TRUE(part->m_keepPosition);
        EXPECT_EQ(cZoomObj::s_objects.count(part), 1u);
    }
    EXPECT_EQ(copy->getIcon()->getSize(), Vector2(48, 48));
    EXPECT_EQ(copy->getIcon()->getPosition(), Vector2(80, 50));
    EXPECT_TRUE(copy->getCancelBtn()->m_keepPosition);
    EXPECT_EQ(copy->getText()->getParent(), copy);
    EXPECT_FALSE(copy->isRoundProgress());
}
}
