#pragma once
#include "support/cFakeStrings.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "utils/cTime.h"

// The game's screens without a window: the log captured, a string table, a game-data
// folder, a quiet sound manager, the UI's input, the engine clock and the UI logic, made
// in that order before the fixture's own members.
class cHeadlessUi
{
protected:
    // One frame of dt seconds on the engine clock through the UI logic.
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

    cLogCapture m_log;
    cFakeStrings m_strings;
    cResourceTestRoot m_data;
    cQuietSoundManager m_sound;
    ruk::cInputManagerUI m_input;
    ruk::cTime m_time;
    ruk::cLogicUI m_logic;
};
