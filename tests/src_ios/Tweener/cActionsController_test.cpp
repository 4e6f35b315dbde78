/*
 * Runs move and fade actions on one panel through a controller and pins down the exact frame on
 * which it calls back. A lone 0.5 s move costs 7 frames in turn: a start frame, the parameter's
 * start step, four frames of 0.125 s and the controller's closing frame. The other expected
 * numbers build on that sum. Tests add actions first, then start the controller, then step frames;
 * the callback records the frame number in the fixture.
 */
#include "Tweener/cActionTween.h"
#include "Tweener/cActionsController.h"
#include "Tweener/tween/Easing.h"
#include "support/cUiFrames.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

const Vector2 A(100, 200);
const Vector2 B(300, 150);

// A controller run by the UI logic in frames of 0.125 s (exact in binary), with a panel
// to move and fade.
class TweenTimeline : public ::testing::Test
{
protected:
    TweenTimeline() : m_panel(nullptr), m_controller(new cActionsController(nullptr))
    {
        m_controller->m_callback = &TweenTimeline::finished;
        m_controller->m_userData = this;
        m_panel.setPosition(A);
    }
    // The controller goes before the members are destroyed, while the panel its parameters point
    // to and the UI frames still exist.
    ~TweenTimeline() override { delete m_controller; }

    void frame()
    {
        // Counted before the frame runs, so a callback inside it records the current frame,
        // numbered from 1. That leaves 0 free to mean that no call came.
        ++m_frame;
        m_ui.frame(0.125f);
    }
    // Runs frames until the controller calls back; answers the frame of the call, or 0.
    int runUntilFinished(int limit = 100)
    {
        // Compares with the calls so far, so it can be used again for a second run. The frame it
        // answers is counted from the start of the test, not of the run.
        const int calls = m_calls;
        for (int i = 0; i < limit && m_calls == calls; ++i)
            frame();
        return m_calls == calls ? 0 : m_callFrame;
    }
    static void finished(void* data)
    {
        TweenTimeline* test = static_cast<TweenTimeline*>(data);
        ++test->m_calls;
        test->m_callFrame = test->m_frame;
    }

    cAction* move(const Vector2& from, const Vector2& to, Float duration, Float delay = 0)
    {
        // The action is handed to the controller and not deleted here; the pointer returned is
        // just for reference.
        cAction* action = new cAction();
        action->addParam(new cTweenPositionsParam(action, from, to, &m_panel, duration, tween::QUART,
                                                  tween::EASE_IN_OUT, delay));
        m_controller->addAction(action);
        return action;
    }
    cAction* fade(Float from, Float to, Float duration)
    {
        cAction* action = new cAction();
        action->addParam(new cTweenAlphaParam(action, from, to, &m_panel, duration, tween::SINE, tween::EASE_OUT, 0));
        m_controller->addAction(action);
        return action;
    }

    cUiFrames m_ui;
    cPicture m_panel;
    cActionsController* m_controller;
    int m_frame = 0;
    int m_calls = 0;
    int m_callFrame = 0;
};

TEST_F(TweenTimeline, InTurnEachActionTakesAStartFrameAndItsTime)
{
    move(A, B, 0.5f);
    move(B, A, 0.5f);
    move(A, B, 0.5f);
    m_controller->start();
    // Each move takes 6 frames (start frame, start step, four of movement) and the controller
    // closes one frame after the last: 3 * 6 + 1 = 19.
    EXPECT_EQ(runUntilFinished(), 19);
    EXPECT_EQ(m_panel.getPosition(), B);
    EXPECT_TRUE(m_controller->isFinished());
    EXPECT_FALSE(m_controller->isVisible());
    EXPECT_FALSE(m_controller->isEnabled());
    // Further frames must not bring a second callback from a finished controller.
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(m_calls, 1);
}

TEST_F(TweenTimeline, TogetherTheControllerEndsTheFrameAfterTheSlowestAction)
{
    move(A, B, 0.5f);
    fade(1, 0.25f, 0.25f);
    m_controller->setParallel(true);
    m_controller->start();
    // One frame fewer than the 7 of a lone move in turn; the shorter fade adds nothing.
    EXPECT_EQ(runUntilFinished(), 6);
    EXPECT_EQ(m_panel.getPosition(), B);
    EXPECT_EQ(m_panel.getAlpha(), 0.25f);
}

TEST_F(TweenTimeline, AnEmptyControllerEndsOnItsFirstFrameAnActionWithoutParametersNever)
{
    m_controller->start();
    EXPECT_EQ(runUntilFinished(), 1);

    m_controller->clear();
    // With no parameter to finish, the action holds the controller at work, so the limit of 50
    // frames ends the loop and the answer is 0.
    m_controller->addAction(new cAction());
    m_controller->start();
    EXPECT_EQ(runUntilFinished(50), 0);
    EXPECT_TRUE(m_controller->isWorking());
}

