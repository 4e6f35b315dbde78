#include "utils/utf8.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
// Valid UTF-8 stays as it is, anything else is read as Latin-1: the bytes that a text
// decoded for the game and written again as UTF-8 would have.
TEST(Utf8, ValidUtf8GivesTheBytesOfTheDecodedText)
{
    const String texts[] = {"",
                            "Ann",
                            String("a\0b", 3),
                            "M\xc3\xbcller",           // two-byte form
                            "\xe2\x82\xac 5",          // three-byte form
                            "\xf0\x9f\x8f\xa0 home",   // four-byte form, beyond UTF-16's plane
                            "M\xfcller",               // Latin-1
                            "\xc3",                    // cut short
                            "\xc0\xaf",                // overlong form
                            "\xed\xa0\x80",            // surrogate
                            "\xf4\x90\x80\x80",        // above U+10FFFF
                            "ok \xff\xfe then \xc3\xa9"}; // valid after invalid
    for (const String& text : texts)
        EXPECT_EQ(validUtf8(text), decodeUtf8(text).asUTF8()) << text;
    EXPECT_EQ(validUtf8("M\xfcller"), "M\xc3\xbcller");
}
}
