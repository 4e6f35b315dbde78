/*
 * Slides a control at constant speed: start turns the two points and the time into a direction and
 * a speed, Update adds one step per frame, and finish sets the exact end point, which removes the
 * last frame's overshoot.
 */
#include "Controllers/MoveControlAction.h"
#include "Level/levelFrameTime.h"
#include "core/callStack.h"
#include "ui/views/core/cControl.h"

using namespace ruk;

MoveControlAction::MoveControlAction()
    : ActionItem(AT_MOVE_CONTROL), m_control(nullptr), m_from(Vector2::ZERO), m_to(Vector2::ZERO), m_time(0),
      m_dir(Vector2::ZERO), m_speed(0)
{
}

void MoveControlAction::start()
{
    RUK_TRY
    ActionItem::start();
    m_dir = m_to - m_from;
    const Float length = m_dir.length();
    // A distance of 100 in 2 seconds gives 50 per second.
    m_speed = m_time > 0 ? length / m_time : 0;
    // Equal points have length 0; the division is skipped and the direction stays zero.
    if (length > 0)
        m_dir /= length;
    m_control->setPosition(m_from);
    m_control->show();
    RUK_CATCH("void MoveControlAction::start()")
}

void MoveControlAction::Update()
{
    RUK_TRY
    if (m_paused || m_time <= 0)
        return;
    const Float dt = levelFrameTime();
    m_time -= dt;
    m_control->setPosition(m_control->getPosition() + m_dir * m_speed * dt);
    if (m_time <= 0)
        finish();
    RUK_CATCH("void MoveControlAction::Update()")
}

void MoveControlAction::finish()
{
    RUK_TRY
    m_control->setPosition(m_to);
    ActionItem::finish();
    RUK_CATCH("void MoveControlAction::finish()")
}
