/*
 * Caps the clock's frame time: 0.5 seconds counts as 0.1, no clock as 0.
 */
#include "Level/levelFrameTime.h"
#include "utils/iTime.h"
#include <algorithm>

const ruk::Float MAX_LEVEL_FRAME_TIME = 0.1f;

ruk::Float levelFrameTime()
{
    ruk::iTime* time = ruk::iTime::getSingletonPtr();
    return time ? std::min(time->getLastFrameTime(), MAX_LEVEL_FRAME_TIME) : 0.0f;
}
