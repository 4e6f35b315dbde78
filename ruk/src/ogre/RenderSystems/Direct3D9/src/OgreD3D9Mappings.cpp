/*
 * Translates surface formats between Direct3D 9 and OGRE by searching one table in either
 * direction. Each format occurs once per side, so a listed format survives a round trip unchanged.
 */
#include "ogre/RenderSystems/Direct3D9/src/OgreD3D9Mappings.h"

namespace Ogre
{
namespace
{
// One row serves both lookups. A new row must not repeat a value from either side, since the first
// match would hide it.
struct sFormatPair
{
    D3DFORMAT d3d;
    PixelFormat ogre;
};

// Both sides describe packed pixels in the machine's byte order.
const sFormatPair FORMATS[] = {
    {D3DFMT_R8G8B8, PF_R8G8B8},       {D3DFMT_A8R8G8B8, PF_A8R8G8B8},       {D3DFMT_X8R8G8B8, PF_X8R8G8B8},
    {D3DFMT_R5G6B5, PF_R5G6B5},       {D3DFMT_A1R5G5B5, PF_A1R5G5B5},       {D3DFMT_A4R4G4B4, PF_A4R4G4B4},
    {D3DFMT_A8, PF_A8},               {D3DFMT_A2B10G10R10, PF_A2B10G10R10}, {D3DFMT_A8B8G8R8, PF_A8B8G8R8},
    {D3DFMT_X8B8G8R8, PF_X8B8G8R8},   {D3DFMT_L8, PF_L8},                   {D3DFMT_A8L8, PF_BYTE_LA},
    {D3DFMT_DXT1, PF_DXT1},           {D3DFMT_DXT3, PF_DXT3},               {D3DFMT_DXT5, PF_DXT5},
};
}

PixelFormat D3D9Mappings::_getPF(D3DFORMAT format)
{
    for (const sFormatPair& pair : FORMATS)
        if (pair.d3d == format)
            return pair.ogre;
    return PF_UNKNOWN;
}

// Chosen over its namesake by argument type alone.
D3DFORMAT D3D9Mappings::_getPF(PixelFormat format)
{
    for (const sFormatPair& pair : FORMATS)
        if (pair.ogre == format)
            return pair.d3d;
    return D3DFMT_UNKNOWN;
}
}
