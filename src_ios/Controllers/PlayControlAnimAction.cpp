/*
 * Switches a control's animation on in start(), counts m_time down in Update() and switches it off
 * in finish(). start() uses m_control at once, so it must be set before then.
 */
#include "Controllers/PlayControlAnimAction.h"
#include "core/callStack.h"
#include "ui/views/core/cControl.h"

using namespace ruk;

PlayControlAnimAction::PlayControlAnimAction()
    : ActionItem(AT_PLAY_CONTROL_ANIM), m_control(nullptr), m_animFlow(1), m_time(0)
{
}

void PlayControlAnimAction::start()
{
    RUK_TRY
    ActionItem::start();
    m_control->setAnimFlow(m_animFlow);
    // Backward play begins at the end of the animation; the default flow 1 is given no position
    // here.
    if (m_animFlow == 2)
        m_control->setAnimPosition(0);
    else if (m_animFlow == 4)
        m_control->setAnimPosition(m_control->getAnimLength());
    m_control->setPlayAnimation(true);
    RUK_CATCH("void PlayControlAnimAction::start()")
}

void PlayControlAnimAction::Update()
{
    RUK_TRY
    if (countDown(m_time))
        finish();
    RUK_CATCH("void PlayControlAnimAction::Update()")
}

void PlayControlAnimAction::finish()
{
    RUK_TRY
    m_control->setPlayAnimation(false);
    ActionItem::finish();
    RUK_CATCH("void PlayControlAnimAction::finish()")
}
