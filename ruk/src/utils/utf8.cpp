/*
 * Settles the encoding of a text as a whole: one malformed sequence makes every byte count as
 * Latin-1. isValidUtf8 makes that choice for both validUtf8 and decodeUtf8. The fallback maps each
 * byte to the code point of the same number, so it has no failing input.
 */
#include "utils/utf8.h"

namespace ruk
{
Bool isValidUtf8(const String& text)
{
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length;
        unsigned long code;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        else if ((lead & 0xe0) == 0xc0)
            length = 2, code = lead & 0x1f;
        else if ((lead & 0xf0) == 0xe0)
            length = 3, code = lead & 0x0f;
        else if ((lead & 0xf8) == 0xf0)
            length = 4, code = lead & 0x07;
        else
            return false;
        // A sequence cut off by the end of the text is refused before its missing bytes could be
        // read.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Indexed by sequence length. The bytes C0 80 decode to 0, below the 0x80 that two bytes
        // must reach, so this overlong form is refused.
        static const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

String latin1ToUtf8(const String& text)
{
    String result;
    result.reserve(text.size() * 2);
    for (unsigned char byte : text)
    {
        if (byte < 0x80)
            result += char(byte);
        else
        {
            // The top two bits go into the lead byte and the low six into the next one: E9 becomes
            // C3 A9.
            result += char(0xc0 | (byte >> 6));
            result += char(0x80 | (byte & 0x3f));
        }
    }
    return result;
}

String validUtf8(const String& text) { return isValidUtf8(text) ? text : latin1ToUtf8(text); }

UTFString decodeUtf8(const String& text)
{
    if (isValidUtf8(text))
        return UTFString(text);
    UTFString result;
    for (unsigned char byte : text)
        result.push_back(UTFString::code_point(byte));
    return result;
}
}
