/*
 * Writes a tween's present value into its control, as position or alpha.
 */
#include "Tweener/TweenPicture.h"
#include "ui/views/core/cControl.h"

template <>
void TweenPicture<ruk::Vector2>::apply()
{
    m_target->setPosition(m_current);
}

template <>
void TweenPicture<ruk::Float>::apply()
{
    m_target->setAlpha(m_current);
}
