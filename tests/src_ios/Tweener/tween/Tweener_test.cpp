/*
 * Drives a tweener by hand with fixed time steps and checks the values it writes into plain
 * variables. A parameter ties a variable to its end value, the tweener moves it on each step, and
 * a recording listener notes the notifications together with the value at that moment. The tests
 * cover the delay, a missing duration, deletion during the completion callback and codes that are
 * refused.
 */
#include "Tweener/tween/Easing.h"
#include "Tweener/tween/Tweener.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
using namespace tween;
using ruk::Bool;
using ruk::Float;

// Records every notification with the value of the watched property.
class cRecorder : public TweenerListener
{
public:
    void onStart(TweenerParam& param) override { events.push_back({'s', &param, value()}); }
    void onStep(TweenerParam& param) override { events.push_back({'p', &param, value()}); }
    Bool onComplete(TweenerParam& param) override
    {
        // The event is stored before the callback runs, because the callback may delete the
        // parameter.
        events.push_back({'c', &param, value()});
        if (onCompleted)
            onCompleted(param);
        return true;
    }
    Float value() const { return watched ? *watched : 0; }

    struct sEvent
    {
        char kind;
        // Serves as an identity only: the parameter may already be deleted when the list is read.
        TweenerParam* param;
        Float value;
    };
    std::vector<sEvent> events;
    Float* watched = nullptr;
    std::function<void(TweenerParam&)> onCompleted;
};

TEST(Tweener, ADelayedParameterStartsWaitsMovesAndLeavesOnItsExactEnd)
{
    Tweener tweener;
    cRecorder recorder;
    Float value = 0.2f;
    recorder.watched = &value;
    TweenerParam param(0.5f, QUART, EASE_IN_OUT, 1);
    param.addProperty(&value, 0.9f);
    tweener.addTween(&param);
    tweener.addListener(&recorder);

    int completedOn = 0;
    for (int frame = 1; frame <= 20; ++frame)
    {
        // 0.125 is exact in binary, so summing the steps brings no rounding into the frame counts.
        tweener.step(0.125f);
        // By frame 10 the wait is 9 * 0.125 = 1.125 s, yet the value stands still: the 0.125 s
        // beyond the delay is not spent on the move.
        if (frame <= 10)
        {
            EXPECT_EQ(value, 0.2f) << "start value through the delay, frame " << frame;
        }
        // Later frames still find the completion as the last event, so only the first such frame
        // is kept; 0 means not completed.
        if (!recorder.events.empty() && recorder.events.back().kind == 'c' && !completedOn)
            completedOn = frame;
    }
    // One start frame, the delay until more than 1 s passed (9 frames), then 0.5 s.
    EXPECT_EQ(completedOn, 14);
    // Compared exactly, since adding a rounded difference to 0.2f need not give 0.9f.
    EXPECT_EQ(value, 0.9f);
    EXPECT_FALSE(tweener.hasTween(&param));
    EXPECT_TRUE(tweener.hasListener(&recorder));
    // One start, four steps of 0.125 s for the 0.5 s move, and one completion.
    ASSERT_EQ(recorder.events.size(), 6u);
    EXPECT_EQ(recorder.events[0].kind, 's');
    EXPECT_EQ(recorder.events[4].kind, 'p');
    EXPECT_EQ(recorder.events[5].kind, 'c');
    EXPECT_EQ(recorder.events[5].value, 0.9f);
}

TEST(Tweener, NoDurationEndsOnTheFirstMovingStep)
{
    Tweener tweener;
    Float value = 4;
    TweenerParam param(-1, BACK, EASE_IN, 0);
    param.addProperty(&value, 8);
    tweener.addTween(&param);
    // The first step only starts the parameter, even without a delay; the second one moves it.
    tweener.step(0.125f);
    EXPECT_EQ(value, 4);
    tweener.step(0.125f);
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(tweener.hasTween(&param));
}

TEST(Tweener, AParameterDeletedWhileItCompletesDoesNotDisturbTheWalk)
{
    Tweener tweener;
    cRecorder recorder;
    Float a = 0, b = 0, c = 0;
    auto first = std::make_unique<TweenerParam>(0.125f, LINEAR, EASE_IN, 0);
    TweenerParam second(0.125f, LINEAR, EASE_IN, 0), third(1, LINEAR, EASE_IN, 0);
    first->addProperty(&a, 1);
    second.addProperty(&b, 1);
    third.addProperty(&c, 1);
    for (TweenerParam* param : {first.get(), &second, &third})
        tweener.addTween(param);
    tweener.addListener(&recorder);
    recorder.onCompleted = [&](TweenerParam& param) {
        // After the reset the pointer is null, so the completion of the second parameter does not
        // match here.
        if (&param == first.get())
            first.reset();
    };
    tweener.step(0.125f);
    tweener.step(0.125f);
    EXPECT_EQ(b, 1) << "the parameter after the deleted one still moved";
    // The third parameter has moved for one step of its 1 s, and linear easing gives 0.125 / 1 of
    // the change.
    EXPECT_EQ(c, 0.125f);
    EXPECT_FALSE(first);
    EXPECT_EQ(tweener.hasTween(&second), false);
    EXPECT_EQ(tweener.hasTween(&third), true);
}

TEST(Tweener, ParametersOutsideTheEasingTableAreRefused)
{
    EXPECT_THROW(TweenerParam(1, 11, EASE_IN, 0), Ogre::InvalidParametersException);
}
}
