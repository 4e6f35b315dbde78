/*
 * Checks how a fade moves its alpha, when it calls back and when it hides. A fade is started with
 * a target, a time and a callback, then driven frame by frame through cUiFrames. Frames of 0.125 s
 * are exact in binary, so the alphas are compared without a tolerance.
 */
#include "Effects/cFadeEffect.h"
#include "support/cUiFrames.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

TEST(FadeEffect, StartsHiddenAtNothingAndShownAtMostOpaque)
{
    cFadeEffect none(0);
    EXPECT_FALSE(none.isVisible());
    EXPECT_FALSE(none.isEnabled());
    EXPECT_EQ(none.getAlpha(), 0);
    cFadeEffect full(1.5f);
    EXPECT_TRUE(full.isVisible());
    EXPECT_TRUE(full.isEnabled());
    EXPECT_EQ(full.getAlpha(), 1);
    EXPECT_TRUE(full.isFinished());
}

TEST(FadeEffect, AFadeOfNoTimeOrToWhereItStandsCallsBackOnTheFirstFrame)
{
    cUiFrames ui;
    for (Float time : {0.0f, -1.0f, 2.0f})
    {
        cFadeEffect fade(0.5f);
        int calls = 0;
        // The times 0 and -1 must jump to a new target, 0.8; the real time of 2 s is paired with
        // the alpha the fade already has.
        const Float target = time > 0 ? 0.5f : 0.8f;
        fade.start(target, time, [&] { ++calls; });
        ui.frame(0.125f);
        EXPECT_EQ(calls, 1) << time;
        EXPECT_EQ(fade.getAlpha(), target);
        EXPECT_TRUE(fade.isFinished());
        ui.frame(0.125f);
        EXPECT_EQ(calls, 1);
    }
}

TEST(FadeEffect, CallsBackTheFrameAfterReachingItsTargetAndHidesOnlyAtNothing)
{
    cUiFrames ui;
    cFadeEffect fade(1);
    int calls = 0;
    fade.start(0.5f, 1, [&] { ++calls; });
    // The time is that of a whole run from 1 to 0: at 1 s, two frames take off 0.25 and the way to
    // 0.5 lasts four.
    ui.frames(2, 0.125f);
    EXPECT_EQ(fade.getAlpha(), 0.75f);
    ui.frames(2, 0.125f);
    EXPECT_EQ(fade.getAlpha(), 0.5f);
    EXPECT_EQ(calls, 0);
    ui.frame(0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fade.isVisible());

    bool visibleInCallback = false;
    fade.start(0, 0.25f, [&] { visibleInCallback = fade.isVisible(); });
    ui.frames(3, 0.125f);
    EXPECT_TRUE(visibleInCallback);
    EXPECT_FALSE(fade.isVisible());
    EXPECT_FALSE(fade.isEnabled());
}

TEST(FadeEffect, ANewStartReplacesTheCallbackAndAFadeStartedByTheCallbackKeepsItsView)
{
    cUiFrames ui;
    cFadeEffect fade(1);
    int dropped = 0, upCalls = 0;
    fade.start(0, 1, [&] { ++dropped; });
    fade.start(0, 0.125f, [&] { fade.start(1, 0.25f, [&] { ++upCalls; }); });
    // The first frame reaches 0 and the second runs the callback, so the hiding due at 0 must not
    // undo the fade started there.
    ui.frames(2, 0.125f);
    EXPECT_EQ(dropped, 0);
    EXPECT_TRUE(fade.isVisible()) << "the fade back up goes on";
    EXPECT_TRUE(fade.isEnabled());
    ui.frames(3, 0.125f);
    EXPECT_EQ(upCalls, 1);
    EXPECT_EQ(fade.getAlpha(), 1);
}
}
