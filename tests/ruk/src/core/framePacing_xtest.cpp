// The main loop's own pace where the display's vsync gives none (Xvfb gives none).
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "core/cLogic.h"
#include "core/iSubLogic.h"
#include "ogre/cWindowEvents.h"
#include "support/cTestApplication.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace ruk;
typedef std::chrono::steady_clock tClock;

// Counts the frames of the automatic loop for a while, then ends it. One frame in the
// middle is made late on purpose.
class cFrameCounter : public iSubLogic
{
public:
    explicit cFrameCounter(double seconds) : m_seconds(seconds) {}

    void process(Float dt) override
    {
        if (m_frameTimes.empty())
            m_start = tClock::now();
        m_frameTimes.push_back(dt);
        if (m_frameTimes.size() == LATE_FRAME)
            std::this_thread::sleep_for(std::chrono::milliseconds(LATE_MS));
        m_end = tClock::now();
        if (elapsed() >= m_seconds)
            cApplication::getSingletonPtr()->quit();
    }
    Bool isPaused() override { return false; }
    String getName() override { return "frame counter"; }
    void onRegister() override {}
    void onUnregister() override {}

    // From the first frame's logic to the last one's.
    double elapsed() const { return std::chrono::duration<double>(m_end - m_start).count(); }
    double framesPerSecond() const { return double(m_frameTimes.size() - 1) / elapsed(); }

    static constexpr size_t LATE_FRAME = 20;
    static constexpr int LATE_MS = 100;
    std::vector<Float> m_frameTimes;

private:
    double m_seconds;
    tClock::time_point m_start, m_end;
};

// Runs the application's own loop with the counter until it quits.
void runLoop(cFrameCounter& counter, bool inactive)
{
    cTempDir folder;
    cTestDelegate delegate(false);
    delegate.onInitHook = [&] {
        cEngine* engine = cEngine::getSingletonPtr();
        engine->mLogic->addSubLogic(&counter);
        if (inactive)
            cWindowEvents::setAppActive(engine->mWindow, false);
    };
    delegate.onShutdownHook = [&] { cEngine::getSingletonPtr()->mLogic->removeSubLogic(&counter); };
    cApplication application(&delegate);
    Ogre::NameValuePairList params{{"sharedDir", folder.path()}};
    application.start(&params, true);
    application.stop();
}

TEST(FramePacing, ActiveLoopKeepsToSixtyFramesASecondAndReportsTrueFrameTimes)
{
    cFrameCounter counter(1.5);
    runLoop(counter, false);
    // Unpaced, an empty scene under Xvfb draws hundreds of frames a second.
    EXPECT_LE(counter.framesPerSecond(), 66);
    EXPECT_GE(counter.framesPerSecond(), 20);
    ASSERT_GT(counter.m_frameTimes.size(), cFrameCounter::LATE_FRAME);
    // The late frame's successor reports the late frame's whole length.
    EXPECT_GE(counter.m_frameTimes[cFrameCounter::LATE_FRAME], cFrameCounter::LATE_MS / 1000.0f);
    Float total = 0;
    for (size_t i = 1; i < counter.m_frameTimes.size(); ++i)
        total += counter.m_frameTimes[i];
    EXPECT_NEAR(total, counter.elapsed(), 0.1);
}

TEST(FramePacing, InactiveWindowKeepsItsLongerSleep)
{
    cFrameCounter counter(1.5);
    runLoop(counter, true);
    EXPECT_LE(counter.framesPerSecond(), 11);
    EXPECT_GE(counter.framesPerSecond(), 3);
}
}
