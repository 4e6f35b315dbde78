/*
 * Each timer keeps the moment of its last report; a report logs a duration cut to whole
 * milliseconds and restarts the measurement from that moment.
 */
#include "utils/cStepTimer.h"
#include "core/log.h"

namespace ruk
{
namespace
{
// Taken while the program's libraries are initialised, before main runs.
const cStepTimer::tClock::time_point g_launch = cStepTimer::tClock::now();
}

cStepTimer::cStepTimer(const String& task) : m_task(task), m_last(tClock::now()) {}

void cStepTimer::step(const String& name)
{
    // One clock reading serves as both the end of this step and the start of the next, so no time
    // is lost between them.
    const tClock::time_point now = tClock::now();
    log(name, now - m_last);
    m_last = now;
}

void cStepTimer::sinceLaunch(const String& name)
{
    m_last = tClock::now();
    log(name, m_last - g_launch);
}

void cStepTimer::log(const String& name, tClock::duration time)
{
    logMessage(m_task + ": " + name + " " +
               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(time).count()) + " ms");
}
}
