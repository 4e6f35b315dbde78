#pragma once
#include <Bites/OgreWindowEventUtilities.h>

namespace ruk
{
// The window events of OgreBites plus the request to maximise the window.
class cWindowEventListener : public OgreBites::WindowEventListener
{
public:
    virtual void windowMaximize(Ogre::RenderWindow* window) {}
};
}
