/*
 * Escapes and checks text for XML byte by byte, letting the bytes of multi-byte UTF-8 characters
 * through unchanged.
 */
#include "utils/xmlText.h"
#include <cctype>
#include <cstdio>

namespace ruk
{
String escapeXml(const String& text)
{
    String result;
    result.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        default:
            // Where char is signed, bytes from 0x80 up would be negative without the cast and
            // would wrongly turn into references.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                // The longest reference, "&#x1F;", takes seven characters with its terminator.
                char reference[8];
                std::snprintf(reference, sizeof(reference), "&#x%X;", unsigned(static_cast<unsigned char>(c)));
                result += reference;
            }
            else
                result += c;
        }
    }
    return result;
}

Bool isXmlName(const String& name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const Bool letter = std::isalpha(c) || c == '_' || c == ':' || c >= 0x80;
        const Bool inner = std::isdigit(c) || c == '-' || c == '.';
        // A digit, hyphen or full stop may follow but not lead: "a-1" passes and "1a" does not.
        if (!letter && !(i > 0 && inner))
            return false;
    }
    return true;
}
}
