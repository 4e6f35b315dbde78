#include "support/cKeyboardKey.h"
#include <X11/Xlib.h>
#include <vector>

namespace
{
// Gives the keycode the symbol (NoSymbol clears it) and waits for the server to take it.
void mapKey(Display* display, int keycode, KeySym symbol)
{
    XChangeKeyboardMapping(display, keycode, 1, &symbol, 1);
    XSync(display, False);
}
}

cKeyboardKey::cKeyboardKey(const std::string& keysymName)
{
    const KeySym symbol = XStringToKeysym(keysymName.c_str());
    Display* display = XOpenDisplay(nullptr);
    if (symbol == NoSymbol || !display)
    {
        if (display)
            XCloseDisplay(display);
        return;
    }
    int first = 0, last = 0, perKeycode = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* map = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKeycode);
    // The highest keycode without any symbol, as xdotool picks its spare one.
    for (int keycode = last; keycode >= first && !m_keycode; --keycode)
    {
        const KeySym* symbols = map + (keycode - first) * perKeycode;
        bool empty = true;
        for (int i = 0; i < perKeycode; ++i)
            empty = empty && symbols[i] == NoSymbol;
        if (empty)
            m_keycode = keycode;
    }
    XFree(map);
    if (m_keycode)
        mapKey(display, m_keycode, symbol);
    XCloseDisplay(display);
}

cKeyboardKey::~cKeyboardKey()
{
    if (!m_keycode)
        return;
    if (Display* display = XOpenDisplay(nullptr))
    {
        mapKey(display, m_keycode, NoSymbol);
        XCloseDisplay(display);
    }
}
