#pragma once
#include "core/rukTypes.h"

// The longest frame the level takes into account, in seconds.
extern const ruk::Float MAX_LEVEL_FRAME_TIME;

// The time of the last frame as the level counts it: the engine clock's scaled frame
// time, at most MAX_LEVEL_FRAME_TIME, so that after a stall (a window drag, a slow disk)
// the level clock, which decides gold and silver, and the level's timers do not jump.
// Everything the level runs (its actions, traffic and hazards) steps by this one time,
// so a slow machine does not make an upgrade or a rent cycle quicker against the clock.
ruk::Float levelFrameTime();
