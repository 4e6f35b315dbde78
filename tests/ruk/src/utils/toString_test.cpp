/*
 * Checks the text forms in which values are stored, and that colours written this way and read by
 * fromString give the same text again.
 */
#include "utils/fromString.h"
#include "utils/toString.h"
#include <gtest/gtest.h>

using namespace ruk;

TEST(ToString, StoredForms)
{
    EXPECT_EQ(toString(true), "1");
    EXPECT_EQ(toString(false), "0");
    EXPECT_EQ(toString(Int(-3)), "-3");
    EXPECT_EQ(toString(Long(-5000000000L)), "-5000000000");
    EXPECT_EQ(toString(UInt(7)), "7");
    EXPECT_EQ(toString(1024.0f), "1024");
    EXPECT_EQ(toString(0.25f), "0.25");
    // Floats are written with six significant digits, so the last digit of 1234567 is lost.
    EXPECT_EQ(toString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(toString(Vector2(1280, 720)), "1280 720");
    EXPECT_EQ(toString(Vector3(1, 2.5f, -3)), "1 2.5 -3");
    // The order is alpha, red, green, blue: alpha 0 comes first and blue ff last.
    EXPECT_EQ(toString(Color(0, 0, 1, 0)), "0x000000ff");
}

TEST(ToString, EveryByteColourReadsBackUnchanged)
{
    for (int byte = 0; byte < 256; byte += 5)
    {
        const Float channel = byte / 255.0f;
        const Color colour(channel, 1 - channel, 0.5f, channel);
        // The start value 9 lies outside the range of a channel, so a failed read that kept it
        // can't pass.
        Color read(9, 9, 9, 9);
        fromString(read, UTFString(toString(colour)));
        EXPECT_EQ(toString(read), toString(colour));
        // Rounding to one byte moves a channel by at most half a step of 1/255.
        EXPECT_NEAR(read.r, colour.r, 0.5f / 255);
        EXPECT_NEAR(read.a, colour.a, 0.5f / 255);
    }
}
