/*
 * Checks in which order visible controls are walked for drawing, when they enter and leave the
 * render set, and when they are marked for a rebuild. The render set tests read the set through
 * renderOrder(), while the RenderPass tests run whole frames through cLogicUI and look at
 * isChanged(). The set belongs to cUI and is shared between tests, so an exact expected list
 * matches only if no visible control of an earlier test is left in it.
 */
#include "ui/cLogicUI.h"
#include "ui/utils/cUI.h"
#include "ui/views/core/cControl.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using ruk::cControl;

// A control whose sprites count as rebuilt whenever the test says so.
class cTestControl : public cControl
{
public:
    explicit cTestControl(ruk::Float deep, ruk::cView* parent = nullptr) : cControl(parent)
    {
        setDeep(deep);
        show();
    }
    // Clears the mark without building sprites, so that a later true from isChanged() must come
    // from the step under test.
    void rebuilt() { m_changed = false; }
};

std::vector<cControl*> renderOrder()
{
    // Static, so the lambda below can use it without a capture; it outlives the call and is
    // therefore cleared first.
    static std::vector<cControl*> order;
    order.clear();
    ruk::cUI::forEachVisible([](cControl* control) { order.push_back(control); });
    return order;
}

TEST(RenderSet, VisibleControlsComeInAscendingDepthThenInTheOrderTheyWereMade)
{
    cTestControl back(-5), middle(0), front(10);
    cTestControl same1(0), same2(0);
    // On the heap, below the others' addresses: equal depths never go by address.
    std::unique_ptr<cTestControl> madeLast(new cTestControl(0));
    std::vector<cControl*> zero{&middle, &same1, &same2, madeLast.get()};
    std::vector<cControl*> expected{&back};
    expected.insert(expected.end(), zero.begin(), zero.end());
    expected.push_back(&front);
    EXPECT_EQ(renderOrder(), expected);

    // A new depth moves a visible control at once; a hidden one enters at its new place.
    back.setDeep(20);
    front.hide();
    front.setDeep(-20);
    EXPECT_FALSE(front.isInRenderSet());
    // Depths are now -20 for front, 0 for the four in the middle and 20 for back, so the two ends
    // swap while the equal ones keep their order.
    front.show();
    expected = {&front};
    expected.insert(expected.end(), zero.begin(), zero.end());
    expected.push_back(&back);
    EXPECT_EQ(renderOrder(), expected);
}

TEST(RenderSet, ChildrenFollowTheDepthOfTheirParent)
{
    cTestControl parent(1);
    cTestControl* child = new cTestControl(2, &parent);
    // The parent moves by 11 - 1 = 10 and the child moves by the same amount: 2 + 10 = 12. Its
    // depth is not added to the parent's, which would give 13.
    parent.setDeep(11);
    EXPECT_EQ(child->getDeep(), 12);
    EXPECT_EQ(renderOrder(), (std::vector<cControl*>{&parent, child}));
}

TEST(RenderSet, ControlThatIsNotEffectivelyVisibleLeavesOnTheNextWalk)
{
    cTestControl shown(0);
    cTestControl stray(1);
    stray.hide();
    // Puts a hidden control into the set by hand. The walk must both skip it and take it out.
    ruk::cUI::getRenderSet().insert(&stray);
    EXPECT_EQ(renderOrder(), (std::vector<cControl*>{&shown}));
    EXPECT_FALSE(stray.isInRenderSet());
}

class RenderPass : public ::testing::Test
{
protected:
    void frame()
    {
        m_time.update(0.016f);
        m_logic.process(0.016f);
    }
    ruk::cTime m_time;
    ruk::cLogicUI m_logic;
};

TEST_F(RenderPass, ResizeMarksDrawnControlsOnceAndHiddenOnesWhenNextDrawn)
{
    cTestControl drawn(0), hidden(1), transparent(2);
    // Just below the limit for drawing: 0.009 is not drawn, while 0.01, set further down, is.
    transparent.setAlpha(0.009f);
    hidden.hide();
    for (cTestControl* control : {&drawn, &hidden, &transparent})
        control->rebuilt();

    m_logic.onWindowResized(ruk::Vector2(0, 0), ruk::Vector2(800, 600));
    frame();
    EXPECT_TRUE(drawn.isChanged());
    EXPECT_FALSE(hidden.isChanged());
    EXPECT_FALSE(transparent.isChanged());

    drawn.rebuilt();
    frame();
    EXPECT_FALSE(drawn.isChanged()) << "marked once per change of the screen";

    // Shown after the frame of the resize: its sprites were built for the old screen.
    hidden.show();
    // Clears the mark after show(), so that only the missed resize can set it again in the next
    // frame.
    hidden.rebuilt();
    transparent.setAlpha(0.01f);
    transparent.rebuilt();
    frame();
    EXPECT_TRUE(hidden.isChanged());
    EXPECT_TRUE(transparent.isChanged());
}

TEST(Control, AlphaIsClampedAndMarksChanged)
{
    cTestControl control(0);
    control.rebuilt();
    control.setAlpha(1.5f);
    EXPECT_EQ(control.getAlpha(), 1);
    EXPECT_TRUE(control.isChanged());
    control.setAlpha(-0.2f);
    EXPECT_EQ(control.getAlpha(), 0);
    EXPECT_EQ(control.getType(), 10);
    EXPECT_EQ(control.getKind(), 1);
}
}
