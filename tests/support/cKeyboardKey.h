#pragma once
#include <string>

// A key for one character on the X server's keyboard while the object lives, as a
// player's keyboard has a key for each letter of its language. Without it xdotool
// lends a spare key only for the moment of the press: a frame that ends after that
// moment (a loaded machine, a long test program) reads the press when the key has
// gone, and the letter is lost.
class cKeyboardKey
{
public:
    // keysymName as xdotool and X name it ("odiaeresis").
    explicit cKeyboardKey(const std::string& keysymName);
    ~cKeyboardKey();
    cKeyboardKey(const cKeyboardKey&) = delete;
    cKeyboardKey& operator=(const cKeyboardKey&) = delete;

private:
    int m_keycode = 0;
};
