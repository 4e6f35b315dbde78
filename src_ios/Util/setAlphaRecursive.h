#pragma once
#include "core/rukTypes.h"

namespace ruk
{
class cControl;
}

// Gives the control and, depth first, every control below it the same alpha, so that a
// whole tree of controls fades as one.
void setAlphaRecursive(ruk::cControl* control, ruk::Float alpha);
