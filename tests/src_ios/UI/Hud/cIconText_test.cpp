/*
 * Checks the HUD's number texts, whose icon and colour follow a threshold, and the texts that fly
 * up and vanish. Most tests make a text from one layout, start a change and step the frames by
 * fixed times, comparing the number shown with the share of the 0.5 second effect that has passed.
 * The flying texts load the same layout from a written file, wait out a delay, rise while fading
 * and are then discarded. The zoom settings are static, so the fixture restores them.
 */
#include "UI/Hud/cIconTextExt.h"
#include "Effects/cFlyingIconTextExt.h"
#include "src_ios/cGameDataFixture.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include "ui/utils/cUI.h"
#include "ui/views/core/cPicture.h"

namespace
{
using namespace ruk;

const char* const FLY_LAYOUT =
    "<Fly Visible='false' Enable='true' Localized='false' Position='0 0' OkTextColor='0 1 0 1'"
    " BadTextColor='1 0 0 1' EffectTime='0.5' fly_up_dir='0 -50' fly_up_time='1'>"
    "<Icon Visible='true' Enable='true' Position='-22 0' Size='32 32' AnimColumns='2' FramesCount='2'/>"
    "</Fly>";

// Icon texts without pictures or fonts on a shown field view; their icons have an ok
// and a bad frame.
class IconText : public cGameDataFixture
{
protected:
    IconText() : m_field(nullptr)
    {
        // start() of a flying text takes a file path, whereas make() parses the same layout
        // directly; the file has to exist before a test begins.
        write("Effects/Fly.xml", FLY_LAYOUT);
        makeConfig("");
        m_field.show();
        m_field.enable();
    }
    ~IconText() override
    {
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2::ZERO;
    }

    // The threshold is set after loading, so nothing read from the layout can replace it. The
    // layout is invisible, hence the show().
    template <class T>
    T* make(Int threshold)
    {
        T* text = new T(&m_field);
        auto xml = xmlDocument(FLY_LAYOUT);
        text->loadXML(xml.get());
        text->m_ok_threshold = threshold;
        text->show();
        return text;
    }

