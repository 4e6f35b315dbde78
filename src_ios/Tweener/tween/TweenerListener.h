#pragma once
#include "core/rukTypes.h"

namespace tween
{
class TweenerParam;

// Hears about every parameter of the tweeners it listens to; each listener tells its own
// parameters by identity.
class TweenerListener
{
public:
    virtual ~TweenerListener() {}
    // The parameter's first step: its values stand at their start.
    virtual void onStart(TweenerParam& param) = 0;
    // The values have moved.
    virtual void onStep(TweenerParam& param) = 0;
    // The values reached their final values; the parameter has left the tweener. The
    // answer is not read.
    virtual ruk::Bool onComplete(TweenerParam& param) = 0;
};
}
