/*
 * Joins plain value types for matrix, plane and colour arithmetic with free functions that check,
 * create, fill and filter textures. The Check functions take sizes, level count and format through
 * non-const pointers, so the caller's own variables may come back changed, while the Create
 * functions take them by value. Pixel copies work on surfaces rather than textures; get_surface
 * leads from a texture, face and level to the surface they need.
 */
#pragma once
// The D3DX 9 operations the Direct3D 9 render system calls, written over OGRE's pixel
// utilities: same calling conventions and result codes. Volume and cube texture creation
// and texture loading from file images are refused (not-implemented exception).
#include "ogre/RenderSystems/Direct3D9/src/d3d9Types.h"
#include <OgreColourValue.h>

namespace Ogre
{
// A D3D matrix: row vectors, so the transpose of an Ogre::Matrix4.
struct _MATRIX
{
    // With row vectors a translation sits in the fourth row, m[3][0] to m[3][2], where
    // Ogre::Matrix4 has it in the fourth column.
    float m[4][4];
};

// A plain aggregate: without an initialiser its members are indeterminate, unlike _COLOR, which
// starts at zero.
struct _VECTOR3
{
    float x, y, z;
};

struct _PLANE
{
    float a, b, c, d;

    bool operator==(const _PLANE& other) const;
    bool operator!=(const _PLANE& other) const;
};

// As a DWORD, _COLOR(1, 0.5f, 0, 1) becomes 0xFFFF7F00: 0.5 x 255 is 127.5, and the fraction is
// dropped.
struct _COLOR
{
    float r, g, b, a;

    _COLOR() : r(0), g(0), b(0), a(0) {}
    _COLOR(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Explicit, so that a plain integer does not silently become a colour.
    explicit _COLOR(DWORD argb);

    // Passes the channels on unclamped, so a value above 1 survives here but not in the DWORD
    // conversion.
    operator ColourValue() const { return ColourValue(r, g, b, a); }
    // A8R8G8B8: each channel truncated from channel x 255, within 0 ... 1.
    operator DWORD() const;
};

bool MatrixIsIdentity(const _MATRIX* m);
// With row vectors the product m1 x m2 applies m1 first, then m2.
_MATRIX* MatrixMultiply(_MATRIX* out, const _MATRIX* m1, const _MATRIX* m2);
_MATRIX* MatrixInverse(_MATRIX* out, float* determinant, const _MATRIX* m);
_MATRIX* MatrixTranspose(_MATRIX* out, const _MATRIX* m);
// By the D3DX convention the matrix passed here is the inverse transpose of the one that moves
// points.
_PLANE* PlaneTransform(_PLANE* out, const _PLANE* plane, const _MATRIX* m);

// The smallest power of two not below x (1 for 0); 0x80000000 above 0x7FFFFFFF.
UINT nextPowerOfTwo(UINT x);

// The base interface cannot reach a level's surface, so type must name what tex really is.
// GetSurfaceLevel and GetCubeMapSurface both add a reference, which the receiver of the surface
// has to release.
HRESULT get_surface(D3DRESOURCETYPE type, IDirect3DBaseTexture9* tex, int face, UINT level,
                    IDirect3DSurface9** surf);

HRESULT CheckTextureRequirements(IDirect3DDevice9* device, UINT* width, UINT* height, UINT* miplevels, DWORD usage,
                                 D3DFORMAT* format, D3DPOOL pool);
HRESULT CheckCubeTextureRequirements(IDirect3DDevice9* device, UINT* size, UINT* miplevels, DWORD usage,
                                     D3DFORMAT* format, D3DPOOL pool);
HRESULT CheckVolumeTextureRequirements(IDirect3DDevice9* device, UINT* width, UINT* height, UINT* depth,
                                       UINT* miplevels, DWORD usage, D3DFORMAT* format, D3DPOOL pool);

// As the sizes come by value, an adjusted size or level count shows only in the texture: read it
// with GetLevelDesc and GetLevelCount.
HRESULT CreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT miplevels, DWORD usage,
                      D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture);
// The refusal is an exception, so a caller that tests only the HRESULT does not handle it.
HRESULT CreateCubeTexture(IDirect3DDevice9* device, UINT size, UINT miplevels, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DCubeTexture9** texture);
HRESULT CreateVolumeTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT depth, UINT miplevels,
                            DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture9** texture);
HRESULT CreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT width,
                                        UINT height, UINT miplevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                        DWORD filter, DWORD mipfilter, DWORD colorkey, void* info,
                                        PALETTEENTRY* palette, IDirect3DTexture9** texture);
HRESULT CreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT edge,
                                            UINT miplevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipfilter, DWORD colorkey, void* info,
                                            PALETTEENTRY* palette, IDirect3DCubeTexture9** texture);
HRESULT CreateVolumeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT width,
                                              UINT height, UINT depth, UINT miplevels, DWORD usage,
                                              D3DFORMAT format, D3DPOOL pool, DWORD filter, DWORD mipfilter,
                                              DWORD colorkey, void* info, PALETTEENTRY* palette,
                                              IDirect3DVolumeTexture9** texture);

// srcPitch is the distance in bytes between rows, padding included: 101 pixels of 3 bytes, padded
// to a multiple of 4, give 304. The caller must not hold a lock on destSurface, because
// cMemorySurface9 refuses a second one.
HRESULT LoadSurfaceFromMemory(IDirect3DSurface9* destSurface, const PALETTEENTRY* destPalette,
                              const RECT* destRect, const void* srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                              const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter, DWORD colorKey);
HRESULT LoadSurfaceFromSurface(IDirect3DSurface9* destSurface, const PALETTEENTRY* destPalette,
                               const RECT* destRect, IDirect3DSurface9* srcSurface, const PALETTEENTRY* srcPalette,
                               const RECT* srcRect, DWORD filter, DWORD colorKey);
// srcSlicePitch is the distance in bytes between depth slices: tightly packed 16 x 16 slices of
// 4-byte pixels have a row pitch of 64 and a slice pitch of 1024.
HRESULT LoadVolumeFromMemory(void* destVolume, const PALETTEENTRY* destPalette, const void* destBox,
                             const void* srcMemory, D3DFORMAT srcFormat, UINT srcRowPitch, UINT srcSlicePitch,
                             const PALETTEENTRY* srcPalette, const void* srcBox, DWORD filter, DWORD colorKey);
HRESULT LoadVolumeFromVolume(void* destVolume, const PALETTEENTRY* destPalette, const void* destBox,
                             void* srcVolume, const PALETTEENTRY* srcPalette, const void* srcBox, DWORD filter,
                             DWORD colorKey);

// The smaller levels are computed from srcLevel, so that level has to be filled first.
HRESULT FilterTexture(IDirect3DBaseTexture9* texture, const PALETTEENTRY* palette, UINT srcLevel, DWORD filter);
}
