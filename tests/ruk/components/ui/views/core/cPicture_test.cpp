/*
 * Runs a picture through complete UI frames and checks when its callbacks fire and when its
 * animation moves. The fixture hangs recording callbacks on the picture, frame() advances the
 * clock and then the logic, and the tests read the recorded names and the animation position.
 */
#include "ui/cLogicUI.h"
#include "ui/views/core/cPicture.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// The recording callbacks capture nothing, so they write to a global; the fixture's constructor
// empties it before each test.
std::vector<std::string> g_pictureCalls;

// A picture of four frames over one second, run through the UI logic.
class Picture : public ::testing::Test
{
protected:
    Picture()
    {
        g_pictureCalls.clear();
        m_picture.setAnimColumns(4);
        m_picture.setFramesCount(4);
        m_picture.m_onProcess = [](cPicture*) { g_pictureCalls.push_back("process"); };
        m_picture.m_onShowed = [](cPicture*) { g_pictureCalls.push_back("showed"); };
        m_picture.m_onHid = [](cPicture*) { g_pictureCalls.push_back("hid"); };
    }
    void frame(Float dt)
    {
        m_time.update(dt);
        m_logic.process(dt);
    }
    cTime m_time;
    cLogicUI m_logic;
    // Declared last, so it is destroyed before the logic and the clock.
    cPicture m_picture{nullptr};
};

TEST_F(Picture, OnlyAProcessedPictureCallsItsFrameCallbackAndRollsItsAnimation)
{
    m_picture.setPlayAnimation(true);
    frame(0.25f);
    m_picture.enable();
    frame(0.25f);
    EXPECT_TRUE(g_pictureCalls.empty()) << "hidden: not processed";
    EXPECT_EQ(m_picture.getAnimPosition(), 0);

    m_picture.show();
    m_picture.disable();
    frame(0.25f);
    EXPECT_EQ(g_pictureCalls, (std::vector<std::string>{"showed"})) << "disabled: not processed";

    m_picture.enable();
    // This is the first frame in which the picture is both shown and enabled. The earlier frames
    // added nothing, so the position is 0.5, and 0.5 * 4 frames gives frame 2.
    frame(0.5f);
    EXPECT_EQ(g_pictureCalls, (std::vector<std::string>{"showed", "process"}));
    EXPECT_EQ(m_picture.getAnimPosition(), 0.5f);
    EXPECT_EQ(m_picture.getCurrentFrame(), 2u);

    m_picture.setPlayAnimation(false);
    frame(0.25f);
    EXPECT_EQ(m_picture.getAnimPosition(), 0.5f) << "a stopped animation stands";
    // The callback is expected straight after hide(), with no frame in between.
    m_picture.hide();
    EXPECT_EQ(g_pictureCalls.back(), "hid");
}

TEST_F(Picture, FrameCallbacksRunUntilTheyAnswerTrue)
{
    int left = 2, runs = 0;
    m_picture.addProcessCallback([&](cControl*) {
        ++runs;
        // The first run leaves 1 and answers false, the second leaves 0 and answers true, which
        // removes the callback. The other two of the four frames must not call it.
        return --left == 0;
    });
    m_picture.show();
    m_picture.enable();
    for (int i = 0; i < 4; ++i)
        frame(0.1f);
    EXPECT_EQ(runs, 2);
}

TEST_F(Picture, CopyKeepsTheCallbacks)
{
    cPicture copy(m_picture);
    EXPECT_EQ(copy.m_onProcess, m_picture.m_onProcess);
    EXPECT_EQ(copy.m_onShowed, m_picture.m_onShowed);
    EXPECT_EQ(copy.m_onHid, m_picture.m_onHid);
    EXPECT_EQ(copy.getType(), VIEW_TYPE_PICTURE);
}
}
