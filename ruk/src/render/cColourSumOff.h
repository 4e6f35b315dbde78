#pragma once

namespace ruk
{
// Turns OpenGL's colour sum off for its lifetime and back to what it was after. OGRE's GL
// render system turns the sum on in every context it sets up (the separate specular of its
// lit passes), and with it on the fixed-function pipeline adds a secondary colour to every
// fragment: Mesa's software rasterizer then builds a costlier fragment program for each
// draw. The sprites are unlit and carry no secondary colour, so their picture is the same
// without it. OGRE's state cache never sets the sum again, so the call beside it is safe.
// Only for a fixed-function pass on the GL render system, with its context current.
class cColourSumOff
{
public:
    explicit cColourSumOff(bool active);
    ~cColourSumOff();
    cColourSumOff(const cColourSumOff&) = delete;
    cColourSumOff& operator=(const cColourSumOff&) = delete;

    // Whether the current context adds the secondary colour.
    static bool isOn();

private:
    bool m_restore;
};
}
