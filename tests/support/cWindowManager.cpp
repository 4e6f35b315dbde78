#include "support/cWindowManager.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// A window manager that follows the desktop conventions announces itself on the root window.
bool announced()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != None)
    {
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                   &format, &count, &after, &data) == 0 &&
                count == 1;
        if (data)
            XFree(data);
    }
    XCloseDisplay(display);
    return found;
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
        if (announced())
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
