/*
 * Pins the easing function at chosen points instead of comparing whole curves. The first test
 * walks the table of transition and equation codes and checks both ends, the second checks the
 * middle, the third checks which curves leave the range between start and end, and the last checks
 * codes outside the table. The tests share only the constants below.
 */
#include "Tweener/tween/Easing.h"
#include <OgreException.h>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace tween;
using ruk::Float;

// The change is negative, so the curves run down from 3 to 3 - 7 = -4, and code that took the
// change for the end value would fail.
const Float BEGIN = 3;
const Float CHANGE = -7;
const Float DURATION = 2;

TEST(Easing, EveryEntryStartsAndEndsExactlyAndIsContinuousAtBothEnds)
{
    for (int transition = 0; transition < TRANSITIONS_COUNT; ++transition)
        for (int equation = 0; equation < EQUATIONS_COUNT; ++equation)
        {
            SCOPED_TRACE(testing::Message() << "transition " << transition << ", equation " << equation);
            EXPECT_EQ(ease(transition, equation, 0, BEGIN, CHANGE, DURATION), BEGIN);
            EXPECT_EQ(ease(transition, equation, -1, BEGIN, CHANGE, DURATION), BEGIN);
            EXPECT_EQ(ease(transition, equation, DURATION, BEGIN, CHANGE, DURATION), BEGIN + CHANGE);
            EXPECT_EQ(ease(transition, equation, DURATION + 1, BEGIN, CHANGE, DURATION), BEGIN + CHANGE);
            EXPECT_EQ(ease(transition, equation, 0, BEGIN, CHANGE, 0), BEGIN + CHANGE) << "no duration: at the end at once";
            // Just inside each end the value may be off by 0.01 * 7 = 0.07, so a curve that meets
            // its ends by a special case but jumps beside them fails.
            EXPECT_NEAR(ease(transition, equation, DURATION * 1e-6f, BEGIN, CHANGE, DURATION), BEGIN, 0.01f * std::fabs(CHANGE));
            EXPECT_NEAR(ease(transition, equation, DURATION * (1 - 1e-6f), BEGIN, CHANGE, DURATION), BEGIN + CHANGE, 0.01f * std::fabs(CHANGE));
        }
}

TEST(Easing, HalfwayValues)
{
    struct sCase
    {
        int transition, equation;
        Float share;  // of the change at d/2
    } cases[] = {{QUART, EASE_IN_OUT, 0.5f}, {SINE, EASE_OUT, std::sqrt(2.0f) / 2}, {QUAD, EASE_OUT, 0.75f},
                 {LINEAR, EASE_IN, 0.5f},    {LINEAR, EASE_OUT, 0.5f},            {QUAD, EASE_IN, 0.25f},
                 {CUBIC, EASE_IN, 0.125f},   {QUINT, EASE_OUT, 1 - 1.0f / 32},    {EXPO, EASE_IN, 1.0f / 32}};
    // At half the duration the quadratic ease out, for example, must give 3 - 7 * 0.75 = -2.25.
    for (const sCase& c : cases)
        EXPECT_NEAR(ease(c.transition, c.equation, DURATION / 2, BEGIN, CHANGE, DURATION), BEGIN + CHANGE * c.share, 1e-5f)
            << "transition " << c.transition << ", equation " << c.equation;
    // Every in-out curve is symmetric about its middle.
    for (int transition = 0; transition < TRANSITIONS_COUNT; ++transition)
        EXPECT_NEAR(ease(transition, EASE_IN_OUT, DURATION / 2, BEGIN, CHANGE, DURATION), BEGIN + CHANGE / 2, 1e-5f) << transition;
}

TEST(Easing, BackAndElasticOvershootBounceStaysInside)
{
    EXPECT_LT(ease(BACK, EASE_IN, 0.2f, 0, 10, 1), 0) << "back in dips below the start early";
    EXPECT_GT(ease(BACK, EASE_OUT, 0.8f, 0, 10, 1), 10);
    EXPECT_LT(ease(BACK, EASE_IN_OUT, 0.1f, 0, 10, 1), ease(BACK, EASE_IN, 0.1f, 0, 10, 1))
        << "the in-out curve backs up further";
    bool overshot = false;
    for (Float t = 0.05f; t < 1; t += 0.05f)
    {
        // One elastic sample above 10 is enough, while bounce must stay within 0 to 10 at each
        // sample.
        overshot = overshot || ease(ELASTIC, EASE_OUT, t, 0, 10, 1) > 10;
        const Float bounce = ease(BOUNCE, EASE_OUT, t, 0, 10, 1);
        EXPECT_TRUE(bounce >= 0 && bounce <= 10) << t;
    }
    EXPECT_TRUE(overshot);
}

TEST(Easing, CodesOutsideTheTableAreRefused)
{
    EXPECT_FALSE(isEasing(TRANSITIONS_COUNT, EASE_IN));
    EXPECT_FALSE(isEasing(LINEAR, -1));
    // The other code in each call is 0, which is in the table, so one argument alone causes the
    // refusal.
    EXPECT_THROW(ease(11, 0, 0.5f, 0, 1, 1), Ogre::InvalidParametersException);
    EXPECT_THROW(ease(0, 3, 0.5f, 0, 1, 1), Ogre::InvalidParametersException);
}
}
