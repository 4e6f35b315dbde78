/*
 * Ties a tween parameter to the tweener that drives it, acting both as the tweened entry and as a
 * listener for its events. attach() comes first and only once, since reverse() relies on the
 * tweener it stores. Start and step events write the present values to the target through apply().
 */
#include "Tweener/TweenAutoParam.h"
#include "Tweener/tween/Tweener.h"
#include "core/callStack.h"
#include <cassert>

using namespace ruk;

TweenAutoParam::TweenAutoParam(Float duration, Int transition, Int equation, Float delay)
    : tween::TweenerParam(duration, transition, equation, delay), m_tweener(nullptr)
{
}

TweenAutoParam::~TweenAutoParam()
{
    if (!m_tweener)
        return;
    m_tweener->removeTween(this);
    m_tweener->removeListener(this);
}

// Parameters of one action share a tweener, so an event that concerns a sibling is ignored.
void TweenAutoParam::onStart(tween::TweenerParam& param)
{
    RUK_TRY
    if (&param == this)
        apply();
    RUK_CATCH("void TweenAutoParam::onStart(tween::TweenerParam& param)")
}

void TweenAutoParam::onStep(tween::TweenerParam& param)
{
    RUK_TRY
    if (&param == this)
        apply();
    RUK_CATCH("void TweenAutoParam::onStep(tween::TweenerParam& param)")
}

Bool TweenAutoParam::onComplete(tween::TweenerParam&) { return false; }

void TweenAutoParam::attach(tween::Tweener* tweener)
{
    RUK_TRY
    addProperties();
    assert(m_tweener == 0);
    m_tweener = tweener;
    m_tweener->addTween(this);
    m_tweener->addListener(this);
    RUK_CATCH("void TweenAutoParam::attach(tween::Tweener* tweener)")
}

void TweenAutoParam::reverse()
{
    // The old properties go first, or forward and backward ends would both drive the same value.
    RUK_TRY
    clearProperties();
    addReverseProperties();
    // An unfinished run is still in the list: it must not be there twice.
    m_tweener->removeTween(this);
    m_tweener->addTween(this);
    if (!m_tweener->hasListener(this))
        m_tweener->addListener(this);
    restart();
    RUK_CATCH("void TweenAutoParam::reverse()")
}
