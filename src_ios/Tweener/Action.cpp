/*
 * Runs a group of tween parameters together on a private tweener. update() advances the tweener,
 * and completions come back through onParamCompleted() until their count matches the parameter
 * list. A finished action must pass through reverse() before start() accepts it again.
 */
#include "Tweener/Action.h"
#include "core/callStack.h"
#include <cassert>

using namespace ruk;

cAction::cAction() : m_state(INIT), m_callback(nullptr), m_userData(nullptr), m_completed(0) {}

cAction::~cAction() {}

void cAction::addParam(TweenAutoParam* param)
{
    RUK_TRY
    m_params.emplace_back(param);
    param->attach(&m_tweener);
    RUK_CATCH("void cAction::addParam(TweenAutoParam* param)")
}

void cAction::start()
{
    assert(m_state == INIT);
    m_state = WORK;
    m_completed = 0;
}

void cAction::reverse()
{
    RUK_TRY
    for (const std::unique_ptr<TweenAutoParam>& param : m_params)
        param->reverse();
    m_state = INIT;
    m_completed = 0;
    RUK_CATCH("void cAction::reverse()")
}

void cAction::pause() { m_state = PAUSE; }

void cAction::resume()
{
    assert(m_state == PAUSE);
    m_state = WORK;
}

void cAction::clear() { m_params.clear(); }

void cAction::update(Float dt)
{
    RUK_TRY
    assert(m_state == WORK);
    m_tweener.step(dt);
    RUK_CATCH("void cAction::update(Float dt)")
}

void cAction::onParamCompleted()
{
    RUK_TRY
    ++m_completed;
    if (m_completed != Int(m_params.size()))
        return;
    // The state changes before the callback, so the callback sees a finished action and may rearm
    // it without its new state being overwritten.
    m_state = FINISHED;
    if (m_callback)
        m_callback(m_userData);
    RUK_CATCH("void cAction::onParamCompleted()")
}
