#pragma once
#include "core/rukTypes.h"
#include <OIS/OISMultiTouch.h>

namespace ruk
{
// OIS's touch state carries no identifier: the engine's touch sources report this
// record, which tells concurrent touches apart.
struct sTouchState : public OIS::MultiTouchState
{
    Int touchId = 0;
};

struct sTouchEvent : public OIS::MultiTouchEvent
{
    sTouchEvent(OIS::Object* device, const sTouchState& touch) : OIS::MultiTouchEvent(device, touch), touch(touch) {}

    const sTouchState& touch;
};

// The identifier of the touch an event reports; a touch from a source without
// identifiers counts as the one touch 1.
inline Int touchIdOf(const OIS::MultiTouchEvent& event)
{
    const sTouchEvent* own = dynamic_cast<const sTouchEvent*>(&event);
    return own ? own->touch.touchId : 1;
}
}
