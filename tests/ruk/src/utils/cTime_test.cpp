/*
 * Checks the game clock, which scales frame times by a speed and adds them up, and its conversions
 * between dates and time stamps. Scaled and real frame times are kept apart, and a refused speed
 * changes nothing.
 */
#include "utils/cTime.h"
#include <gtest/gtest.h>

namespace
{
TEST(Time, ScalesFramesAndAddsThemUp)
{
    struct sCase
    {
        float speed;
        std::vector<float> frames;
        float last;
        float total;
    };
    // At speed 2 a frame of 0.02 s counts as 0.04 s. At speed 0 the game time stands still, while
    // the real frame time still gives the last frame, 0.25 s.
    const sCase cases[] = {
        {1, {0.02f, 0.03f}, 0.03f, 0.05f},
        {2, {0.02f}, 0.04f, 0.04f},
        {0, {0.5f, 0.25f}, 0, 0},
    };
    for (const sCase& c : cases)
    {
        ruk::cTime time;
        time.setTimeSpeed(c.speed);
        for (float frame : c.frames)
            time.update(frame);
        EXPECT_FLOAT_EQ(time.getLastFrameTime(), c.last) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(time.getTotalTime(), c.total) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(time.getRealFrameTime(), c.frames.back()) << "speed " << c.speed;
    }
}

TEST(Time, ANegativeSpeedThrowsAndKeepsThePreviousSpeed)
{
    ruk::cTime time;
    time.setTimeSpeed(1.5f);
    EXPECT_THROW(time.setTimeSpeed(-1), Ogre::InvalidParametersException);
    EXPECT_FLOAT_EQ(time.getTimeSpeed(), 1.5f);
}

TEST(Time, NormalizesTheThirtySecondOfJanuary)
{
    ruk::cTime time;
    ruk::sDate date;
    date.year = 2014;
    // Months count from 0, so this is January, and its day 32 becomes day 1 of month 1.
    date.month = 0;
    date.day = 32;
    date.hours = 12;
    time.normalizeDate(date);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.weekDay, 6); // 1 February 2014 was a Saturday
    // Days of the year count from 0 as well: the 31 days of January come before this one.
    EXPECT_EQ(date.yearDay, 31);
    EXPECT_EQ(time.dateFromTime(date.time).day, 1);
}

TEST(Time, DateAndTimeStampRoundTrip)
{
    ruk::cTime time;
    const int64_t stamp = 1400000000;
    const ruk::sDate date = time.dateFromTime(stamp);
    // The date's fields are not checked, just that they lead back to the same stamp.
    EXPECT_EQ(time.timeFromDate(date), stamp);
    EXPECT_GT(time.difftime(stamp + 10, stamp), 0);
}
}
