#include "support/cWindowManager.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The process id the running openbox puts on the root window with its announcement, -1
// without one. A window manager that ended leaves its announcement on the root window
// (_NET_SUPPORTING_WM_CHECK names its gone window), but takes its process id away.
long announcedPid()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    long pid = -1;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom openbox = XInternAtom(display, "_OPENBOX_PID", True);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (check != None && openbox != None &&
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == 0 &&
        count == 1)
    {
        XFree(data);
        data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), openbox, 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == 0 &&
            count == 1)
            pid = *reinterpret_cast<const long*>(data);
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return pid;
}
}

cWindowManager::cWindowManager()
{
    // A freshly started X server under load may turn connections away for a few seconds:
    // openbox then exits at once and gets another try.
    for (int attempt = 0; attempt < 10 && !start(); ++attempt)
        usleep(300000);
}

bool cWindowManager::start()
{
    m_pid = fork();
    if (m_pid == 0)
    {
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 200 && m_pid > 0; ++i)
    {
        // Ours, not one that ran before on the same server: the engine's window must find
        // a window manager that takes it over from the first.
        if (announcedPid() == m_pid)
            return true;
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_pid = -1;
        else
            usleep(25000);
    }
    return m_pid > 0;
}

cWindowManager::~cWindowManager()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
