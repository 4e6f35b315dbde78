#pragma once
#include <string>

// A letter on a key of the X server's keyboard for as long as the object lives, as a
// player's keyboard layout has it: xdotool then presses that key instead of lending a
// spare key to the letter for the moment of one press, which only an application that
// reads the press within that moment would understand. The key goes back unassigned at
// the end.
class cKeyboardLetter
{
public:
    // The letter by its X key symbol name, e.g. "odiaeresis".
    explicit cKeyboardLetter(const std::string& keysymName);
    ~cKeyboardLetter();
    cKeyboardLetter(const cKeyboardLetter&) = delete;
    cKeyboardLetter& operator=(const cKeyboardLetter&) = delete;

    // Whether the server had a free key and holds the letter on it.
    bool ok() const { return m_keycode != 0; }

private:
    int m_keycode;
};
