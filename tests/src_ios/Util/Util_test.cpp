/*
 * Tests the save record functions, the two rounding functions and the number texts. The record
 * cases write through a memory stream, compare the raw bytes and read them back, so they pin the
 * stored format as well as the round trip. The other cases are tables of inputs and expected
 * results, with the input printed on failure.
 */
#include "Util/Util.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

using namespace ruk;

namespace
{
typedef std::vector<unsigned char> tBytes;

// Runs the writer on a memory stream and returns the bytes it wrote.
template <class Write>
tBytes written(Write write)
{
    Ogre::MemoryDataStream stream(256, true, false);
    write(stream);
    const unsigned char* start = stream.getPtr();
    // The write position marks the end of the data, so the unused rest of the 256 bytes is left
    // out. Copied here because the stream frees its buffer on destruction.
    return tBytes(start, start + stream.tell());
}

// The stream reads the vector's own memory without copying or freeing it, so the vector must
// outlive the stream.
Ogre::MemoryDataStream readable(tBytes& bytes) { return Ogre::MemoryDataStream(bytes.data(), bytes.size(), false, true); }

TEST(SaveRecords, IntegersAreLittleEndianAndBoolsOneByte)
{
    tBytes bytes = written([](Ogre::DataStream& s) {
        saveInt(s, 0x01020304);
        saveInt(s, -2);
        saveBool(s, true);
    });
    // -2 is 0xfffffffe, stored low byte first as fe ff ff ff. Two integers and a bool make nine
    // bytes.
    EXPECT_EQ(bytes, (tBytes{4, 3, 2, 1, 0xfe, 0xff, 0xff, 0xff, 1}));
    Ogre::MemoryDataStream in = readable(bytes);
    EXPECT_EQ(loadInt(in), 0x01020304);
    EXPECT_EQ(loadInt(in), -2);
    EXPECT_TRUE(loadBool(in));
    EXPECT_EQ(loadInt(in, 7), 7) << "a stream at its end keeps the value";
}

TEST(SaveRecords, StringsStoreTheirByteCount)
{
    EXPECT_EQ(written([](Ogre::DataStream& s) { saveString(s, ""); }), (tBytes{0, 0, 0, 0}));

    const String text = "Caf\xC3\xA9";  // four characters, five bytes
    tBytes bytes = written([&](Ogre::DataStream& s) { saveString(s, text); });
    // Four bytes of length and five of UTF-8 text.
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 5);
    Ogre::MemoryDataStream in = readable(bytes);
    EXPECT_EQ(loadString(in), text);

    tBytes empty{0, 0, 0, 0};
    Ogre::MemoryDataStream empty_in = readable(empty);
    EXPECT_EQ(loadString(empty_in), "");
}

TEST(SaveRecords, DamagedStringLengthsFailInsteadOfAllocating)
{
    // A length of -1, one of 2147483647 with a single byte behind it, and one of 3 with a single
    // byte behind it.
    for (tBytes bytes : {tBytes{0xff, 0xff, 0xff, 0xff}, tBytes{0xff, 0xff, 0xff, 0x7f, 'a'}, tBytes{3, 0, 0, 0, 'a'}})
    {
        Ogre::MemoryDataStream in = readable(bytes);
        try
        {
            loadString(in);
            ADD_FAILURE() << "a damaged record was read";
        }
        catch (const String& trace)
        {
            EXPECT_NE(trace.find("Damaged string record"), String::npos) << trace;
            EXPECT_NE(trace.find("ruk::UTFString loadString( DataStream& loader )"), String::npos) << trace;
        }
    }
}

TEST(RoundPrice, RoundsToMultiplesOfFiveWithHalvesAwayFromZero)
{
    // 43.333332 / 5 is about 8.67, which rounds to 9 and gives 45. -7.5 / 5 is -1.5, which rounds
    // away from zero to -2 and gives -10.
    const struct
    {
        Float price;
        Int expected;
    } cases[] = {{0.9f, 0}, {2.4f, 0}, {2.5f, 5}, {7.5f, 10}, {-7.5f, -10}, {12.5f, 15}, {-12.5f, -15},
                 {43.333332f, 45}, {-0.9f, 0}, {0, 0}, {102.4f, 100}, {1000, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(roundPrice(c.price), c.expected) << c.price;
}

TEST(RoundPrice, NonFiniteAndHugePricesStayDefined)
{
    EXPECT_EQ(roundPrice(std::numeric_limits<Float>::quiet_NaN()), 0);
    EXPECT_EQ(roundPrice(std::numeric_limits<Float>::infinity()), 0);
    // The exact limit is left open: it must lie above two billion, be a multiple of five and have
    // an equal negative counterpart. The largest Int, 2147483647, would fail the second condition.
    Int huge = roundPrice(1e30f);
    EXPECT_GT(huge, 2000000000);
    EXPECT_EQ(huge % 5, 0);
    EXPECT_EQ(roundPrice(-1e30f), -huge);
}

// The level rules' rounding: halves up, toward zero below one half, the Int range kept.
TEST(RoundHalfUp, HalvesUpAndStaysInRange)
{
    // The results match adding 0.5 and cutting off the fraction: -0.7 becomes -0.2 and then 0,
    // -2.7 becomes -2.2 and then -2. NaN gives the lowest Int here, whereas roundPrice turns it
    // into 0.
    const struct
    {
        Float value;
        Int expected;
    } cases[] = {{2.5f, 3}, {2.49f, 2}, {0, 0}, {-0.7f, 0}, {-1.5f, -1}, {-2.7f, -2}, {1e30f, 2147483647},
                 {-1e30f, -2147483647 - 1}, {std::numeric_limits<Float>::quiet_NaN(), -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfUp(c.value), c.expected) << c.value;
}

TEST(NumberTexts, ClockTexts)
{
    // 3725 is 1 * 3600 + 2 * 60 + 5. Without hours the 1 is dropped rather than added to the
    // minutes, and a zero hour is left out even when hours are asked for.
    const struct
    {
        Int seconds;
        Bool show_hours;
        const char* expected;
    } cases[] = {{0, true, "00:00"},     {59, false, "00:59"},     {3725, true, "01:02:05"},
                 {3725, false, "02:05"}, {3599, true, "59:59"},    {36000, true, "10:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(convertTimeToStr(c.seconds, c.show_hours).asUTF8(), c.expected) << c.seconds;
}

TEST(NumberTexts, GoalNumbers)
{
    // Below 100000 a decimal appears once the hundreds digit is not zero, so 1099 is 1k and 1100
    // is 1.1k. The flag decides whether that decimal is cut or rounded: 99999 gives 99.9k or
    // 100.0k. From 100000 on only whole thousands or millions are shown, cut off.
    const struct
    {
        Int param;
        Bool use_floor;
        const char* expected;
    } cases[] = {{-5, false, "-5"},        {999, false, "999"},         {1000, false, "1k"},
                 {1050, false, "1k"},      {1099, false, "1k"},         {1100, false, "1.1k"},
                 {1960, false, "2.0k"},    {99999, false, "100.0k"},    {1234, true, "1.2k"},
                 {1299, true, "1.2k"},     {99999, true, "99.9k"},      {100000, false, "100k"},
                 {999999, true, "999k"},   {1000000, false, "1m"},      {999999999, false, "999m"},
                 {1000000000, false, "---"}};
    for (const auto& c : cases)
        EXPECT_EQ(convertGoalParam(c.param, c.use_floor).asUTF8(), c.expected) << c.param;
    EXPECT_EQ(toUTFString(-42).asUTF8(), "-42");
}
}
