#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Shows a modal box with SDL2's simple message box. The library is opened on the first
// call, not at start-up: with the libraries it needs it would add to every launch, for a
// box shown only when something went wrong. False when the library or the box can't be had.
Bool showSdlMessageBox(const String& caption, const String& text);
}
