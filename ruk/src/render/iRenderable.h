#pragma once
#include "core/rukTypes.h"
#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>
#include <OgreRenderOperation.h>

namespace ruk
{
// A 3D object drawn inside the sprite pass, in virtual-screen coordinates.
class iRenderable
{
public:
    virtual ~iRenderable() {}
    virtual void getRenderOperation(UInt index, Ogre::RenderOperation& operation) = 0;
    virtual UInt getRenderOperationCount() = 0;
    virtual Ogre::Matrix4 getWorldTransform() = 0;
    // A box, before the world transform, that holds everything the object draws in any
    // pose; false when there is none.
    virtual Bool getLocalBounds(Ogre::AxisAlignedBox& box) = 0;
};
}
