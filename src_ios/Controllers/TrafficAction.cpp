/*
 * Ends an action by clearing its running flag and taking it out of the controller's started
 * actions, without calling ActionItem::finish.
 */
#include "Controllers/TrafficAction.h"
#include "Controllers/GameController.h"
#include "core/callStack.h"

using namespace ruk;

TrafficAction::TrafficAction(ActionTypes type) : ActionItem(type) {}

void TrafficAction::finish()
{
    RUK_TRY
    m_running = false;
    if (m_controller)
        m_controller->removeFromStartedActions(m_id, shared_from_this());
    RUK_CATCH("void TrafficAction::finish()")
}
