#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Whether a character may be typed into a profile name. Backspace always passes (it
// edits); blanks, punctuation and symbols do not, nor control characters: a name is
// stored in XML files and shown in the game.
Bool isProfileNameChar(UInt ch);
}
