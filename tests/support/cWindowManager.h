#pragma once
#include <sys/types.h>

// A window manager (openbox) on the test's X server, for behaviour that needs one,
// such as switching to full screen. Stopped when the object goes away.
class cWindowManager
{
public:
    cWindowManager();
    ~cWindowManager();
    // False when it did not come up.
    bool running() const { return m_pid > 0; }

private:
    // Starts openbox and waits until it announces itself; false when it exited.
    bool start();

    pid_t m_pid = -1;
};
