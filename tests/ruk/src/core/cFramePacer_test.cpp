#include "core/cFramePacer.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
using namespace ruk;
using std::chrono::milliseconds;

milliseconds timeOf(cFramePacer& pacer)
{
    const auto start = cFramePacer::tClock::now();
    pacer.frameDone();
    return std::chrono::duration_cast<milliseconds>(cFramePacer::tClock::now() - start);
}

TEST(FramePacer, QuickFrameSleepsTheRestOfItsShare)
{
    const auto start = cFramePacer::tClock::now();
    cFramePacer pacer(20);
    std::this_thread::sleep_for(milliseconds(10));
    pacer.frameDone();
    // However long the work's own sleep really took, the frame lasts its whole share.
    EXPECT_GE(std::chrono::duration_cast<milliseconds>(cFramePacer::tClock::now() - start).count(), 49);
    // The next share starts when the frame ends.
    EXPECT_GE(timeOf(pacer).count(), 49);
}

TEST(FramePacer, LateFrameIsNotMadeLongerNorMadeUpFor)
{
    cFramePacer pacer(20);
    std::this_thread::sleep_for(milliseconds(70));
    EXPECT_LT(timeOf(pacer).count(), 30);
    // A full share follows, not a short one.
    EXPECT_GE(timeOf(pacer).count(), 49);
}
}
