#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A text decoded from UTF-8. A text that is not valid UTF-8 (a file saved in a legacy
// encoding) is taken byte by byte as Latin-1, so no input makes the decoding fail.
UTFString decodeUtf8(const String& text);
// Whether the text is well-formed UTF-8 (shortest forms, no surrogates, up to U+10FFFF).
Bool isValidUtf8(const String& text);
// The UTF-8 form of a text read byte by byte as Latin-1.
String latin1ToUtf8(const String& text);
// The text as valid UTF-8: itself when it is, otherwise read as Latin-1; the same bytes as
// decodeUtf8(text).asUTF8(), without the round trip through UTF-16.
String validUtf8(const String& text);
}
