/*
 * Plays a list of actions from the view's frame processing, passing the last frame's time to the
 * current action or, in parallel, to each working one. start() enables and shows the view; the end
 * of the run disables and hides it, then calls back.
 */
#include "Tweener/cActionsController.h"
#include "core/callStack.h"
#include "utils/iTime.h"
#include <algorithm>

using namespace ruk;

cActionsController::cActionsController(cView* parent)
    : cView(parent), m_callback(nullptr), m_userData(nullptr), m_state(IDLE), m_parallel(false)
{
}

cActionsController::~cActionsController() { clear(); }

void cActionsController::addAction(cAction* action) { m_actions.emplace_back(action); }

void cActionsController::start()
{
    m_state = WORKING;
    enable();
    show();
}

void cActionsController::startReverse()
{
    RUK_TRY
    for (const std::unique_ptr<cAction>& action : m_actions)
        action->reverse();
    std::reverse(m_actions.begin(), m_actions.end());
    start();
    RUK_CATCH("void cActionsController::startReverse()")
}

void cActionsController::pause() { m_state = PAUSED; }

void cActionsController::resume() { m_state = WORKING; }

void cActionsController::clear()
{
    for (const std::unique_ptr<cAction>& action : m_actions)
        action->clear();
    m_actions.clear();
    m_state = IDLE;
}

void cActionsController::process()
{
    RUK_TRY
    cView::process();
    if (m_state != WORKING)
        return;
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    bool allFinished = true;
    // In sequence, starting an action takes a frame of its own. With two actions that each
    // complete in one update, the frames go: start A, update A, start B, update B, and the fifth
    // finds both finished and ends the run.
    for (const std::unique_ptr<cAction>& action : m_actions)
    {
        if (action->isFinished())
            continue;
        allFinished = false;
        if (action->isInit())
        {
            action->start();
            if (!m_parallel)
                break;
        }
        if (action->isPaused())
        {
            if (!m_parallel)
                break;
            continue;
        }
        action->update(dt);
        if (!m_parallel)
            break;
    }
    if (!allFinished)
        return;
    // Set before the callback, so that the callback may start the controller again.
    m_state = FINISHED;
    disable();
    hide();
    if (m_callback)
        m_callback(m_userData);
    RUK_CATCH("void cActionsController::process()")
}
