#include "Controllers/GameController.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

GameController::GameController(cGameBase* game) : m_last_id(0), m_paused(false), m_game(game) {}

template <class Visit>
void GameController::forEachInSnapshot(Visit visit)
{
    // The buffer is borrowed for the walk, so a walk started inside it gets its own.
    std::vector<ActionItemPtr> snapshot;
    snapshot.swap(m_snapshot);
    for (const auto& entry : m_started_actions)
        snapshot.push_back(entry.second);
    struct sGiveBack
    {
        std::vector<ActionItemPtr>& buffer;
        std::vector<ActionItemPtr>& snapshot;
        // The buffer keeps its capacity, not the actions.
        ~sGiveBack()
        {
            snapshot.clear();
            buffer.swap(snapshot);
        }
    } give_back{m_snapshot, snapshot};
    for (const ActionItemPtr& action : snapshot)
        visit(action);
}

void GameController::addToStartedActions(ActionItemPtr action)
{
    RUK_TRY
    if (!action)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "An empty action can't be registered",
                    "GameController::addToStartedActions");
    const Int id = ++m_last_id;
    m_started_actions[id] = action;
    action->setId(id);
    action->setController(this);
    RUK_CATCH("void GameController::addToStartedActions(ActionItemPtr action)")
}

void GameController::removeFromStartedActions(Int id, ActionItemPtr)
{
    RUK_TRY
    m_started_actions.erase(id);
    RUK_CATCH("void GameController::removeFromStartedActions(Int id, ActionItemPtr action)")
}

void GameController::Update()
{
    RUK_TRY
    // Actions finish, cancel and register others while they are ticked: the snapshot
    // keeps the walk and the actions in it intact.
    forEachInSnapshot([](const ActionItemPtr& action) {
        if (action->isRunning())
            action->Update();
    });
    RUK_CATCH("void GameController::Update()")
}

void GameController::Stop()
{
    RUK_TRY
    // Walked over a snapshot too: an action's destroy may take it out of the table.
    forEachInSnapshot([](const ActionItemPtr& action) { action->destroy(); });
    m_started_actions.clear();
    RUK_CATCH("void GameController::Stop()")
}

void GameController::setPause(Bool flag)
{
    RUK_TRY
    m_paused = flag;
    for (const auto& entry : m_started_actions)
    {
        if (flag)
            entry.second->pause();
        else
            entry.second->unpause();
    }
    RUK_CATCH("void GameController::setPause( Bool flag )")
}
