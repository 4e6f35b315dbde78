/*
 * Turns a frame rate, which must be above zero, into a period (50 gives 20 ms) and sleeps until it
 * is over.
 */
#include "core/cFramePacer.h"
#include <thread>

namespace ruk
{
cFramePacer::cFramePacer(double framesPerSecond)
    : m_period(std::chrono::duration_cast<tClock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      m_frameStart(tClock::now())
{
}

void cFramePacer::frameDone()
{
    const tClock::time_point due = m_frameStart + m_period;
    if (tClock::now() < due)
        std::this_thread::sleep_until(due);
    m_frameStart = tClock::now();
}
}
