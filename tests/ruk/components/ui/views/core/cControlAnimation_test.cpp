/*
 * Checks how a control moves through its animation frames: position to frame index, wrapping or
 * stopping at the ends, and the flow codes that steer rollAnimation(). A position runs from 0 to 1
 * over the whole animation and may go past the end until getSprite() rebuilds the sprite and
 * brings it back. That rebuild also clears the changed flag and calls the end hook of a run that
 * does not loop, so the tests call getSprite() at chosen moments.
 */
#include "ui/views/core/cControl.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// Reports every call of the end hook.
class cAnimated : public cControl
{
public:
    cAnimated(UInt frames, Bool loop) : cControl(nullptr)
    {
        setAnimColumns(frames);
        setFramesCount(frames);
        setAnimLoop(loop);
    }
    void animationEnded() override { ++ended; }
    int ended = 0;
};

TEST(ControlAnimation, FrameIndexFollowsThePosition)
{
    const struct
    {
        Float position;
        // The index is the position times 4, rounded down and held in 0..3: 0.24 gives 0.96, so 0,
        // and 1 gives 4, so 3. Even this looping control does not wrap the index at 1.3.
        UInt frame;
    } cases[] = {{0, 0}, {0.24f, 0}, {0.25f, 1}, {0.99f, 3}, {1, 3}, {1.3f, 3}, {-0.5f, 0}};
    cAnimated control(4, true);
    for (const auto& c : cases)
    {
        control.setAnimPosition(c.position);
        EXPECT_EQ(control.getCurrentFrame(), c.frame) << c.position;
    }
}

TEST(ControlAnimation, NormalizeWrapsWhenLoopingAndStopsOtherwise)
{
    const struct
    {
        Bool loop;
        // Looping keeps the position in range by whole turns, also below zero: -0.25 becomes 0.75.
        // Otherwise it is held in 0..1.
        Float position, normalized;
    } cases[] = {{true, 2.3f, 0.3f}, {true, -0.25f, 0.75f}, {false, 2.3f, 1}, {false, -0.25f, 0}, {true, 0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        cAnimated control(4, c.loop);
        EXPECT_NEAR(control.normalizeAnimPosition(c.position), c.normalized, 1e-5f)
            << c.position << (c.loop ? " looping" : "");
    }
}

TEST(ControlAnimation, RebuildPastTheEndOfANonLoopingRunCallsTheHook)
{
    cAnimated control(4, false);
    control.setAnimPosition(2.3f);
    control.getSprite();
    EXPECT_EQ(control.ended, 1);
    EXPECT_EQ(control.getAnimPosition(), 1);
    EXPECT_EQ(control.getCurrentFrame(), 3u);

    cAnimated looping(4, true);
    looping.setAnimPosition(2.3f);
    looping.getSprite();
    EXPECT_EQ(looping.ended, 0);
    EXPECT_NEAR(looping.getAnimPosition(), 0.3f, 1e-5f);
}

// Each row rolls the position by dt from where the previous row left it.
TEST(ControlAnimation, FlowsMoveThePosition)
{
    const struct
    {
        const char* name;
        // Flow 2 adds dt and 4 subtracts it; 3 and 5 are the forward and backward legs of the
        // ping-pong, and 0 and 1 leave the position alone.
        Int flow;
        Float start;
        // In the row with two rolls, 0.9 + 0.3 = 1.2 is reflected to 0.8 and the flow becomes 5;
        // then 0.8 - 1.0 = -0.2 is reflected to 0.2 and the flow returns to 3.
        std::vector<Float> rolls;
        Float position;
        Int endFlow;
    } cases[] = {
        {"forward", 2, 0.9f, {0.3f}, 1.2f, 2},
        {"backward", 4, 0.5f, {0.2f}, 0.3f, 4},
        {"ping-pong turns at the end", 3, 0.9f, {0.3f}, 0.8f, 5},
        {"ping-pong turns at the start", 3, 0.9f, {0.3f, 1.0f}, 0.2f, 3},
        {"ping-pong starting backward", 5, 0.1f, {0.3f}, 0.2f, 3},
        {"stopped", 0, 0.4f, {0.3f}, 0.4f, 0},
        {"ping-pong without direction", 1, 0.4f, {0.3f}, 0.4f, 1},
    };
    for (const auto& c : cases)
    {
        cAnimated control(4, true);
        control.setAnimFlow(c.flow);
        control.setAnimPosition(c.start);
        for (Float dt : c.rolls)
        {
            // Clears the changed flag, so that the check below sees what the roll did; a roll
            // marks the control changed even where the position stays.
            control.getSprite();
            control.rollAnimation(dt);
            EXPECT_TRUE(control.isChanged()) << c.name;
        }
        EXPECT_NEAR(control.getAnimPosition(), c.position, 1e-5f) << c.name;
        EXPECT_EQ(control.getAnimFlow(), c.endFlow) << c.name;
    }
}

TEST(ControlAnimation, ForwardRunPastTheEndIsBroughtBackAtTheRebuild)
{
    for (Bool loop : {true, false})
    {
        cAnimated control(4, loop);
        control.setAnimPosition(0.9f);
        control.rollAnimation(0.3f);
        EXPECT_NEAR(control.getAnimPosition(), 1.2f, 1e-5f);
        control.getSprite();
        EXPECT_NEAR(control.getAnimPosition(), loop ? 0.2f : 1.0f, 1e-5f);
    }
}

TEST(ControlAnimation, SetAnimFrameMovesToTheFrameStart)
{
    cAnimated control(4, true);
    control.setAnimFrame(2);
    EXPECT_EQ(control.getAnimPosition(), 0.5f);
    // A frame past the end is held at position 1, which shows frame 3.
    control.setAnimFrame(9);
    EXPECT_EQ(control.getAnimPosition(), 1.0f);
    EXPECT_EQ(control.getCurrentFrame(), 3u);
    control.getSprite();
    control.setAnimFrame(3);
    EXPECT_FALSE(control.isChanged()) << "the frame already shown changes nothing";
}

TEST(ControlAnimation, NextFrameWrapsOrStays)
{
    // The argument is the wanted index, not the current one: 4 is one past the last frame, and 2
    // is returned unchanged.
    EXPECT_EQ(cAnimated(4, true).getNextFrame(4), 0u);
    EXPECT_EQ(cAnimated(4, false).getNextFrame(4), 3u);
    EXPECT_EQ(cAnimated(4, false).getNextFrame(2), 2u);
}
}
