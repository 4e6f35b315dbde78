/*
 * Checks how a scroll box turns its value into a knob position, and a dragged mouse position back
 * into a value. The load helper builds a box from XML and installs callbacks that write drag
 * starts, drag ends and value changes into the shared journal, so a test can compare the order of
 * events as well as the final state. Two parameterized suites cover the geometry in both
 * directions; the other tests cover what starts, ends or prevents a drag. A move alone reports no
 * value: the next frame takes it over, or the release if that comes first.
 */
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "support/xmlText.h"
#include "ui/views/widgets/cScrollBox.h"
#include <cmath>

// The scroll box's geometry and drags, driven by synthetic mouse events.
namespace
{
using namespace ruk;
using buttonTest::journal;

void onDrag(cScrollBox*, Bool dragging) { journal().push_back(dragging ? "drag start" : "drag end"); }
void onValue(cScrollBox*, Float value)
{
    // Checked here so that a NaN or an infinity fails any test that reports one, even where only
    // the number of entries is compared.
    EXPECT_TRUE(std::isfinite(value));
    // std::to_string writes six decimals, as in "value 0.750000", so the tests build their
    // expected entries with the same call.
    journal().push_back("value " + std::to_string(value));
}

class ScrollBox : public buttonTest::cButtonFixture
{
protected:
    // A shown, enabled box under the screen: a 10 × 10 knob above a track of 200 × 20
    // at (100, 50), or 20 × 200 when vertical.
    cScrollBox* load(const std::string& attributes)
    {
        cScrollBox* box = new cScrollBox(m_screen.get());
        // The attributes are pasted behind Position, so a caller must not pass Position again: XML
        // allows an attribute only once per element.
        auto xml = xmlDocument("<e Position='100 50' " + attributes + "><Slider Size='10 10' Deep='1'/></e>");
        box->loadXML(xml.get());
        box->show();
        box->enable();
        box->getSlider()->show();
        box->getSlider()->enable();
        // Installed after loading and showing, so nothing the box does before this point reaches
        // the journal through them.
        box->setOnDrag(onDrag);
        box->setOnValueChange(onValue);
        return box;
    }
    static const char* horizontal() { return "Size='200 20' Layout='0' "; }
    static const char* vertical() { return "Size='20 200' Layout='1' "; }

    // One UI frame: the drag step, then the end of the frame.
    static void frame(cScrollBox* box)
    {
        box->process();
        endFrame();
    }
};

struct sPlaceCase
{
    // Becomes the last part of the test's name, so it must be unique within the suite and free of
    // spaces and punctuation.
    std::string name;
    std::string attributes;
    Vector2 knob;
};

class ScrollBoxPlace : public ScrollBox, public ::testing::WithParamInterface<sPlaceCase>
{
};

TEST_P(ScrollBoxPlace, KnobSitsAtTheValuesPlaceAlongTheTrack)
{
    cScrollBox* box = load(GetParam().attributes);
    const Vector2& knob = box->getSlider()->getPosition();
    // In the empty range the plain formula would be (3 - 3) / (3 - 3), which is NaN; the knob is
    // expected at the track's start instead.
    EXPECT_TRUE(std::isfinite(knob.x) && std::isfinite(knob.y));
    EXPECT_NEAR(knob.x, GetParam().knob.x, 1e-3);
    EXPECT_NEAR(knob.y, GetParam().knob.y, 1e-3);
}

// Position is the track's centre, so 200 units around x 100 run from 0 to 200. Value 15 in the
// range 10 to 20 is halfway: 0 + 0.5 × 200 = 100. Value 1.5 in the range 0 to 1 gives 300, beyond
// the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBoxPlace,
    ::testing::Values(
        sPlaceCase{"middle", "Size='200 20' Value='0.5'", Vector2(100, 50)},
        sPlaceCase{"minimumAtTheLeftEnd", "Size='200 20' Value='0'", Vector2(0, 50)},
        sPlaceCase{"maximumAtTheRightEnd", "Size='200 20' Value='1'", Vector2(200, 50)},
        sPlaceCase{"ownRange", "Size='200 20' Min='10' Max='20' Value='15'", Vector2(100, 50)},
        sPlaceCase{"valueIsNotClamped", "Size='200 20' Value='1.5'", Vector2(300, 50)},
        sPlaceCase{"verticalMinimumAtTheTop", "Size='20 200' Layout='1' Value='0'", Vector2(100, -50)},
        sPlaceCase{"verticalMaximumAtTheBottom", "Size='20 200' Layout='1' Value='1'", Vector2(100, 150)},
        sPlaceCase{"emptyRangeAtTheStart", "Size='200 20' Min='3' Max='3' Value='3'", Vector2(0, 50)},
        sPlaceCase{"otherLayoutAtTheCentre", "Size='200 20' Layout='4' Value='0.7'", Vector2(100, 50)}),
    [](const ::testing::TestParamInfo<sPlaceCase>& info) { return info.param.name; });

