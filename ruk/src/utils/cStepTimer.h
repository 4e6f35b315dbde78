#pragma once
#include "core/rukTypes.h"
#include <chrono>

namespace ruk
{
// Logs how long each step of a longer task takes, to see where the time goes:
// "<task>: <step> <n> ms".
class cStepTimer
{
public:
    typedef std::chrono::steady_clock tClock;

    explicit cStepTimer(const String& task);

    // Logs the time since the previous step (or since construction).
    void step(const String& name);
    // Logs the time since the program was loaded.
    void sinceLaunch(const String& name);

private:
    void log(const String& name, tClock::duration time);

    String m_task;
    tClock::time_point m_last;
};
}
