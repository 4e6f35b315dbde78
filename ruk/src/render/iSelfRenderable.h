#pragma once
#include <OgreCommon.h>

namespace ruk
{
// An object that draws itself inside the sprite pass: it sets its own textures and
// blending, and the world matrix maps its virtual-screen positions to the window.
class iSelfRenderable
{
public:
    virtual ~iSelfRenderable() {}
    virtual void render() = 0;
    // The rectangle of virtual-screen positions render() draws within, as the world matrix
    // takes them; false when it cannot tell (it may then draw anywhere).
    virtual bool getBounds(Ogre::FloatRect& bounds) const { return false; }
};
}
