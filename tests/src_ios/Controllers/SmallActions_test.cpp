/*
 * Checks the small timed actions that wait, move a control, play its animation or show and hide
 * it, and the random integer draw. Each action is registered with the controller, given its
 * fields, started, and then driven by frames of a chosen length until its time is used up.
 * Finished actions must leave the controller's table, and a paused controller must not advance
 * them. The random draw is tested apart from these, with scripted values in place of chance.
 */
#include "Controllers/IdleAction.h"
#include "Controllers/MoveControlAction.h"
#include "Controllers/PlayControlAnimAction.h"
#include "Controllers/ShowAction.h"
#include "Util/Util.h"
#include "../cScriptedDraws.h"
#include "cActionFixture.h"
#include "ui/views/core/cControl.h"

using namespace ruk;

namespace
{
typedef cActionFixture SmallActions;

// Creates the action with its default fields and enters it in the controller's table, but does not
// start it. The caller sets the fields first and then calls start(), because some take effect
// right there, such as m_atStart of a show.
template <class T>
boost::shared_ptr<T> registered(GameController& controller)
{
    boost::shared_ptr<T> action = boost::make_shared<T>();
    controller.addToStartedActions(action);
    return action;
}

TEST_F(SmallActions, AnIdleActionEndsOnTheTickThatUsesUpItsTime)
{
    boost::shared_ptr<IdleAction> idle = registered<IdleAction>(controller());
    // Two frames of 0.4 make 0.8, short of 1. The paused frame adds nothing, and the next one
    // reaches 1.2 and ends the action.
    idle->m_time = 1;
    idle->start();
    frame(0.4f);
    frame(0.4f);
    EXPECT_TRUE(idle->isRunning());
    controller().setPause(true);
    frame(0.4f);
    EXPECT_TRUE(idle->isRunning());
    controller().setPause(false);
    frame(0.4f);
    EXPECT_FALSE(idle->isRunning());
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(m_level->m_finished, 1);

    boost::shared_ptr<IdleAction> odd = registered<IdleAction>(controller());
    odd->m_time = 0.1f;
    // With this finish mode the action runs as usual and fails only on the tick that ends it, with
    // a trace that names IdleAction::finish.
    odd->m_finishMode = 2;
    odd->start();
    EXPECT_NE(failure([&] { frame(0.2f); }).find("IdleAction::finish"), std::string::npos);
}

TEST_F(SmallActions, AMoveGoesInAStraightLineAndEndsAtItsTarget)
{
    cControl control(nullptr);
    boost::shared_ptr<MoveControlAction> move = registered<MoveControlAction>(controller());
    move->m_control = &control;
    move->m_to = Vector2(100, 0);
    // 100 units in 2 seconds is 50 a second, so a frame of 0.1 moves the control by 5.
    move->m_time = 2;
    move->start();
    EXPECT_TRUE(control.isVisible());
    EXPECT_EQ(control.getPosition(), Vector2(0, 0));
    frame(0.1f);
    EXPECT_FLOAT_EQ(control.getPosition().x, 5);
    controller().setPause(true);
    frame(0.1f);
    EXPECT_FLOAT_EQ(control.getPosition().x, 5);
    controller().setPause(false);
    // The 1.9 seconds left take 13 frames of 0.15, which overshoot to 2.05. Unclamped that would
    // be x = 102.5, so the exact target below shows that the end position is set. The bound of 30
    // stops a move that never ends from hanging the test.
    for (int i = 0; i < 30 && move->isRunning(); ++i)
        frame(0.15f);
    EXPECT_FALSE(move->isRunning());
    EXPECT_EQ(control.getPosition(), Vector2(100, 0));

    // No distance to go: it stays put until its end.
    cControl still(nullptr);
    still.setPosition(Vector2(7, 7));
    boost::shared_ptr<MoveControlAction> stay = registered<MoveControlAction>(controller());
    stay->m_control = &still;
    stay->m_from = stay->m_to = Vector2(3, 4);
    stay->m_time = 0.2f;
    stay->start();
    frame(0.1f);
    EXPECT_EQ(still.getPosition(), Vector2(3, 4));
    // Equal ends give no direction to normalise, so it must stay zero.
    EXPECT_EQ(stay->m_dir, Vector2::ZERO);
}

TEST_F(SmallActions, AnAnimationPlaysFromTheEndOfItsFlowForItsTime)
{
    cControl control(nullptr);
    control.setAnimLength(2);
    control.setAnimPosition(0.5f);
    boost::shared_ptr<PlayControlAnimAction> play = registered<PlayControlAnimAction>(controller());
    play->m_control = &control;
    play->m_time = 0.3f;
    play->start();
    // Flow 1 leaves the position where it was.
    EXPECT_EQ(control.getAnimFlow(), 1);
    EXPECT_EQ(control.getAnimPosition(), 0.5f);
    EXPECT_TRUE(control.getPlayAnimation());
    frame(0.2f);
    EXPECT_TRUE(control.getPlayAnimation());
    // 0.4 in all, past the 0.3 the animation was given.
    frame(0.2f);
    EXPECT_FALSE(control.getPlayAnimation());

    boost::shared_ptr<PlayControlAnimAction> back = registered<PlayControlAnimAction>(controller());
    back->m_control = &control;
    // Flow 4 starts from the far end, so the position jumps to the animation's length of 2.
    back->m_animFlow = 4;
    back->start();
    EXPECT_EQ(control.getAnimPosition(), 2.0f);
}

TEST_F(SmallActions, AShowActsAtItsStartOrAtItsEnd)
{
    cControl late(nullptr), early(nullptr);
    boost::shared_ptr<ShowAction> at_end = registered<ShowAction>(controller());
    at_end->m_view = &late;
    at_end->m_show = true;
    at_end->m_time = 0.5f;
    boost::shared_ptr<ShowAction> at_start = registered<ShowAction>(controller());
    at_start->m_view = &early;
    at_start->m_show = true;
    at_start->m_atStart = true;
    at_start->m_time = 0.5f;
    at_end->start();
    at_start->start();
    EXPECT_FALSE(late.isVisible());
    EXPECT_TRUE(early.isVisible());
    // Hidden by hand after its action has shown it. If that action acted a second time at its end,
    // the control would be visible again below.
    early.hide();
    frame(0.3f);
    EXPECT_FALSE(late.isVisible());
    frame(0.3f);
    EXPECT_TRUE(late.isVisible());
    EXPECT_FALSE(early.isVisible());
    EXPECT_TRUE(controller().getStartedActions().empty());

    // A time of 0 finishes at the first tick.
    boost::shared_ptr<ShowAction> at_once = registered<ShowAction>(controller());
    // m_show keeps its default, which hides: the control shown by the step above must be gone
    // after one tick.
    at_once->m_view = &late;
    at_once->start();
    frame(0.01f);
    EXPECT_FALSE(late.isVisible());
    EXPECT_FALSE(at_once->isRunning());
}

TEST(RandomInt, DrawsFromMinToBelowMaxAndGivesMinForAnEmptyRange)
{
    cScriptedDraws draws;
    // Draws scale over the range of 3: 0.5 gives 1.5 and so 1, 0.67 gives 2.01 and so 2. A draw of
    // exactly 1 would reach the excluded 3 and must still give 2.
    const std::vector<std::pair<Float, Int>> zero_to_three{{0, 0}, {0.5f, 1}, {0.67f, 2}, {1, 2}};
    for (const auto& c : zero_to_three)
    {
        draws.m_draw = c.first;
        EXPECT_EQ(randomInt(0, 3), c.second) << c.first;
    }
    for (Float draw : {0.0f, 0.3f, 1.0f})
    {
        draws.m_draw = draw;
        EXPECT_EQ(randomInt(5, 5), 5);
        // A maximum below the minimum counts as an empty range too.
        EXPECT_EQ(randomInt(5, 2), 5);
    }
    draws.m_draw = 0;
    EXPECT_EQ(randomInt(-3, 0), -3);
}
}
