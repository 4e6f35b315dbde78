#pragma once
#include "ogre/RenderSystems/Direct3D9/src/d3d9Types.h"
#include <OgrePixelFormat.h>

namespace Ogre
{
// Translation between Direct3D 9 surface formats and OGRE's pixel formats.
class D3D9Mappings
{
public:
    // PF_UNKNOWN when OGRE has no equivalent.
    static PixelFormat _getPF(D3DFORMAT format);
    // D3DFMT_UNKNOWN when Direct3D 9 has no equivalent.
    static D3DFORMAT _getPF(PixelFormat format);
};
}
