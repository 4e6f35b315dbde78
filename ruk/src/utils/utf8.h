#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A text decoded from UTF-8. A text that is not valid UTF-8 (a file saved in a legacy
// encoding) is taken byte by byte as Latin-1, so no input makes the decoding fail.
UTFString decodeUtf8(const String& text);
}
