#pragma once
#include "Tweener/TweenAutoParam.h"
#include "Tweener/tween/Tweener.h"
#include <memory>
#include <vector>

// One scripted animation: tween parameters that run together on the action's own tweener;
// the action is finished when the last of them completes. It owns its tweener and its
// parameters.
class cAction
{
public:
    enum eState
    {
        INIT = 0,
        WORK = 1,
        PAUSE = 2,
        FINISHED = 3
    };
    typedef void (*tFinishCallback)(void* user_data);

    cAction();
    virtual ~cAction();

    // Takes the parameter over and attaches it to the action's tweener.
    virtual void addParam(TweenAutoParam* param);
    virtual void start();
    // Re-arms every parameter to run from where it stands back to where it began; the
    // action can then be started again.
    virtual void reverse();
    virtual void pause();
    virtual void resume();
    // Deletes the parameters.
    virtual void clear();
    virtual void update(ruk::Float dt);
    virtual ruk::Bool isInit() { return m_state == INIT; }
    virtual ruk::Bool isPaused() { return m_state == PAUSE; }
    virtual ruk::Bool isWorking() { return m_state == WORK; }
    virtual ruk::Bool isFinished() { return m_state == FINISHED; }
    // One more parameter of this run completed; the last one finishes the action.
    virtual void onParamCompleted();

    ruk::Int m_state;
    // Called once when the last parameter of a run completes.
    tFinishCallback m_callback;
    void* m_userData;

private:
    // Declared before the parameters, which leave it when they go.
    tween::Tweener m_tweener;
    std::vector<std::unique_ptr<TweenAutoParam>> m_params;
    ruk::Int m_completed;
};
