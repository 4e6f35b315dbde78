/*
 * Runs child actions one at a time from a queue. The running child stays at the queue's front
 * until it ends, so m_currentAction and the first entry are the same object. Update ticks that
 * child and then reads its flags: a cancelled child ends the whole sequence, while a finished one
 * goes to onActionFinish, which drops it and starts the next or finishes the sequence.
 */
#include "Controllers/BaseActionsItem.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

BaseActionsItem::BaseActionsItem() : ActionItem(AT_BASE_ACTIONS) {}

BaseActionsItem::~BaseActionsItem()
{
    m_currentAction.reset();
    m_actions.clear();
}

void BaseActionsItem::addAction(ActionItemPtr action)
{
    action->setController(m_controller);
    m_actions.push_back(action);
}

void BaseActionsItem::startNextAction()
{
    RUK_TRY
    if (m_currentAction || m_actions.empty())
        return;
    m_currentAction = m_actions.front();
    // Children added before the sequence was registered learn its controller now.
    m_currentAction->setController(m_controller);
    m_currentAction->start();
    m_running = true;
    RUK_CATCH("void BaseActionsItem::startNextAction()")
}

void BaseActionsItem::start()
{
    RUK_TRY
    startNextAction();
    // An empty queue leaves no current child, so the sequence finishes at once; waiting for Update
    // would raise the exception there.
    if (m_currentAction)
        ActionItem::start();
    else
        finish();
    RUK_CATCH("void BaseActionsItem::start()")
}

void BaseActionsItem::Update()
{
    RUK_TRY
    if (m_paused)
        return;
    if (!m_currentAction)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "m_currentAction", "BaseActionsItem::Update");
    // Held here: the child may end inside its Update.
    ActionItemPtr child = m_currentAction;
    child->Update();
    if (child->isRunning())
        return;
    if (child->isCancelled())
    {
        // Let go first, so that cancel below does not cancel again a child that has already
        // cancelled itself.
        m_currentAction.reset();
        cancel();
        return;
    }
    onActionFinish(child);
    RUK_CATCH("void BaseActionsItem::Update()")
}

void BaseActionsItem::onActionFinish(ActionItemPtr action)
{
    RUK_TRY
    if (action != m_currentAction)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "action == m_currentAction", "BaseActionsItem::onActionFinish");
    action->destroy();
    // Emptied before startNextAction, which returns at once while a child is current. With A, B
    // and C queued, the end of A leaves B and C, and B starts within this same call.
    m_currentAction.reset();
    m_actions.pop_front();
    if (m_actions.empty())
        finish();
    else
        startNextAction();
    RUK_CATCH("void BaseActionsItem::onActionFinish( ActionItemPtr action )")
}

void BaseActionsItem::cancel()
{
    RUK_TRY
    if (m_currentAction)
    {
        m_currentAction->cancel();
        m_currentAction.reset();
    }
    // The running child is still in the queue, so it gets a destroy here after its cancel.
    removeActions();
    ActionItem::cancel();
    RUK_CATCH("void BaseActionsItem::cancel()")
}

void BaseActionsItem::destroy()
{
    RUK_TRY
    if (m_currentAction)
    {
        m_currentAction->destroy();
        m_currentAction.reset();
    }
    removeActions();
    ActionItem::destroy();
    RUK_CATCH("void BaseActionsItem::destroy()")
}

void BaseActionsItem::removeActions()
{
    RUK_TRY
    for (const ActionItemPtr& action : m_actions)
        action->destroy();
    m_actions.clear();
    RUK_CATCH("void BaseActionsItem::removeActions()")
}

void BaseActionsItem::save(Ogre::DataStream&, const std::map<cUnitPtr, Int>&) {}

void BaseActionsItem::load(Ogre::DataStream&, const std::vector<cUnitPtr>&) {}