struct sDragCase
{
    std::string name;
    std::string attributes;
    // Where the mouse is during the drag.
    Vector2 mouse;
    // The value afterwards, and whether a change was reported.
    Float value;
    bool reported;
};

class ScrollBoxDrag : public ScrollBox, public ::testing::WithParamInterface<sDragCase>
{
};

// The value follows the mouse along the track, clamped to the ends, and is always finite.
TEST_P(ScrollBoxDrag, ValueFollowsTheMouseAlongTheTrack)
{
    const sDragCase& c = GetParam();
    // Every case starts from 0.25 and must not bring its own Value. In the range 2 to 2 this start
    // lies outside, which is why reaching 2 counts as a change.
    cScrollBox* box = load(c.attributes + " Value='0.25'");
    // Started directly rather than by a press, so the mouse may be anywhere. The journal is
    // cleared afterwards to leave only value entries to count.
    box->startDrag();
    journal().clear();
    move(c.mouse.x, c.mouse.y);
    frame(box);
    EXPECT_FLOAT_EQ(box->m_value, c.value);
    EXPECT_EQ(journal().size(), c.reported ? 1u : 0u) << ::testing::PrintToString(journal());
    // A mouse that rests reports nothing more.
    frame(box);
    EXPECT_EQ(journal().size(), c.reported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBoxDrag,
    ::testing::Values(sDragCase{"middle", "Size='200 20'", Vector2(150, 999), 0.75f, true},
                      sDragCase{"pastTheEndGivesTheMaximum", "Size='200 20' Min='-2' Max='7.3'", Vector2(900, 50), 7.3f, true},
                      sDragCase{"beforeTheStartGivesTheMinimum", "Size='200 20' Min='0.1' Max='0.7'", Vector2(-400, 50), 0.1f, true},
                      sDragCase{"verticalFollowsY", "Size='20 200' Layout='1'", Vector2(-300, 100), 0.75f, true},
                      sDragCase{"emptyRangeStaysFinite", "Size='200 20' Min='2' Max='2'", Vector2(120, 50), 2, true},
                      sDragCase{"otherLayoutHasNoValue", "Size='200 20' Layout='2'", Vector2(150, 50), 0.25f, false},
                      sDragCase{"trackWithoutLengthHasNoValue", "Size='0 20'", Vector2(150, 50), 0.25f, false}),
    [](const ::testing::TestParamInfo<sDragCase>& info) { return info.param.name; });
}

