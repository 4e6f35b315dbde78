#pragma once
// The stored text forms of typed values; fromString reads each of them back.
#include "core/rukTypes.h"

namespace ruk
{
// "1" or "0".
String toString(Bool value);
String toString(Int value);
String toString(Long value);
String toString(UInt value);
String toString(ULong value);
// Six significant digits, no trailing zeros: 1024 gives "1024", 0.25 gives "0.25".
String toString(Float value);
// "true" or "false": how the debug listings of the views show a flag.
const char* toBoolWord(Bool value);
// "x y".
String toString(const Vector2& value);
// "x y z".
String toString(const Vector3& value);
// "0x" and eight hexadecimal digits AARRGGBB, each channel rounded to the nearest byte.
String toString(const Color& value);
}
