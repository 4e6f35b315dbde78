// The monitor the game runs on, on a screen that RandR splits into two monitors.
#include "core/cEngine.h"
#include "core/platform.h"
#include "support/cTestApplication.h"
#include <gtest/gtest.h>
#include <vector>

// Xlib defines Bool as a macro, so it comes after every use of ruk::Bool.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace
{
using ruk::Vector2;

// Xvfb's 1280 x 1024 screen as a monitor of 800 on the left and one of 480 on the right,
// for the life of the object. The left one takes the screen's output, whose own monitor
// then goes.
class cTwoMonitors
{
public:
    cTwoMonitors() : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        RROutput output = None;
        if (XRRScreenResources* resources = XRRGetScreenResources(m_display, DefaultRootWindow(m_display)))
        {
            if (resources->noutput > 0)
                output = resources->outputs[0];
            XRRFreeScreenResources(resources);
        }
        add("LEFT", 0, 800, output);
        add("RIGHT", 800, 480, None);
        XSync(m_display, False);
    }
    ~cTwoMonitors()
    {
        if (!m_display)
            return;
        for (Atom name : m_names)
            XRRDeleteMonitor(m_display, DefaultRootWindow(m_display), name);
        XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }

private:
    void add(const char* name, int x, int width, RROutput output)
    {
        XRRMonitorInfo* monitor = XRRAllocateMonitor(m_display, output == None ? 0 : 1);
        if (output != None)
            monitor->outputs[0] = output;
        monitor->name = XInternAtom(m_display, name, False);
        monitor->x = x;
        monitor->y = 0;
        monitor->width = width;
        monitor->height = 1024;
        monitor->mwidth = width / 4;
        monitor->mheight = 256;
        XRRSetMonitor(m_display, DefaultRootWindow(m_display), monitor);
        m_names.push_back(monitor->name);
        XRRFreeMonitors(monitor);
    }

    Display* m_display;
    std::vector<Atom> m_names;
};

TEST(MonitorSize, IsTheFarLowerRightMonitorBeforeTheWindowAndThenTheOneHoldingMostOfIt)
{
    cTestApplication app(false, {}, cTestApplication::START_LATER);
    {
        cTwoMonitors monitors;
        ASSERT_TRUE(monitors.ok());
        EXPECT_EQ(ruk::getMonitorSize(), Vector2(480, 1024)) << "no window yet";
    }
    EXPECT_EQ(ruk::getMonitorSize(), Vector2(1280, 1024)) << "one monitor: the whole screen";

    app.start();
    ASSERT_TRUE(app.frames(2));
    cTwoMonitors monitors;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window = Window(app.windowId());
    const struct
    {
        int x;
        Vector2 monitor;
    } cases[] = {{50, Vector2(800, 1024)}, {700, Vector2(480, 1024)}, {1500, Vector2(480, 1024)}};
    for (const auto& c : cases)
    {
        XMoveWindow(display, window, c.x, 50);
        XSync(display, False);
        EXPECT_TRUE(app.runUntil([&] { return ruk::getMonitorSize() == c.monitor; }, 30))
            << "window at " << c.x << ": " << ruk::getMonitorSize();
    }
    XCloseDisplay(display);
    app.stop();
}
}
