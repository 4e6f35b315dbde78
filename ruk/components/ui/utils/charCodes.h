#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// The characters that text layout and text input treat specially.
const UTFString::code_point TAB = 9;
const UTFString::code_point LINE_FEED = 10;
const UTFString::code_point CARRIAGE_RETURN = 13;
const UTFString::code_point SPACE = 32;
const UTFString::code_point NO_BREAK_SPACE = 160;
}
