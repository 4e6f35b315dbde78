#pragma once
#include "Tweener/Action.h"
#include "ui/views/core/cView.h"
#include <memory>
#include <vector>

// Runs its actions one after another, or all at once when parallel, while it is
// processed, and calls back when all are finished. It owns its actions.
class cActionsController : public ruk::cView
{
public:
    enum eState
    {
        IDLE = 0,
        WORKING = 1,
        PAUSED = 2,
        FINISHED = 3
    };

    explicit cActionsController(ruk::cView* parent);
    ~cActionsController() override;

    void process() override;

    virtual void addAction(cAction* action);
    virtual void start();
    // Every action runs back to where it began, the last one first.
    virtual void startReverse();
    virtual void pause();
    virtual void resume();
    // Deletes the actions; the controller is idle again.
    virtual void clear();
    virtual ruk::Bool isWorking() { return m_state == WORKING; }
    virtual ruk::Bool isFinished() { return m_state == FINISHED; }
    virtual const ruk::Bool& isParallel() { return m_parallel; }
    virtual void setParallel(const ruk::Bool& parallel) { m_parallel = parallel; }

    cAction::tFinishCallback m_callback;
    void* m_userData;

private:
    ruk::Int m_state;
    std::vector<std::unique_ptr<cAction>> m_actions;
    ruk::Bool m_parallel;
};
