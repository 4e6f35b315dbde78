/*
 * Checks how values are read from text into a variable that already holds a default. Text that
 * can't be read leaves the variable as it was, and vectors, rectangles and colour lists apply this
 * to each word once the number of words fits. Most types are read from both String and UTFString,
 * through tables of cases or directly. The last test reads several texts in a row, since no read
 * may depend on the one before it.
 */
#include "utils/fromString.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace ruk;

namespace
{
struct sBoolCase
{
    const char* text;
    Bool start;
    Bool expected;
};

class BoolText : public ::testing::TestWithParam<sBoolCase>
{
};

TEST_P(BoolText, ReadsOrKeepsTheDefault)
{
    Bool value = GetParam().start;
    fromString(value, String(GetParam().text));
    EXPECT_EQ(value, GetParam().expected) << GetParam().text;
    // The second read needs its own variable with the default, because the first may have changed
    // the other one. It also checks the returned value.
    Bool fromUtf = GetParam().start;
    EXPECT_EQ(fromString(fromUtf, UTFString(String(GetParam().text))), GetParam().expected);
}

// "maybe" runs with both defaults, so a reader that gave a fixed answer for unknown words would
// fail one of the two. A leading space already makes " yes" unknown, unlike in numbers, where
// spaces are skipped.
INSTANTIATE_TEST_SUITE_P(Cases, BoolText,
                         ::testing::Values(sBoolCase{"yes", false, true}, sBoolCase{"On", false, true},
                                           sBoolCase{"1st", false, true}, sBoolCase{"TRUE", false, true},
                                           sBoolCase{"No", true, false}, sBoolCase{"0.5", true, false},
                                           sBoolCase{"off", true, false}, sBoolCase{"false", true, false},
                                           sBoolCase{"maybe", true, true}, sBoolCase{"maybe", false, false},
                                           sBoolCase{"", true, true}, sBoolCase{" yes", false, false}));

struct sNumberCase
{
    const char* text;
    double expected;
};

class FloatText : public ::testing::TestWithParam<sNumberCase>
{
};

TEST_P(FloatText, ReadsOrKeepsTheDefault)
{
    // No readable text in the table means 7.5, so this value in a result shows that the default
    // was kept.
    Float value = 7.5f;
    fromString(value, String(GetParam().text));
    EXPECT_FLOAT_EQ(value, Float(GetParam().expected)) << GetParam().text;
}

// A number ends at the first character that doesn't fit: "12px" gives 12 and "1,5" gives 1. "1e99"
// is too large for a Float and keeps 7.5 instead of becoming infinite.
INSTANTIATE_TEST_SUITE_P(Cases, FloatText,
                         ::testing::Values(sNumberCase{"12px", 12}, sNumberCase{"  -0.25", -0.25},
                                           sNumberCase{"1e2", 100}, sNumberCase{"", 7.5}, sNumberCase{"abc", 7.5},
                                           sNumberCase{"1,5", 1}, sNumberCase{"1e99", 7.5}));

TEST(IntegerText, SignedUnsignedAndSmallTypes)
{
    // Each variable is carried from one read to the next, so the value to keep on a failure is the
    // one read last, not the starting value.
    Int i = 3;
    EXPECT_EQ(fromString(i, String("-42")), -42);
    EXPECT_EQ(fromString(i, String("x")), -42);
    EXPECT_EQ(fromString(i, String("99999999999")), -42) << "out of range keeps the value";
    UInt u = 5;
    EXPECT_EQ(fromString(u, String("17")), 17u);
    EXPECT_EQ(fromString(u, String("-1")), 17u) << "a negative text is no unsigned number";
    Long l = 0;
    // This number doesn't fit into 32 bits, so a detour through a shorter type would show.
    EXPECT_EQ(fromString(l, String("-5000000000")), -5000000000L);
    ULong ul = 1;
    EXPECT_EQ(fromString(ul, UTFString(String("8000000000"))), 8000000000UL);
    UInt16 small = 9;
    // 65537 is 65536 + 1, so 1 remains. The small type wraps where Int keeps its value.
    EXPECT_EQ(fromString(small, String("65537")), 1) << "the low 16 bits";
    EXPECT_EQ(fromString(small, String("")), 1);
}

TEST(DoubleText, ReadAtFloatPrecisionAndKeptOnFailure)
{
    // The default has more digits than a Float can hold, so a failed read that wrote it back
    // through a Float would change it.
    double value = 0.123456789012;
    fromString(value, String("oops"));
    EXPECT_EQ(value, 0.123456789012);
    fromString(value, String("0.1"));
    // double(0.1f) is not the double 0.1, so the exact comparison fails if the text is read at
    // double precision.
    EXPECT_EQ(value, double(0.1f));
}

TEST(DegreeText, StoredAsWritten)
{
    Ogre::Degree angle(10);
    fromString(angle, String("45"));
    // The number is taken as degrees; read as radians it would give about 2578.
    EXPECT_FLOAT_EQ(angle.valueDegrees(), 45);
    fromString(angle, UTFString(String("x")));
    EXPECT_FLOAT_EQ(angle.valueDegrees(), 45);
}

struct sVectorCase
{
    const char* text;
    Vector2 expected;
};

class Vector2Text : public ::testing::TestWithParam<sVectorCase>
{
};

TEST_P(Vector2Text, ReadsOrKeepsComponents)
{
    Vector2 value(5, 6);
    fromString(value, String(GetParam().text));
    EXPECT_EQ(value, GetParam().expected) << GetParam().text;
}

// The number of words is checked first: "12" and "1 2 3" leave both parts alone. With two words
// each part stands for itself, so "a 3" keeps x at 5 and sets y to 3.
INSTANTIATE_TEST_SUITE_P(Cases, Vector2Text,
                         ::testing::Values(sVectorCase{"12 34", Vector2(12, 34)},
                                           sVectorCase{" 12 \t\n 34 ", Vector2(12, 34)},
                                           sVectorCase{"12", Vector2(5, 6)}, sVectorCase{"1 2 3", Vector2(5, 6)},
                                           sVectorCase{"a 3", Vector2(5, 3)}, sVectorCase{"", Vector2(5, 6)}));

TEST(Vector3Text, ThreeWordsOnly)
{
    Vector3 value(1, 2, 3);
    EXPECT_EQ(fromString(value, String("4 5 6")), Vector3(4, 5, 6));
    EXPECT_EQ(fromString(value, String("7 8")), Vector3(4, 5, 6));
    // The 5 in the middle is left from "4 5 6", the last text that was read in full.
    EXPECT_EQ(fromString(value, UTFString(String("7 x 9"))), Vector3(7, 5, 9));
}

TEST(RectText, XYWidthHeight)
{
    cRect rect(1, 2, 3, 4);
    fromString(rect, String("10 20 30 40"));
    EXPECT_EQ(rect, cRect(10, 20, 30, 40));
    // The last two words are a size, so the edges are 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(rect.right, 40);
    EXPECT_EQ(rect.bottom, 60);
    fromString(rect, String("1 2 3"));
    EXPECT_EQ(rect, cRect(10, 20, 30, 40));
    fromString(rect, UTFString(String("5 x 7 y")));
    // The parts kept are y and the height: y stays 20 and the height 40, while x becomes 5 and the
    // width 7, which puts the right edge at 12.
    EXPECT_EQ(rect, cRect(5, 20, 7, 40)) << "a word that is no number keeps its part";
}

TEST(StringText, TakesTheUtf8Form)
{
    String value = "old";
    UTFString text;
    text.push_back(UTFString::code_point(0x00e9));
    text.push_back('x');
    // The one code point U+00E9 takes two bytes in UTF-8, C3 A9.
    EXPECT_EQ(fromString(value, text), "\xc3\xa9x");
    // An empty text is a valid string and replaces the old value, where a number would keep its
    // default.
    EXPECT_EQ(fromString(value, UTFString()), "");
}

struct sColorCase
{
    const char* name;
    const char* text;
    Color expected;
};

class ColorText : public ::testing::TestWithParam<sColorCase>
{
};

// The four channels differ, so a swapped channel or one written before a failure shows up in the
// comparison.
const Color START(0.1f, 0.2f, 0.3f, 0.4f);

TEST_P(ColorText, ReadsEachSyntaxOrKeepsTheDefault)
{
    Color value = START;
    fromString(value, UTFString(String(GetParam().text)));
    const Color& expected = GetParam().expected;
    EXPECT_NEAR(value.r, expected.r, 1e-6);
    EXPECT_NEAR(value.g, expected.g, 1e-6);
    EXPECT_NEAR(value.b, expected.b, 1e-6);
    EXPECT_NEAR(value.a, expected.a, 1e-6);
}

// Eight digits are alpha, red, green and blue: "80FF0000" has alpha 0x80 = 128 of 255 and full
// red. Six digits carry no alpha and give an opaque colour, with or without the prefix. In a list
// an unreadable word keeps its channel, so "1 x 0" has the default's green 0.2, but its alpha is 1
// and not the default's 0.4, as three words mean opaque.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorText,
    ::testing::Values(sColorCase{"SixDigitsOpaque", "FFFFFF", Color(1, 1, 1, 1)},
                      sColorCase{"EightDigitsOwnAlpha", "80FF0000", Color(1, 0, 0, 128 / 255.0f)},
                      sColorCase{"PrefixedEightDigits", "0x80FF0000", Color(1, 0, 0, 128 / 255.0f)},
                      sColorCase{"PrefixedSixDigitsOpaque", "0x00ff00", Color(0, 1, 0, 1)},
                      sColorCase{"LowerCase", "ff0000ff", Color(0, 0, 1, 1)},
                      sColorCase{"RGB", "1 0 0", Color(1, 0, 0, 1)},
                      sColorCase{"RGBA", "1 0 0 0.5", Color(1, 0, 0, 0.5f)},
                      sColorCase{"TwoNumbers", "1 0", START}, sColorCase{"FiveCharacters", "ABCDE", START},
                      sColorCase{"HexBranchNotHex", "yellow", START}, sColorCase{"TrailingGarbage", "FFFFFFzz", START},
                      sColorCase{"TooManyDigits", "0x1FFFFFFFF", START}, sColorCase{"Empty", "", START},
                      sColorCase{"WordInList", "1 x 0", Color(1, 0.2f, 0, 1)}),
    [](const ::testing::TestParamInfo<sColorCase>& info) { return std::string(info.param.name); });
}

// Each text is read from its start, whatever the text read before it left behind: a failed
// read, a read that ended at the text's end, a longer text.
TEST(NumberText, EachTextIsReadAfresh)
{
    Int i = 3;
    fromString(i, String("x"));
    EXPECT_EQ(fromString(i, String("42")), 42) << "after a failed read";
    EXPECT_EQ(fromString(i, String("7")), 7) << "after a read that ended at the text's end";
    Float f = 0;
    // If the tail of this text stayed in a shared buffer, the next read could see "23456.5"
    // instead of "2".
    fromString(f, String("123456.5 and a long tail of words after the number"));
    EXPECT_FLOAT_EQ(fromString(f, String("2")), 2) << "after a longer text";
    fromString(f, String("12px"));
    EXPECT_FLOAT_EQ(fromString(f, String("  -3")), -3) << "after a read that stopped inside the text";
    EXPECT_FLOAT_EQ(fromString(f, String("")), -3) << "an empty text after a number";
}
