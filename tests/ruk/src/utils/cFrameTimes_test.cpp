/*
 * Records known frame times in seconds and checks the percentiles, the summary text and the count
 * that come from them. The empty, the cleared and the overfull record are covered too.
 */
#include "utils/cFrameTimes.h"
#include <gtest/gtest.h>

using ruk::cFrameTimes;
using ruk::Float;

TEST(cFrameTimes, PercentilesAreTheTimesThatShareOfFramesStaysWithin)
{
    cFrameTimes times;
    // Recorded out of order: 1 ms to 100 ms.
    for (int ms = 100; ms >= 1; --ms)
        times.record(Float(ms) / 1000);
    const struct
    {
        // With 100 frames, a share of 0.001 is a tenth of a frame and still gives the shortest
        // time, 1 ms, as a share of 0 does.
        Float share;
        Float ms;
    } cases[] = {{0.5f, 50}, {0.9f, 90}, {0.99f, 99}, {1, 100}, {0, 1}, {0.001f, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(times.percentile(c.share) * 1000, c.ms) << "share " << c.share;
}

TEST(cFrameTimes, SummaryGivesPercentilesAndFrameRate)
{
    cFrameTimes times;
    EXPECT_EQ(times.summary(), "0 frames, median 0.0 ms, 90% 0.0 ms, 99% 0.0 ms, longest 0.0 ms, 0.0 fps");
    for (int i = 0; i < 59; ++i)
        times.record(1.0f / 60);
    times.record(0.1f);
    // The frames last 59/60 + 0.1 = 1.083 s together, so 60 frames give 55.4 fps. 99% of 60 is
    // 59.4 frames, which takes in the slow one.
    EXPECT_EQ(times.summary(), "60 frames, median 16.7 ms, 90% 16.7 ms, 99% 100.0 ms, longest 100.0 ms, 55.4 fps");
    times.clear();
    EXPECT_EQ(times.count(), 0u);
    EXPECT_FLOAT_EQ(times.percentile(1), 0);
}

TEST(cFrameTimes, KeepsTheLatestFramesWhenFull)
{
    cFrameTimes times;
    for (int i = 0; i < 10; ++i)
        times.record(1);
    for (size_t i = 0; i < cFrameTimes::CAPACITY; ++i)
        times.record(0.01f);
    EXPECT_EQ(times.count(), cFrameTimes::CAPACITY);
    // The longest time is 0.01 s, so none of the ten 1 s frames recorded first is left.
    EXPECT_FLOAT_EQ(times.percentile(1), 0.01f);
}
