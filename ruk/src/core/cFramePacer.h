#pragma once
#include <chrono>

namespace ruk
{
// Keeps the main loop to a frame rate where nothing else does (no vertical sync from
// the driver, as under Xvfb or with vsync off): after a frame it sleeps what is left of
// the frame's share. A frame that already took its share or more (one that waited for
// the display's vsync, a slow one, one with the inactive window's sleep) is not made
// longer, and the next frame's share starts when a frame ends, so late frames are not
// made up for with short ones.
class cFramePacer
{
public:
    typedef std::chrono::steady_clock tClock;

    explicit cFramePacer(double framesPerSecond);

    // Call when a frame has been shown; returns when the next one is due.
    void frameDone();

private:
    tClock::duration m_period;
    tClock::time_point m_frameStart;
};
}
