#pragma once
// For the window tests that count allocations (they link allocationCount.cpp).
#include "core/cApplication.h"
#include "render/cSpriteManager.h"
#include "support/allocationCount.h"
#include <gtest/gtest.h>
#include <functional>

// Runs the frames, each after the step and of the length the clock measures, as the
// game's loop runs them, and answers the heap allocations this thread made within them;
// each frame must draw.
inline size_t frameAllocations(int frames, const std::function<void()>& step = {})
{
    const ruk::cSpriteManager* sprites = ruk::cSpriteManager::getSingletonPtr();
    const ruk::ULong drawn = sprites->getDrawCount();
    allocationCount::reset(allocationCount::WHOLE);
    for (int i = 0; i < frames; ++i)
    {
        if (step)
            step();
        allocationCount::setCounting(true, allocationCount::WHOLE);
        ruk::cApplication::getSingletonPtr()->processFrame(-1);
        allocationCount::setCounting(false, allocationCount::WHOLE);
    }
    EXPECT_EQ(sprites->getDrawCount(), drawn + ruk::ULong(frames)) << "every frame draws";
    return allocationCount::count(allocationCount::WHOLE);
}

// More frames than fill a block of memory that grows now and then, such as a queue of
// the frames' times.
const int ALLOCATION_FRAMES = 100;
