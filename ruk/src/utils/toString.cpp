/*
 * Formats typed values as text that does not vary with the global locale; vectors are joined from
 * formatted floats, and colours become packed hexadecimal bytes.
 */
#include "utils/toString.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace ruk
{
namespace
{
// Clamping comes first so that a channel never needs more than two hexadecimal digits: 1.5 gives
// 255, and 0.5 gives 127.5, rounded to 128.
unsigned toByte(Float channel) { return unsigned(std::lround(std::min(1.0f, std::max(0.0f, channel)) * 255.0f)); }
}

String toString(Bool value) { return value ? "1" : "0"; }
const char* toBoolWord(Bool value) { return value ? "true" : "false"; }
String toString(Int value) { return std::to_string(value); }
String toString(Long value) { return std::to_string(value); }
String toString(UInt value) { return std::to_string(value); }
String toString(ULong value) { return std::to_string(value); }

String toString(Float value)
{
    std::ostringstream stream;
    // Under a global locale with a decimal comma, 0.25 would otherwise come out as "0,25".
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

String toString(const Vector2& value) { return toString(value.x) + " " + toString(value.y); }

String toString(const Vector3& value)
{
    return toString(value.x) + " " + toString(value.y) + " " + toString(value.z);
}

String toString(const Color& value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%02x%02x%02x%02x", toByte(value.a), toByte(value.r), toByte(value.g),
                  toByte(value.b));
    return text;
}
}
