#pragma once
#include "ui/cLogicUI.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"

// The frame time the UI tests step by: a slow frame, so that an animation ends in a few.
const ruk::Float FRAME = 0.125f;

// The UI logic without a window, run frame by frame on the engine clock: every enabled
// view is processed and discarded views are deleted at the end of each frame.
class cUiFrames
{
public:
    ~cUiFrames() { ruk::cScavenger::freeAll(); }

    void frame(ruk::Float dt)
    {
        m_time.update(dt);
        m_logic.process(dt);
    }
    void frames(int count, ruk::Float dt)
    {
        for (int i = 0; i < count; ++i)
            frame(dt);
    }

    ruk::cTime m_time;
    ruk::cLogicUI m_logic;
};
