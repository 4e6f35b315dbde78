#pragma once
#include <Bites/OgreWindowEventUtilities.h>

namespace ruk
{
// The window events of OgreBites plus the request to maximise the window and the
// notice that its picture was lost.
class cWindowEventListener : public OgreBites::WindowEventListener
{
public:
    virtual void windowMaximize(Ogre::RenderWindow* window) {}
    // The window's picture was lost (uncovered, mapped again) and has to be drawn again.
    virtual void windowExposed(Ogre::RenderWindow* window) {}
};
}
