#pragma once
#include "core/rukTypes.h"
#include "resources/cMask.h"

namespace ruk
{
class cControl;

// The mask's bit under a point already inside the control's turned rectangle: the mask is
// laid over the rectangle, mirrored and turned with the control. An empty mask is solid.
Bool maskCovers(const cControl& control, const cMask& mask, const Vector2& point);
}
