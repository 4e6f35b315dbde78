/*
 * Parses text into a variable that already holds its default, and returns that same variable so a
 * call can be used as an expression. Single numbers are read by parseNumber into a local and
 * copied out only on success. Vectors and rectangles are first split into words and need the exact
 * word count before any component is read. The UTFString overloads for these types convert to
 * UTF-8 and call the String ones, while colours choose between one hexadecimal word and separate
 * channels.
 */
#include "utils/fromString.h"
#include <cctype>
#include <cstring>
#include <type_traits>
#include <locale>
#include <sstream>
#include <vector>

namespace ruk
{
namespace
{
const char* const BLANKS = " \t\r\n";

// A run of blanks acts as one separator and blanks at the ends are dropped, so " 1  2 " gives two
// words and a blank text gives none.
std::vector<String> splitWords(const String& text)
{
    std::vector<String> words;
    size_t start = text.find_first_not_of(BLANKS);
    while (start != String::npos)
    {
        const size_t end = text.find_first_of(BLANKS, start);
        words.push_back(text.substr(start, end == String::npos ? String::npos : end - start));
        start = end == String::npos ? end : text.find_first_not_of(BLANKS, end);
    }
    return words;
}

// Reads a number the way a classic-locale input stream does: leading blanks skipped,
// reading stops at the first character that cannot continue the number.
template <class T>
Bool parseNumber(const String& text, T& result)
{
    if (std::is_unsigned<T>::value)
    {
        // A stream would wrap a negative text around; it is no unsigned number.
        const size_t first = text.find_first_not_of(BLANKS);
        if (first != String::npos && text[first] == '-')
            return false;
    }
    // One stream per thread, made once: making a stream and its locale for every number
    // took most of the time of reading a document's attributes.
    thread_local std::istringstream stream = [] {
        std::istringstream made;
        made.imbue(std::locale::classic());
        return made;
    }();
    // The stream outlives the call, so the end-of-file or failure flag left by the previous number
    // must be cleared, or the next extraction would fail at once.
    stream.clear();
    stream.str(text);
    return bool(stream >> result);
}

template <class T>
T& readNumber(T& value, const String& text)
{
    // A failed extraction can still write to its target (zero, or the type's limit on overflow),
    // so the number is read into a local and value is assigned only on success.
    T read;
    if (parseNumber(text, read))
        value = read;
    return value;
}

// Only the beginning is compared, so "10" matches "1" and "none" matches "no". The word must
// already be in lower case on both sides.
Bool startsWithWord(const String& lower, const char* word) { return lower.compare(0, strlen(word), word) == 0; }

// Parses each word with its component's current value as the default, when the number
// of words is exactly the number of components.
template <size_t N>
Bool readComponents(Float (&components)[N], const String& text)
{
    const std::vector<String> words = splitWords(text);
    if (words.size() != N)
        return false;
    // From here the result is true even if a word is no number: "1 x 3" read over 7, 8, 9 gives 1,
    // 8, 3.
    for (size_t i = 0; i < N; ++i)
        readNumber(components[i], words[i]);
    return true;
}

Bool isHexWord(const String& digits)
{
    // Eight digits fill the 32 bits of an ARGB value. Together with the digit check below, these
    // limits keep std::stoul from throwing on an empty, overlong or non-hexadecimal word.
    if (digits.empty() || digits.size() > 8)
        return false;
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
}

String lowerCase(String text)
{
    Ogre::StringUtil::toLowerCase(text);
    return text;
}

ULong& fromString(ULong& value, const String& text) { return readNumber(value, text); }
Float& fromString(Float& value, const String& text) { return readNumber(value, text); }
Int& fromString(Int& value, const String& text) { return readNumber(value, text); }
UInt& fromString(UInt& value, const String& text) { return readNumber(value, text); }
Long& fromString(Long& value, const String& text) { return readNumber(value, text); }

Bool& fromString(Bool& value, const String& text)
{
    const String lower = lowerCase(text);
    for (const char* word : {"true", "yes", "1", "on"})
        if (startsWithWord(lower, word))
            return value = true;
    for (const char* word : {"false", "no", "0", "off"})
        if (startsWithWord(lower, word))
            return value = false;
    return value;
}

UInt16& fromString(UInt16& value, const String& text)
{
    // The number is read at UInt width and cut to its low sixteen bits, so 65537 becomes 1. An
    // unreadable text leaves wide at the old value, which then passes through the mask unchanged.
    UInt wide = value;
    value = UInt16(readNumber(wide, text) & 0xffff);
    return value;
}

// Read at Float precision and widened.
double& fromString(double& value, const String& text)
{
    Float read;
    if (parseNumber(text, read))
        value = read;
    return value;
}

Vector3& fromString(Vector3& value, const String& text)
{
    Float c[3] = {value.x, value.y, value.z};
    if (readComponents(c, text))
        value = Vector3(c[0], c[1], c[2]);
    return value;
}

cRect& fromString(cRect& value, const String& text)
{
    // The text gives a width and height, so the default is brought into that form too; otherwise
    // an unreadable third or fourth word could not fall back to the current size.
    const Vector2 size = value.getSize();
    Float c[4] = {value.left, value.top, size.x, size.y};
    if (readComponents(c, text))
        value = cRect(c[0], c[1], c[2], c[3]);
    return value;
}

Ogre::Degree& fromString(Ogre::Degree& value, const String& text)
{
    Float read;
    if (parseNumber(text, read))
        value = Ogre::Degree(read);
    return value;
}

Vector2& fromString(Vector2& value, const String& text)
{
    Float c[2] = {value.x, value.y};
    if (readComponents(c, text))
        value = Vector2(c[0], c[1]);
    return value;
}

Vector2& fromString(Vector2& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
Vector3& fromString(Vector3& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
cRect& fromString(cRect& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
ULong& fromString(ULong& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
Float& fromString(Float& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
Bool& fromString(Bool& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
Int& fromString(Int& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
UInt& fromString(UInt& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
Long& fromString(Long& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
UInt16& fromString(UInt16& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
Ogre::Degree& fromString(Ogre::Degree& value, const UTFString& text) { return fromString(value, text.asUTF8()); }
double& fromString(double& value, const UTFString& text) { return fromString(value, text.asUTF8()); }

String& fromString(String& value, const UTFString& text) { return value = text.asUTF8(); }
UTFString& fromString(UTFString& value, const UTFString& text) { return value = text; }

Color& fromString(Color& value, const UTFString& text)
{
    const String utf8 = text.asUTF8();
    // A single word of five characters or fewer is not taken as hexadecimal; it also matches
    // neither word count further down, so it leaves the colour unchanged.
    if (utf8.find_first_of(BLANKS) == String::npos && text.size() > 5)
    {
        String digits = utf8;
        // The prefix goes before the digits are counted: "0xFF8000" has six and becomes opaque,
        // while "0x80FF8000" has eight and keeps 0x80 as its alpha.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            digits = digits.substr(2);
        // A word that is not wholly hexadecimal keeps the colour.
        if (!isHexWord(digits))
            return value;
        Color read;
        read.setAsARGB(Ogre::ARGB(std::stoul(digits, nullptr, 16)));
        // Without an alpha byte the colour is opaque.
        if (digits.size() <= 6)
            read.a = 1;
        return value = read;
    }
    const std::vector<String> words = splitWords(utf8);
    if (words.size() == 3)
    {
        // Three words set alpha to 1 whatever the default held, whereas four words with an
        // unreadable last one keep the default's alpha.
        Float c[3] = {value.r, value.g, value.b};
        readComponents(c, utf8);
        value = Color(c[0], c[1], c[2], 1);
    }
    else if (words.size() == 4)
    {
        Float c[4] = {value.r, value.g, value.b, value.a};
        readComponents(c, utf8);
        value = Color(c[0], c[1], c[2], c[3]);
    }
    return value;
}
}
