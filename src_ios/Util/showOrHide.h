#pragma once
#include "core/rukTypes.h"

namespace ruk
{
class cView;
}

// Shows the view when show is set, else hides it.
void showOrHide(ruk::cView* view, ruk::Bool show);