TEST_F(TweenTimeline, ADelayedMoveWaitsAtItsStartAndEndsOnItsEnd)
{
    move(A, B, 0.5f, 1);
    m_controller->start();
    for (int i = 0; i < 11; ++i)
    {
        frame();
        EXPECT_EQ(m_panel.getPosition(), A) << "frame " << m_frame;
    }
    // The 1 s delay is 8 frames, and one more passes before the panel moves: 7 + 8 + 1 = 16. The
    // panel therefore leaves A on frame 12.
    EXPECT_EQ(runUntilFinished(), 16);
    EXPECT_EQ(m_panel.getPosition(), B);
}

TEST_F(TweenTimeline, APausedControllerKeepsItsActionsWhereTheyWere)
{
    move(A, B, 0.5f);
    m_controller->start();
    for (int i = 0; i < 3; ++i)
        frame();
    const Vector2 reached = m_panel.getPosition();
    m_controller->pause();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(m_panel.getPosition(), reached);
    m_controller->resume();
    // The 10 paused frames are counted by the fixture but not by the move: 3 + 10 + 4 = 17.
    EXPECT_EQ(runUntilFinished(), 17);
    EXPECT_EQ(m_panel.getPosition(), B);
}

TEST_F(TweenTimeline, ReverseRunsTheLastActionFirstBackToTheStartAndCallsBackAgain)
{
    move(A, B, 0.5f);
    fade(1, 0.25f, 0.25f);
    m_controller->start();
    // The move takes 6 frames, the fade 1 + 1 + 2 = 4, and the controller closes on the 11th. The
    // way back costs the same, hence 22 below.
    ASSERT_EQ(runUntilFinished(), 11);
    ASSERT_EQ(m_panel.getPosition(), B);

    m_controller->startReverse();
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_GT(m_panel.getAlpha(), 0.25f) << "the fade runs back first";
    EXPECT_EQ(m_panel.getPosition(), B);
    EXPECT_EQ(runUntilFinished(), 22);
    EXPECT_EQ(m_calls, 2);
    EXPECT_EQ(m_panel.getPosition(), A);
    EXPECT_EQ(m_panel.getAlpha(), 1);
}

TEST_F(TweenTimeline, ReversingAnUnfinishedRunGoesBackFromWhereItStoodAtTheNormalPace)
{
    move(A, B, 0.5f);
    m_controller->start();
    for (int i = 0; i < 4; ++i)
        frame();  // the start, the first step and 0.25 s of the move
    const Vector2 halfway = m_panel.getPosition();
    ASSERT_NE(halfway, A);
    ASSERT_NE(halfway, B);
    m_controller->startReverse();
    EXPECT_EQ(runUntilFinished(), 4 + 7) << "a start frame, the parameter's start step, 0.5 s and the controller's frame";
    EXPECT_EQ(m_panel.getPosition(), A);
    for (int i = 0; i < 10; ++i)
        frame();
    // The interrupted forward run gave no callback, so the single call is that of the run back.
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_panel.getPosition(), A);
}

TEST_F(TweenTimeline, AMoveWithoutDurationJumpsToItsEnd)
{
    move(A, B, 0);
    m_controller->start();
    frame();
    frame();
    EXPECT_EQ(m_panel.getPosition(), A) << "the start step";
    frame();
    EXPECT_EQ(m_panel.getPosition(), B);
    // Start frame, start step, jump, closing frame: even a zero duration needs 4 frames.
    EXPECT_EQ(runUntilFinished(), 4);
}

TEST(TweenAction, OwnsItsParametersAndCallsBackOncePerRun)
{
    cPicture panel(nullptr);
    int calls = 0;
    cAction action;
    action.m_callback = [](void* data) { ++*static_cast<int*>(data); };
    action.m_userData = &calls;
    action.addParam(new cTweenAlphaParam(&action, 0, 1, &panel, 0.25f, tween::LINEAR, tween::EASE_IN, 0));
    action.addParam(new cTweenPositionsParam(&action, A, B, &panel, 0.5f, tween::LINEAR, tween::EASE_IN, 0));
    action.start();
    // Driven without a controller, the action needs just the start step and four updates for its
    // longer parameter, which is the whole limit of 5. The alpha ending earlier must not cause a
    // callback of its own.
    for (int i = 0; i < 5 && !action.isFinished(); ++i)
        action.update(0.125f);
    EXPECT_TRUE(action.isFinished());
    EXPECT_EQ(calls, 1);
    action.reverse();
    EXPECT_TRUE(action.isInit());
    // The parameters go with the action; the sanitizer run reports any leak.
}
}