TEST_F(ScrollBox, PressOnTheTrackOrTheKnobDragsUntilTheRelease)
{
    cScrollBox* box = load("Size='200 20' Value='0.5'");
    // The press at x 20 adds no entry for 0.1; the first value comes from the frame after the
    // move, and the second frame at the same place adds none.
    press(20, 50);
    move(150, 55);
    frame(box);
    move(150, 55);
    frame(box);
    release(150, 55);
    frame(box);
    EXPECT_EQ(journal(), buttonTest::tJournal({"drag start", "value " + std::to_string(0.75f), "drag end"}));
    EXPECT_FLOAT_EQ(box->getSlider()->getPosition().x, 150);

    // The knob lies above the track: its press starts the drag, and its release ends it.
    journal().clear();
    // The first drag left the knob at x 150, so this press lands on it and not on the bare track.
    press(150, 50);
    EXPECT_EQ(box->getSlider()->getState(), cButtonPrototype::BS_PRESSED);
    EXPECT_NE(box->getState(), cButtonPrototype::BS_PRESSED);
    move(50, 50);
    frame(box);
    release(50, 50);
    EXPECT_EQ(journal(), buttonTest::tJournal({"drag start", "value " + std::to_string(0.25f), "drag end"}));
    EXPECT_FALSE(box->isDragging());
}

// A slow frame hands over the press, the moves and the release together, before the
// frame's own step: the drag still ends where the pointer was released, on the track or
// past its end, whether the knob or the track was pressed.
TEST_F(ScrollBox, DragWhollyInsideOneFrameEndsAtTheRelease)
{
    cScrollBox* box = load("Size='200 20' Value='0.5'");
    // The pointer passes x 60, which would be 0.3, but only the place of the release is reported.
    // No frame runs before the check, so the release itself must set the value and move the knob.
    press(100, 50);
    move(60, 52);
    move(-300, 55);
    release(-300, 55);
    EXPECT_EQ(journal(), buttonTest::tJournal({"drag start", "value " + std::to_string(0.0f), "drag end"}));
    EXPECT_FLOAT_EQ(box->getSlider()->getPosition().x, 0);
    frame(box);

    journal().clear();
    // The knob now sits at x 0 and reaches only to 5, so x 20 hits the bare track.
    press(20, 48);
    move(150, 50);
    release(150, 50);
    EXPECT_EQ(journal(), buttonTest::tJournal({"drag start", "value " + std::to_string(0.75f), "drag end"}));
    EXPECT_FALSE(box->isDragging());
    move(30, 50);
    frame(box);
    EXPECT_FLOAT_EQ(box->m_value, 0.75f) << "a pointer moved after the release leaves the value";
}

TEST_F(ScrollBox, HidingTheKnobOrDisablingTheBoxEndsTheDrag)
{
    cScrollBox* box = load("Size='200 20'");
    press(150, 50);
    box->getSlider()->hide();
    // No value entry appears between the two: a drag cut short this way does not take over the
    // pointer's place.
    EXPECT_EQ(journal(), buttonTest::tJournal({"drag start", "drag end"}));
    box->getSlider()->show();
    release(150, 50);

    journal().clear();
    endFrame();
    press(150, 50);
    box->disable();
    EXPECT_EQ(journal(), buttonTest::tJournal({"drag start", "drag end"}));
}

TEST_F(ScrollBox, LockedOrInactiveBoxesDoNotDrag)
{
    cScrollBox* box = load("Size='200 20'");
    box->lock();
    press(150, 50);
    EXPECT_FALSE(box->isDragging());
    release(150, 50);
    // Unlocked first, so that the inactive flag alone has to stop the second press.
    box->unlock();
    endFrame();
    box->setInactive(true);
    press(150, 50);
    EXPECT_FALSE(box->isDragging());
    EXPECT_TRUE(journal().empty());
}

TEST_F(ScrollBox, ValueSetDirectlyMovesTheKnobOnlyThroughPlaceSlider)
{
    cScrollBox* box = load("Size='200 20' Value='0'");
    // m_value is a plain field, so writing it runs no code; the owner has to call placeSlider
    // afterwards to bring the knob along.
    box->m_value = 1;
    EXPECT_FLOAT_EQ(box->getSlider()->getPosition().x, 0);
    box->placeSlider();
    EXPECT_FLOAT_EQ(box->getSlider()->getPosition().x, 200);
    EXPECT_TRUE(journal().empty()) << "no callback for a value set by the owner";
    EXPECT_EQ(box->getType(), 25);
    EXPECT_EQ(box->getSlider()->getType(), 24);
}
