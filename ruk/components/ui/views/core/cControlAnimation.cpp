// The frame animation of a control: a position in seconds over AnimLength, moved by the
// flow bits and turned into a frame of the sheet.
#include "core/callStack.h"
#include "ui/views/core/cControl.h"
#include <algorithm>
#include <cmath>

namespace ruk
{
// Forward wins when both direction bits are set. Without ping-pong the position may leave the
// range 0 to m_animLength here; makeTransform wraps or clamps it later.
void cControl::rollAnimation(Float dt)
{
    RUK_TRY
    const Int flow = m_animFlow;
    if (flow & ANIM_FLOW_FORWARD)
        m_animPosition += dt;
    else if (flow & ANIM_FLOW_BACKWARD)
        m_animPosition -= dt;
    if (flow & ANIM_FLOW_PING_PONG)
    {
        if ((flow & ANIM_FLOW_FORWARD) && m_animPosition > m_animLength)
        {
            // The overshoot is reflected at the end: with a length of 2, position 2.25 becomes
            // 1.75 and the flow turns backward.
            m_animPosition = m_animLength - (m_animPosition - m_animLength);
            m_animFlow = (flow & ~ANIM_FLOW_FORWARD) | ANIM_FLOW_BACKWARD;
        }
        else if ((flow & ANIM_FLOW_BACKWARD) && m_animPosition < 0)
        {
            m_animPosition = -m_animPosition;
            m_animFlow = (flow & ~ANIM_FLOW_BACKWARD) | ANIM_FLOW_FORWARD;
        }
    }
    markChanged();
    RUK_CATCH("cControl::rollAnimation")
}

Float cControl::normalizeAnimPosition(Float position) const
{
    const Float length = m_animLength;
    // Written as a negation so that a NaN length also returns here, before it serves as a divisor.
    if (!(length > 0))
        return 0;
    // Looped over a length of 2, position 5 becomes 1 here, and -0.5 becomes 1.5 below.
    if (position > length)
        position = m_animLoop ? position - length * std::trunc(position / length) : length;
    if (position < 0)
        position = m_animLoop ? position - length * (std::trunc(position / length) - 1) : 0;
    return position;
}

UInt cControl::getCurrentFrame() const
{
    // At the exact end the formula below would give m_framesCount, one past the last frame.
    if (m_animPosition >= m_animLength)
        return m_framesCount - 1;
    if (!(m_animPosition > 0))
        return 0;
    return UInt(m_animPosition / m_animLength * Float(m_framesCount));
}

void cControl::setAnimFrame(UInt frame)
{
    RUK_TRY
    if (frame == getCurrentFrame())
        return;
    // The position becomes the start of the frame: frame 3 of 4 over 2 seconds gives 1.5.
    m_animPosition = Float(frame) * m_animLength / Float(m_framesCount);
    m_animPosition = std::min(std::max(m_animPosition, 0.0f), m_animLength);
    markChanged();
    RUK_CATCH("void cControl::setAnimFrame(UInt _frame)")
}

UInt cControl::getNextFrame(UInt frame) const
{
    if (frame < m_framesCount)
        return frame;
    // Past the end of 4 frames, 4 becomes 0 when looped and 3 otherwise.
    return m_animLoop ? frame % m_framesCount : m_framesCount - 1;
}
}