    cUiFrames m_ui;
    cPicture m_field;
};

// The threshold itself still counts as good: with 0, the value 0 shows frame 0 and -1 shows frame
// 1.
TEST_F(IconText, TheIconShowsTheBadLookBelowTheThreshold)
{
    auto* text = make<cIconText>(0);
    const struct
    {
        Int value;
        UInt frame;
    } cases[] = {{-1, 1}, {0, 0}, {5, 0}};
    for (const auto& c : cases)
    {
        text->update(c.value);
        EXPECT_EQ(text->getIcon()->getCurrentFrame(), c.frame) << c.value;
        EXPECT_EQ(text->getValue(), c.value);
    }
}

// The effect lasts 0.5 seconds, so two frames of 0.125 give half of 100 and four give all of it.
// The second argument decides whether the look is updated at the end: 100 is below 150, yet the
// icon stays good with false. With true it turns bad, even though the number does not change.
TEST_F(IconText, AChangeRollsTheNumberToItsTargetAndEndsOnIt)
{
    auto* text = make<cIconText>(150);
    text->startChangeEffect(100, false);
    EXPECT_EQ(text->m_text, "") << "the first step runs in the next frame";
    m_ui.frames(2, 0.125f);
    EXPECT_EQ(text->m_text, "50");
    m_ui.frames(2, 0.125f);
    EXPECT_EQ(text->m_text, "100");
    EXPECT_EQ(text->getValue(), 100);
    EXPECT_EQ(text->getIcon()->getCurrentFrame(), 0u) << "the look is left alone";

    text->startChangeEffect(100, true);
    m_ui.frames(4, 0.125f);
    EXPECT_EQ(text->getIcon()->getCurrentFrame(), 1u) << "below the threshold at the end";
}

// From 10 to -3 the span is -13 over four frames, giving 6.75, 3.5, 0.25 and -3. Cutting the
// fraction towards zero shows 6, 3, 0 and -3.
TEST_F(IconText, ACountDownwardShowsTruncatedValues)
{
    auto* text = make<cIconText>(0);
    text->update(10);
    text->startChangeEffect(-3, false);
    std::vector<UTFString> shown;
    for (int i = 0; i < 4; ++i)
    {
        m_ui.frame(0.125f);
        shown.push_back(text->m_text);
    }
    EXPECT_EQ(shown, (std::vector<UTFString>{"6", "3", "0", "-3"}));
}

// The HUD asks for its counters' values at every change of the level's resources, often
// many times while a count runs: a count asked again for its own target ends on time on
// that target, upward and downward, rather than creeping towards it and showing the
// number before it.
TEST_F(IconText, AChangeAskedAgainWhileItCountsEndsOnItsTarget)
{
    for (const auto& [from, to] : {std::make_pair(4, 5), std::make_pair(-1, -2), std::make_pair(0, 37)})
    {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        auto* text = make<cIconText>(0);
        text->update(from);
        // Five frames make 0.625 seconds, more than the effect's 0.5. If each repeated request
        // restarted the clock, the count would not have arrived by then.
        for (int frame = 0; frame < 5; ++frame)
        {
            text->startChangeEffect(to, true);
            m_ui.frame(0.125f);
        }
        EXPECT_EQ(text->m_text, std::to_string(to));
        EXPECT_EQ(text->getValue(), to);
    }
}

// With an EffectTime of 0 the value is set within the call itself, and a later frame leaves it
// alone. The layout has no icon, so the request to update the look must cope without one.
TEST_F(IconText, AChangeOfNoLengthArrivesAtOnce)
{
    cIconText* text = new cIconText(&m_field);
    auto xml = xmlDocument("<Instant Localized='false' EffectTime='0'/>");
    text->loadXML(xml.get());
    text->startChangeEffect(7, true);
    EXPECT_EQ(text->m_text, "7");
    EXPECT_EQ(text->getValue(), 7);
    m_ui.frame(0.125f);
    EXPECT_EQ(text->m_text, "7");
}

TEST_F(IconText, TheExtendedLookColoursTheText)
{
    auto* text = make<cIconTextExt>(0);
    text->update(-1);
    EXPECT_EQ(text->getColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(text->getIcon()->getCurrentFrame(), 1u);
    text->update(1);
    EXPECT_EQ(text->getColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(text->getIcon()->getCurrentFrame(), 0u);
}

// The offset is doubled to (-40, 6.8) and added to (100, 50), which gives (60, 56.8); the fraction
// is dropped, leaving 56.
TEST_F(IconText, WithTheZoomTheIconStaysBesideTheTextAtWholePixels)
{
    cZoomObj::s_enabled = true;
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    auto* text = make<cIconText>(0);
    text->useZoom();
    cZoomObj::s_scale = 2;
    text->setPosition(Vector2(100, 50));
    text->setIconOffset(Vector2(-20, 3.4f));
    m_ui.frame(0.125f);
    EXPECT_EQ(text->getIcon()->getPosition(), Vector2(60, 56));
}

// Four steps of 0.05 are 0.2 of 0.5 seconds, so 40 of 100. Unlike 0.125, this step is not exact in
// binary, and the count must still end on 100 after ten of them.
TEST_F(IconText, AChangeReadsAboutFortyAfterAFifthOfASecond)
{
    auto* text = make<cIconText>(0);
    text->startChangeEffect(100, false);
    m_ui.frames(4, 0.05f);
    EXPECT_EQ(text->m_text, "40");
    m_ui.frames(6, 0.05f);
    EXPECT_EQ(text->m_text, "100");
}

TEST_F(IconText, TheExtendedLookEndsAChangeInTheBadColourBelowTheThreshold)
{
    auto* text = make<cIconTextExt>(150);
    text->startChangeEffect(100, true);
    m_ui.frames(4, 0.125f);
    EXPECT_EQ(text->getIcon()->getCurrentFrame(), 1u);
    EXPECT_EQ(text->getColor(), Color(1, 0, 0, 1));
}

// Counting must not depend on visibility or on being enabled, or a text shown again later would
// hold an old number.
TEST_F(IconText, ACountFinishesWhileTheTextAndItsParentAreHiddenAndDisabled)
{
    auto* text = make<cIconText>(0);
    text->startChangeEffect(30, false);
    text->hide();
    m_field.hide();
    m_field.disable();
    m_ui.frames(4, 0.125f);
    EXPECT_EQ(text->m_text, "30");
    EXPECT_EQ(text->getValue(), 30);
}

// A second count half-way goes on from the number shown instead of jumping back.
TEST_F(IconText, ASecondChangeGoesOnFromTheNumberShown)
{
    auto* text = make<cIconText>(0);
    text->startChangeEffect(100, false);
    m_ui.frames(2, 0.125f);
    ASSERT_EQ(text->m_text, "50");
    // The new change takes its own full 0.5 seconds from 50: one frame adds a quarter of the
    // remaining 100, giving 75, and three more reach 150.
    text->startChangeEffect(150, false);
    m_ui.frame(0.125f);
    EXPECT_EQ(text->m_text, "75");
    m_ui.frames(3, 0.125f);
    EXPECT_EQ(text->m_text, "150");
    EXPECT_EQ(text->getValue(), 150);
}

// Disabling borrows the icon's second frame, but only when the layout sets HasDisableView; without
// it the icon stays on frame 0. Enabling brings frame 0 back.
TEST_F(IconText, OnlyAnIconWithADisabledViewShowsTheDisabledState)
{
    for (const char* has : {"true", "false"})
    {
        SCOPED_TRACE(has);
        cIconText* text = new cIconText(&m_field);
        auto xml = xmlDocument(std::string("<T Localized='false' Enable='true' HasDisableView='") + has +
                               "'><Icon Visible='true' Enable='true' AnimColumns='2' FramesCount='2'/></T>");
        text->loadXML(xml.get());
        text->show();
        text->disable();
        EXPECT_EQ(text->getIcon()->getCurrentFrame(), std::string(has) == "true" ? 1u : 0u);
        text->enable();
        EXPECT_EQ(text->getIcon()->getCurrentFrame(), 0u);
    }
}

typedef cZoomObjT<cFlyingIconTextExt> tFlyingExt;

// The delay of 0.5 takes four frames, and the fifth makes the text visible without moving it. Four
// more frames are half of the one second flight: 25 of the 50 units up, so y is 175, and alpha is
// 0.5. The icon keeps its offset of -22, hence x 78.
TEST_F(IconText, AFlyingParameterTextWaitsItsDelayThenRisesAndGoes)
{
    tFlyingExt* text = new tFlyingExt(&m_field);
    text->setPosition(Vector2(100, 200));
    text->storeModelPos();
    text->start(Vector2(100, 200), "+3", 0.5f, "Effects/Fly.xml");
    for (int i = 0; i < 4; ++i)
    {
        m_ui.frame(0.125f);
        EXPECT_FLOAT_EQ(text->getAlpha(), 0) << "waiting, frame " << i;
        EXPECT_FALSE(text->getIcon()->isVisible());
    }
    m_ui.frame(0.125f);
    EXPECT_FLOAT_EQ(text->getAlpha(), 1);
    EXPECT_TRUE(text->getIcon()->isVisible());
    EXPECT_EQ(text->getModelPos(), Vector2(100, 200)) << "visible first, moving from the next frame";
    m_ui.frames(4, 0.125f);
    EXPECT_EQ(text->getModelPos(), Vector2(100, 175));
    EXPECT_FLOAT_EQ(text->getAlpha(), 0.5f);
    EXPECT_EQ(text->getIcon()->getPosition(), Vector2(78, 175));
    m_ui.frames(3, 0.125f);
    // After seven flying frames 0.875 seconds have passed and the text still exists; the eighth
    // completes the second. From then on the pointer may only be handed to isAlive(), not
    // dereferenced.
    ASSERT_TRUE(cUI::isAlive(text));
    m_ui.frame(0.125f);
    EXPECT_FALSE(cUI::isAlive(text)) << "discarded when its time runs out";
}

// With neither delay nor flight time, the first frame still shows the text and the second discards
// it, so a zero duration must not leave it hanging.
TEST_F(IconText, AFlyingParameterTextWithoutFlightTimeGoesOnItsFirstFlyingFrame)
{
    write("Effects/NoTime.xml", "<NoTime Visible='false' Enable='true' Localized='false' fly_up_time='0'/>");
    tFlyingExt* text = new tFlyingExt(&m_field);
    text->start(Vector2(0, 0), "+1", 0, "Effects/NoTime.xml");
    m_ui.frame(0.125f);
    ASSERT_TRUE(cUI::isAlive(text));
    m_ui.frame(0.125f);
    EXPECT_FALSE(cUI::isAlive(text));
}
}
