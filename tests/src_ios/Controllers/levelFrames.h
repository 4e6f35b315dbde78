#pragma once
#include "Level/levelFrameTime.h"
#include "utils/cTime.h"

// Passes dt seconds of play to the level as a running level would: in frames the level
// takes whole (no longer than MAX_LEVEL_FRAME_TIME), each a clock step and then the pass.
// dt is halved until it fits, so steps of binary fractions stay exact.
template <class Pass>
void playLevelFrames(ruk::cTime& clock, ruk::Float dt, Pass pass)
{
    int steps = 1;
    while (dt / steps > MAX_LEVEL_FRAME_TIME)
        steps *= 2;
    for (int i = 0; i < steps; ++i)
    {
        clock.update(dt / steps);
        pass();
    }
}
