/*
 * Checks that an animated button uses its sprite sheet as still pictures, one frame per button
 * state, instead of playing it. A helper parses an element from text and loads it into a button
 * under the fixture's screen; the tests then drive the state with mouse events or by disabling the
 * parent and read the current frame. Expected numbers come from the Frame attributes, and a
 * missing one counts as 0.
 */
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "ui/views/widgets/cAnimButton.h"
#include <gtest/gtest.h>

namespace
{
using namespace buttonTest;
using ruk::cAnimButton;

// Layouts enable their buttons: a view whose element has no "Enable" stays disabled.
const char* const FRAMED = "<Button Enable='true' Position='100 100' Size='40 40' AnimColumns='4' FramesCount='4' "
                           "FrameNormal='1' FrameHover='2' FramePressed='3' FrameDisabled='0' PlayAnimation='true'/>";

class AnimButton : public cButtonFixture
{
protected:
    cAnimButton* load(const char* element, bool shown = true)
    {
        ruk::cXml xml;
        EXPECT_TRUE(parseXml(xml, element));
        cAnimButton* button = new cAnimButton(m_screen.get());
        // Enabled before the load, so that the element has the last word: without an Enable
        // attribute the button ends up disabled despite this call.
        button->enable();
        button->loadXML(&xml);
        if (shown)
            button->show();
        return button;
    }
};

TEST_F(AnimButton, EachStateShowsItsFrameAndTheFramesNeverRoll)
{
    cAnimButton* button = load(FRAMED);
    EXPECT_EQ(button->getType(), 22);
    EXPECT_FALSE(button->getPlayAnimation()) << "the element's PlayAnimation is switched off";
    EXPECT_EQ(button->getCurrentFrame(), 1u);
    move(100, 100);
    EXPECT_EQ(button->getCurrentFrame(), 2u);
    press(100, 100);
    EXPECT_EQ(button->getCurrentFrame(), 3u);
    release(100, 100);
    EXPECT_EQ(button->getCurrentFrame(), 2u);
    button->setInactive(true);
    EXPECT_EQ(button->getCurrentFrame(), 0u);
    // Active again before the parent is disabled; otherwise frame 0 would already be showing and
    // the next check would prove nothing.
    button->setInactive(false);
    m_screen->disable();
    EXPECT_EQ(button->getCurrentFrame(), 0u);

    ruk::tDebugInfo info;
    button->getDebugInfo(info);
    EXPECT_EQ(info["Type"], "22");
    EXPECT_EQ(info["Frame_normal"], "1");
    EXPECT_EQ(info["Frame_pressed"], "3");
    EXPECT_EQ(info["Frame_hover"], "2");
    EXPECT_EQ(info["Frame_disable"], "0");
}

TEST_F(AnimButton, LoadedUnderADisabledParentShowsTheDisabledFrame)
{
    const char* element = "<Button Enable='true' AnimColumns='4' FramesCount='4' FrameNormal='1' FrameDisabled='3'/>";
    m_screen->disable();
    // Not shown, so only the enable and the load can choose the frame. FrameDisabled is 3 because
    // 0 is also the value of a missing attribute.
    cAnimButton* button = load(element, false);
    EXPECT_EQ(button->getState(), ruk::cButtonPrototype::BS_DISABLED);
    EXPECT_EQ(button->getCurrentFrame(), 3u);
    m_screen->enable();
    cAnimButton* enabled = load(element, false);
    EXPECT_EQ(enabled->getState(), ruk::cButtonPrototype::BS_NORMAL);
    EXPECT_EQ(enabled->getCurrentFrame(), 1u);
}

// The view attributes set the state before the frames are read; the loaded frames
// must show all the same.
TEST_F(AnimButton, LoadShowsTheNewFrameOfAStateSetBeforeTheFramesWereRead)
{
    cAnimButton* disabled = load("<Button AnimColumns='4' FramesCount='4' FrameNormal='1' FrameDisabled='2'/>");
    EXPECT_FALSE(disabled->isEnabled()) << "no Enable attribute";
    EXPECT_EQ(disabled->getCurrentFrame(), 2u);

    cAnimButton* proto = load(FRAMED, false);
    ASSERT_EQ(proto->getState(), ruk::cButtonPrototype::BS_NORMAL);
    // The copy starts in BS_NORMAL with frame 1 and the load leaves it in that state, so no state
    // change refreshes the picture; the load itself must bring frame 2.
    cAnimButton copy(*proto);
    ruk::cXml xml;
    ASSERT_TRUE(parseXml(xml, "<Button Enable='true' AnimColumns='4' FramesCount='4' FrameNormal='2'/>"));
    copy.loadXML(&xml);
    EXPECT_EQ(copy.getState(), ruk::cButtonPrototype::BS_NORMAL);
    EXPECT_EQ(copy.getCurrentFrame(), 2u);
}

TEST_F(AnimButton, WithoutFrameAttributesEveryStateShowsFrameZero)
{
    cAnimButton* button = load("<Button Enable='true' Position='100 100' Size='40 40' AnimColumns='4' FramesCount='4'/>");
    // Moves the sheet off frame 0 first, so the 0 read after the hover shows that the state change
    // set it.
    button->setAnimFrame(2);
    move(100, 100);
    EXPECT_EQ(button->getCurrentFrame(), 0u);
    press(100, 100);
    EXPECT_EQ(button->getCurrentFrame(), 0u);
}

TEST_F(AnimButton, CopyKeepsTheFrames)
{
    cAnimButton* button = load(FRAMED, false);
    cAnimButton copy(*button);
    // FRAMED gives the four states the frames 0, 1, 2 and 3, all different, so two swapped frames
    // would show.
    for (auto state : {ruk::cButtonPrototype::BS_DISABLED, ruk::cButtonPrototype::BS_NORMAL,
                       ruk::cButtonPrototype::BS_HOVERED, ruk::cButtonPrototype::BS_PRESSED})
        EXPECT_EQ(copy.getStateFrame(state), button->getStateFrame(state));
}
}
