#pragma once
#include <OIS/OISKeyboard.h>

namespace ruk
{
// A base for objects that want key events for as long as they exist: it joins the
// input manager's key listeners on construction and leaves them on destruction.
class cKeyEvents : public OIS::KeyListener
{
public:
    cKeyEvents();
    ~cKeyEvents() override;

    bool keyPressed(const OIS::KeyEvent& arg) override { return true; }
    bool keyReleased(const OIS::KeyEvent& arg) override { return true; }
};
}
