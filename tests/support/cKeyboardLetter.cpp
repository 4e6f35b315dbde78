/*
 * Puts a letter on an unused key of the X server's keyboard and clears that key again at the end.
 * Each step opens its own connection to the display, so none stays open between constructor and
 * destructor.
 */
#include "support/cKeyboardLetter.h"
#include <X11/Xlib.h>

namespace
{
bool assign(int keycode, KeySym symbol)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XChangeKeyboardMapping(display, keycode, 1, &symbol, 1);
    // Waits until the server has handled the change, so that it is in force on return.
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

// The highest key without any symbol; 0 when there is none.
int freeKey()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* symbols = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKey);
    int found = 0;
    for (int code = last; symbols && code >= first && !found; --code)
    {
        bool empty = true;
        // Each key has perKey entries in a row: with first 8 and perKey 7, key 10 has entries 14
        // to 20.
        for (int i = 0; i < perKey; ++i)
            empty = empty && symbols[(code - first) * perKey + i] == NoSymbol;
        if (empty)
            found = code;
    }
    if (symbols)
        XFree(symbols);
    XCloseDisplay(display);
    return found;
}
}

cKeyboardLetter::cKeyboardLetter(const std::string& keysymName) : m_keycode(0)
{
    const KeySym symbol = XStringToKeysym(keysymName.c_str());
    if (symbol == NoSymbol)
        return;
    m_keycode = freeKey();
    // Zero makes ok() false and keeps the destructor from touching the key.
    if (m_keycode && !assign(m_keycode, symbol))
        m_keycode = 0;
}

cKeyboardLetter::~cKeyboardLetter()
{
    if (m_keycode)
        assign(m_keycode, NoSymbol);
}
