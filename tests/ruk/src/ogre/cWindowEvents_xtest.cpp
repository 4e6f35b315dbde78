// A render window destroyed by another X client, as "xdotool windowclose" does.
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cTestApplication.h"
#include <gtest/gtest.h>

// Xlib defines Bool as a macro, so it comes after every use of ruk::Bool.
#include <X11/Xlib.h>

namespace
{
// The game running a few frames, its log and another X client of the same display.
class LiveWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.frames(3));
        other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
    }

    cLogCapture log;
    cTestApplication app{false};
    Display* other = nullptr;
};

class WindowDestroyedFromOutside : public LiveWindow
{
};

TEST_F(WindowDestroyedFromOutside, EndsTheLoopWithoutAskingAndShutsDownCleanly)
{
    XDestroyWindow(other, Window(app.windowId()));
    XCloseDisplay(other);

    // Frames drawn before the notice arrives fail quietly; the notice ends the loop.
    EXPECT_TRUE(app.runUntil([] { return !ruk::cApplication::getSingletonPtr()->isRunning(); }, 5));
    EXPECT_EQ(app.delegate().closeRequests, 0);
    app.stop();
    EXPECT_TRUE(log.contains("-*- Shutdown engine -*-"));
}

// Xlib reports a failed request to the process's error handler: one on the live game
// window is logged and the game runs on.
class XErrorOnTheLiveWindow : public LiveWindow
{
protected:
    // A failed request on the window, as Xlib hands it to the process's handler.
    void reportBadMatch(unsigned long window)
    {
        const XErrorHandler handler = XSetErrorHandler(nullptr);
        XSetErrorHandler(handler);
        ASSERT_NE(handler, nullptr);
        XErrorEvent error{};
        error.type = 0;
        error.display = other;
        error.resourceid = window;
        error.error_code = BadMatch;
        error.request_code = 12;
        handler(other, &error);
    }
};

TEST_F(XErrorOnTheLiveWindow, IsLoggedAndTheGameRunsOn)
{
    reportBadMatch(app.windowId());
    XCloseDisplay(other);
    EXPECT_TRUE(log.contains("Warning: X error on the game window: BadMatch")) << log.problems();
    EXPECT_TRUE(log.contains("(request 12.0)")) << log.problems();
    EXPECT_TRUE(app.frames(3));
    app.stop();
}

// The X server hands a closed connection's ids out again: the next game's window often
// has the id of a window destroyed from outside before, and is as live as any.
TEST_F(XErrorOnTheLiveWindow, IsLoggedOnTheIdOfAWindowDestroyedBefore)
{
    XDestroyWindow(other, Window(app.windowId()));
    XSync(other, False);
    ASSERT_TRUE(app.runUntil([] { return !ruk::cApplication::getSingletonPtr()->isRunning(); }, 5));
    app.stop();
    cTestApplication next(false);
    ASSERT_TRUE(next.frames(3));
    log.clear();
    reportBadMatch(next.windowId());
    XCloseDisplay(other);
    EXPECT_TRUE(log.contains("Warning: X error on the game window: BadMatch")) << log.problems();
    EXPECT_TRUE(next.frames(3));
}
}
