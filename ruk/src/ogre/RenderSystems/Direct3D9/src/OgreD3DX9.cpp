/*
 * Provides D3DX-style helpers built on OGRE's classes: matrix and plane maths, texture creation
 * with corrected sizes and formats, and pixel transfer between memory, surfaces and mip levels.
 * CreateTexture passes its arguments through CheckTextureRequirements first. FilterTexture walks
 * down the mip chain with LoadSurfaceFromSurface, which locks the source and hands its memory to
 * LoadSurfaceFromMemory, where pixels are converted or scaled. Rejected arguments come back as
 * HRESULT codes, but functions that end in refuse throw, so callers must be ready for both.
 */
#include "ogre/RenderSystems/Direct3D9/src/OgreD3DX9.h"
#include "ogre/RenderSystems/Direct3D9/src/OgreD3D9Mappings.h"
#include <OgreException.h>
#include <OgreImage.h>
#include <OgreMatrix4.h>
#include <OgrePixelFormat.h>
#include <algorithm>
#include <cmath>

namespace Ogre
{
namespace
{
// Being noreturn, it can be the whole body of a function that has a return type, with no dummy
// value to return.
[[noreturn]] void refuse(const char* operation)
{
    OGRE_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "Not implemented", operation);
}

// The 16 floats are taken in their D3D order: Matrix4's product and inverse then work
// on D3D matrices directly.
Matrix4 load(const _MATRIX& m)
{
    // Direct3D keeps a translation in the last row, OGRE in the last column. The result is
    // therefore the transpose of OGRE's usual form and must not go to Matrix4 methods that expect
    // a translation in the last column.
    return Matrix4(m.m[0][0], m.m[0][1], m.m[0][2], m.m[0][3], m.m[1][0], m.m[1][1], m.m[1][2], m.m[1][3],
                   m.m[2][0], m.m[2][1], m.m[2][2], m.m[2][3], m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]);
}

void store(_MATRIX& out, const Matrix4& m)
{
    // The cast is needed when OGRE is built with double as its Real type.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.m[row][column] = float(m[row][column]);
}

// x & (x - 1) clears the lowest set bit, so only a power of two leaves zero: 8 & 7 is 0, but 6 & 5
// is 4. Zero would pass that test and is excluded separately.
bool isPowerOfTwo(UINT x) { return x != 0 && (x & (x - 1)) == 0; }

// Counts the halvings down to 1: 5 becomes 2, then 1, which gives 2. Both 0 and 1 give 0.
UINT floorLog2(UINT x)
{
    UINT log = 0;
    while (x > 1)
    {
        x >>= 1;
        ++log;
    }
    return log;
}

// A reversed rectangle counts as empty too.
bool isEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

uint32 channelByte(float channel)
{
    // Fractions are cut off, not rounded: 0.5 gives 127.5 and so 127. Clamping comes before the
    // conversion because casting a negative or too large float to an unsigned integer is
    // undefined.
    const float scaled = std::trunc(channel * 255.0f);
    return scaled <= 0 ? 0 : scaled >= 255 ? 255 : uint32(scaled);
}

// A locked area as OGRE sees it: width x height pixels whose rows lie pitch bytes apart.
PixelBox lockedBox(UINT width, UINT height, PixelFormat format, void* bits, UINT pitch)
{
    PixelBox box(width, height, 1, format, bits);
    const size_t pixelSize = PixelUtil::getNumElemBytes(format);
    // PixelBox counts its pitches in pixels, while Direct3D gives bytes: a row of 100 four-byte
    // pixels with a pitch of 512 gets a rowPitch of 128. Compressed formats have an element size
    // of 0 and keep the packed layout that the constructor set, which also avoids a division by
    // zero.
    if (pixelSize != 0 && pitch / pixelSize > box.rowPitch)
    {
        box.rowPitch = pitch / pixelSize;
        box.slicePitch = box.rowPitch * height;
    }
    return box;
}
}

bool _PLANE::operator==(const _PLANE& other) const { refuse("Ogre::_PLANE::operator =="); }
bool _PLANE::operator!=(const _PLANE& other) const { refuse("Ogre::_PLANE::operator !="); }

// Alpha needs no mask, since shifting the 32-bit value right by 24 leaves just its top byte.
// 0x80FF0000 gives a = 128/255, r = 1 and g = b = 0.
_COLOR::_COLOR(DWORD argb)
    : r(float((argb >> 16) & 0xFF) / 255.0f), g(float((argb >> 8) & 0xFF) / 255.0f), b(float(argb & 0xFF) / 255.0f),
      a(float(argb >> 24) / 255.0f)
{
}

_COLOR::operator DWORD() const
{
    return (channelByte(a) << 24) | (channelByte(r) << 16) | (channelByte(g) << 8) | channelByte(b);
}

// The comparison is exact: a matrix with a tiny rounding residue is not an identity.
bool MatrixIsIdentity(const _MATRIX* m)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (m->m[row][column] != (row == column ? 1.0f : 0.0f))
                return false;
    return true;
}

// With Direct3D's row vectors the product applies m1 first, then m2. Both operands are copied
// before the result is stored, so out may be the same matrix as m1 or m2.
_MATRIX* MatrixMultiply(_MATRIX* out, const _MATRIX* m1, const _MATRIX* m2)
{
    store(*out, load(*m1) * load(*m2));
    return out;
}

// No change of layout is needed, because inverting a transposed matrix gives the transposed
// inverse. The inverse is complete before store writes, so out may equal m.
_MATRIX* MatrixInverse(_MATRIX* out, float* determinant, const _MATRIX* m)
{
    store(*out, load(*m).inverse());
    return out;
}

_MATRIX* MatrixTranspose(_MATRIX* out, const _MATRIX* m)
{
    store(*out, load(*m).transpose());
    return out;
}

// Multiplies the plane as a row vector. To move a plane along with points, the caller must pass
// the inverse transpose of the points' matrix. For a shift of 5 along x that matrix has -5 in
// m[0][3], and the plane {1, 0, 0, -2} becomes {1, 0, 0, -7}: x = 2 moves to x = 7.
_PLANE* PlaneTransform(_PLANE* out, const _PLANE* plane, const _MATRIX* m)
{
    // Copied first so that out may be the same plane as the input.
    const float in[4] = {plane->a, plane->b, plane->c, plane->d};
    float result[4];
    for (int column = 0; column < 4; ++column)
        result[column] = in[0] * m->m[0][column] + in[1] * m->m[1][column] + in[2] * m->m[2][column] +
                         in[3] * m->m[3][column];
    *out = _PLANE{result[0], result[1], result[2], result[3]};
    return out;
}

// Gives the smallest power of two not below x: 100 gives 128, 64 stays 64 and 0 gives 1.
UINT nextPowerOfTwo(UINT x)
{
    // The top bit is the largest power a UINT holds. Without this exit, an x above 0x80000000
    // would shift power out to 0 and the loop would never end. For such an x the result is smaller
    // than x.
    if (x > 0x7FFFFFFFu)
        return 0x80000000u;
    UINT power = 1;
    while (power < x)
        power <<= 1;
    return power;
}

// On success the surface carries a new reference that the caller must release. The face matters
// only for cube textures; types other than 2D and cube throw instead of returning an error code.
HRESULT get_surface(D3DRESOURCETYPE type, IDirect3DBaseTexture9* tex, int face, UINT level,
                    IDirect3DSurface9** surf)
{
    switch (type)
    {
    case D3DRTYPE_TEXTURE:
        return static_cast<IDirect3DTexture9*>(tex)->GetSurfaceLevel(level, surf);
    case D3DRTYPE_CUBETEXTURE:
        return static_cast<IDirect3DCubeTexture9*>(tex)->GetCubeMapSurface(D3DCUBEMAP_FACES(face), level, surf);
    default:
        OGRE_EXCEPT(Exception::ERR_RENDERINGAPI_ERROR, "Unexpected texture type\n",
                    "HRESULT get_surface(D3DRESOURCETYPE type, struct IDirect3DBaseTexture9 *tex, int face, UINT "
                    "level, struct IDirect3DSurface9 **surf)");
    }
}

// Adjusts the requested values to what the device can do instead of rejecting them. Each pointer
// may be null when the caller has no interest in that value. Nothing is written until the checks
// have passed, so an error return leaves the caller's values untouched.
HRESULT CheckTextureRequirements(IDirect3DDevice9* device, UINT* width, UINT* height, UINT* miplevels, DWORD usage,
                                 D3DFORMAT* format, D3DPOOL pool)
{
    UINT w = width && *width ? *width : 1;
    UINT h = height && *height ? *height : 1;

    if (!device)
        return D3DERR_INVALIDCALL;
    // D3DX_DEFAULT has all bits set and would fail the mask test below if it were not replaced
    // first.
    if (usage == D3DX_DEFAULT)
        usage = 0;
    if (usage & D3DUSAGE_NOT_FOR_TEXTURES)
        return D3DERR_INVALIDCALL;
    if (pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    D3DCAPS9 caps;
    if (device->GetDeviceCaps(&caps) != D3D_OK)
        return D3DERR_INVALIDCALL;

    // A single defaulted side copies the other: a width of 512 with a default height gives 512 x
    // 512. This must precede the rounding, which would take D3DX_DEFAULT for a huge real size.
    if (w == D3DX_DEFAULT && h == D3DX_DEFAULT)
        w = h = 256;
    else if (w == D3DX_DEFAULT)
        w = height ? h : 256;
    else if (h == D3DX_DEFAULT)
        h = width ? w : 256;

    // The order matters: round up, limit to the device maximum, then make square. 300 x 200
    // becomes 512 x 256, and 512 x 512 on a device that takes only square textures.
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2)
    {
        w = nextPowerOfTwo(w);
        h = nextPowerOfTwo(h);
    }
    w = std::min<UINT>(w, caps.MaxTextureWidth);
    h = std::min<UINT>(h, caps.MaxTextureHeight);
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        w = h = std::max(w, h);

    if (width)
        *width = w;
    if (height)
        *height = h;

    if (miplevels)
    {
        if (!(usage & D3DUSAGE_AUTOGENMIPMAP))
        {
            // A full chain runs down to 1 x 1 and is set by the larger side of the adjusted size:
            // 256 x 64 has 1 + 8 = 9 levels. Zero or a larger request becomes the full chain. With
            // neither side given, 9 is the chain of the default size 256.
            const UINT chain = width || height ? 1 + floorLog2(std::max(w, h)) : 9;
            if (*miplevels == 0 || *miplevels > chain)
                *miplevels = chain;
        }
        else if (*miplevels > 1)
            *miplevels = 0;
    }

    if (format)
    {
        // The last test compares enum values. In Direct3D's numbering L8, A8L8 and the DXT codes
        // lie above D3DFMT_X8B8G8R8, so they are replaced as well.
        if (*format == D3DFMT_UNKNOWN || *format == D3DFMT_R8G8B8 || *format > D3DFMT_X8B8G8R8)
            *format = D3DFMT_A8R8G8B8;
    }
    return D3D_OK;
}

HRESULT CheckCubeTextureRequirements(IDirect3DDevice9*, UINT*, UINT*, DWORD, D3DFORMAT*, D3DPOOL)
{
    refuse("Ogre::CheckCubeTextureRequirements");
}

HRESULT CheckVolumeTextureRequirements(IDirect3DDevice9*, UINT*, UINT*, UINT*, UINT*, DWORD, D3DFORMAT*, D3DPOOL)
{
    refuse("Ogre::CheckVolumeTextureRequirements");
}

HRESULT CreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT miplevels, DWORD usage,
                      D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    // The addresses are those of this function's own copies, so the caller doesn't see the
    // corrections. The texture may differ from the request in size and format; ask the texture
    // itself for its real description.
    const HRESULT checked = CheckTextureRequirements(device, &width, &height, &miplevels, usage, &format, pool);
    if (checked != D3D_OK)
        return checked;
    return device->CreateTexture(width, height, 1, usage, format, pool, texture, nullptr);
}

HRESULT CreateCubeTexture(IDirect3DDevice9*, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DCubeTexture9**)
{
    refuse("Ogre::CreateCubeTexture");
}

HRESULT CreateVolumeTexture(IDirect3DDevice9*, UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
                            IDirect3DVolumeTexture9**)
{
    refuse("Ogre::CreateVolumeTexture");
}

HRESULT CreateTextureFromFileInMemoryEx(IDirect3DDevice9*, const void*, UINT, UINT, UINT, UINT, DWORD, D3DFORMAT,
                                        D3DPOOL, DWORD, DWORD, DWORD, void*, PALETTEENTRY*, IDirect3DTexture9**)
{
    refuse("Ogre::CreateTextureFromFileInMemoryEx");
}

HRESULT CreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9*, const void*, UINT, UINT, UINT, DWORD, D3DFORMAT,
                                            D3DPOOL, DWORD, DWORD, DWORD, void*, PALETTEENTRY*,
                                            IDirect3DCubeTexture9**)
{
    refuse("Ogre::CreateCubeTextureFromFileInMemoryEx");
}

HRESULT CreateVolumeTextureFromFileInMemoryEx(IDirect3DDevice9*, const void*, UINT, UINT, UINT, UINT, UINT, DWORD,
                                              D3DFORMAT, D3DPOOL, DWORD, DWORD, DWORD, void*, PALETTEENTRY*,
                                              IDirect3DVolumeTexture9**)
{
    refuse("Ogre::CreateVolumeTextureFromFileInMemoryEx");
}

HRESULT LoadSurfaceFromMemory(IDirect3DSurface9* destSurface, const PALETTEENTRY* destPalette,
                              const RECT* destRect, const void* srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                              const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter, DWORD colorKey)
{
    // The source rectangle is mandatory, whereas a null destination rectangle means the whole
    // surface.
    if (!destSurface || !srcMemory || !srcRect)
        return D3DERR_INVALIDCALL;
    if (srcFormat == D3DFMT_UNKNOWN || isEmpty(*srcRect))
        return E_FAIL;

    D3DSURFACE_DESC desc;
    if (destSurface->GetDesc(&desc) != D3D_OK)
        return D3DERR_INVALIDCALL;
    RECT area{0, 0, LONG(desc.Width), LONG(desc.Height)};
    if (destRect)
    {
        // Reversed or out-of-range rectangles are refused here, so the emptiness test that follows
        // can only meet zero width or height. An empty destination is a success with nothing to
        // do, unlike an empty source, which fails.
        if (destRect->left < 0 || destRect->left > destRect->right || destRect->right > area.right ||
            destRect->top < 0 || destRect->top > destRect->bottom || destRect->bottom > area.bottom)
            return D3DERR_INVALIDCALL;
        if (isEmpty(*destRect))
            return D3D_OK;
        area = *destRect;
    }

    // Looked up before the lock, so that an unmapped format can return without anything to unlock.
    const PixelFormat sourceFormat = D3D9Mappings::_getPF(srcFormat);
    const PixelFormat targetFormat = D3D9Mappings::_getPF(desc.Format);
    if (sourceFormat == PF_UNKNOWN || targetFormat == PF_UNKNOWN)
        return E_NOTIMPL;

    D3DLOCKED_RECT locked;
    // With a rectangle given, pBits points at that rectangle's top left pixel, so the target box
    // below must not add the offset again.
    if (destSurface->LockRect(&locked, destRect, 0) != D3D_OK)
        return D3DXERR_INVALIDDATA;

    // These sizes choose the method. Going from an 8 x 1 level to a 4 x 1 level scales, because
    // one side shrinks. If neither side shrinks, pixels are converted one to one into a part of
    // the target that has the source's size, as bulkPixelConversion cannot resize.
    const UINT sourceWidth = UINT(srcRect->right - srcRect->left);
    const UINT sourceHeight = UINT(srcRect->bottom - srcRect->top);
    const UINT targetWidth = UINT(area.right - area.left);
    const UINT targetHeight = UINT(area.bottom - area.top);
    // The cast is there because PixelBox takes a non-const pointer; the source is only read.
    const PixelBox source =
        lockedBox(sourceWidth, sourceHeight, sourceFormat, const_cast<void*>(srcMemory), srcPitch);
    const PixelBox target = lockedBox(targetWidth, targetHeight, targetFormat, locked.pBits, UINT(locked.Pitch));

    // OGRE's pixel functions can throw. The surface has to be unlocked on that path too, or it
    // would stay locked after the exception leaves.
    try
    {
        // A destination too small for the source in either direction (the last levels of
        // a non-square mip chain too) receives it scaled down.
        if (targetWidth < sourceWidth || targetHeight < sourceHeight)
            Image::scale(source, target, Image::FILTER_BILINEAR);
        else
            PixelUtil::bulkPixelConversion(
                source, target.getSubVolume(Box(uint32(srcRect->left), uint32(srcRect->top), uint32(srcRect->right),
                                                uint32(srcRect->bottom))));
    }
    catch (...)
    {
        destSurface->UnlockRect();
        throw;
    }
    destSurface->UnlockRect();
    return D3D_OK;
}

HRESULT LoadSurfaceFromSurface(IDirect3DSurface9* destSurface, const PALETTEENTRY* destPalette,
                               const RECT* destRect, IDirect3DSurface9* srcSurface, const PALETTEENTRY* srcPalette,
                               const RECT* srcRect, DWORD filter, DWORD colorKey)
{
    if (!destSurface || !srcSurface)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    if (srcSurface->GetDesc(&desc) != D3D_OK)
        return D3DERR_INVALIDCALL;
    // Stands in for a null srcRect, which LoadSurfaceFromMemory would reject.
    const RECT whole{0, 0, LONG(desc.Width), LONG(desc.Height)};
    D3DLOCKED_RECT locked;
    // The source stays locked while LoadSurfaceFromMemory locks the destination, so the two must
    // be different surfaces.
    if (srcSurface->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return D3DXERR_INVALIDDATA;
    HRESULT result;
    try
    {
        result = LoadSurfaceFromMemory(destSurface, destPalette, destRect, locked.pBits, desc.Format,
                                       UINT(locked.Pitch), srcPalette, srcRect ? srcRect : &whole, filter, colorKey);
    }
    catch (...)
    {
        srcSurface->UnlockRect();
        throw;
    }
    srcSurface->UnlockRect();
    return result;
}

HRESULT LoadVolumeFromMemory(void*, const PALETTEENTRY*, const void*, const void*, D3DFORMAT, UINT, UINT,
                             const PALETTEENTRY*, const void*, DWORD, DWORD)
{
    refuse("Ogre::LoadVolumeFromMemory");
}

HRESULT LoadVolumeFromVolume(void*, const PALETTEENTRY*, const void*, void*, const PALETTEENTRY*, const void*, DWORD,
                             DWORD)
{
    refuse("Ogre::LoadVolumeFromVolume");
}

// Fills the levels below srcLevel, each from the one directly above it: with a 256 x 256 source,
// the 128 level is made from 256 and the 64 level from 128. Levels up to and including srcLevel
// are not written.
HRESULT FilterTexture(IDirect3DBaseTexture9* texture, const PALETTEENTRY* palette, UINT srcLevel, DWORD filter)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    // The low 16 bits hold the filter type and the flags lie above them. D3DX_DEFAULT needs its
    // exemption because its low bits are all set.
    if (filter != D3DX_DEFAULT && (filter & 0xFFFF) >= 6)
        return D3DERR_INVALIDCALL;
    // Must come before the range check, which the default value would fail.
    if (srcLevel == D3DX_DEFAULT)
        srcLevel = 0;
    if (srcLevel >= texture->GetLevelCount())
        return D3DERR_INVALIDCALL;

    const D3DRESOURCETYPE type = texture->GetType();
    if (type == D3DRTYPE_VOLUMETEXTURE)
    {
        D3DVOLUME_DESC desc;
        static_cast<IDirect3DVolumeTexture9*>(texture)->GetLevelDesc(srcLevel, &desc);
        if (filter == D3DX_DEFAULT)
            filter = isPowerOfTwo(desc.Width) && isPowerOfTwo(desc.Height) && isPowerOfTwo(desc.Depth)
                         ? D3DX_FILTER_BOX
                         : D3DX_FILTER_BOX | D3DX_FILTER_DITHER;
        // With no level below srcLevel there is nothing to fill and the call succeeds; otherwise
        // it ends in the exception from LoadVolumeFromVolume.
        if (srcLevel + 1 < texture->GetLevelCount())
            LoadVolumeFromVolume(nullptr, palette, nullptr, nullptr, palette, nullptr, filter, 0);
        return D3D_OK;
    }
    if (type != D3DRTYPE_TEXTURE && type != D3DRTYPE_CUBETEXTURE)
        return D3DERR_INVALIDCALL;

    if (filter == D3DX_DEFAULT)
    {
        D3DSURFACE_DESC desc;
        if (type == D3DRTYPE_TEXTURE)
            static_cast<IDirect3DTexture9*>(texture)->GetLevelDesc(srcLevel, &desc);
        else
            static_cast<IDirect3DCubeTexture9*>(texture)->GetLevelDesc(srcLevel, &desc);
        filter = isPowerOfTwo(desc.Width) && isPowerOfTwo(desc.Height) ? D3DX_FILTER_BOX
                                                                         : D3DX_FILTER_BOX | D3DX_FILTER_DITHER;
    }

    // Each cube face has its own mip chain and is filtered independently.
    const int faces = type == D3DRTYPE_TEXTURE ? 1 : int(D3DCUBEMAP_FACE_COUNT);
    for (int face = 0; face < faces; ++face)
    {
        IDirect3DSurface9* previous = nullptr;
        if (get_surface(type, texture, face, srcLevel, &previous) != D3D_OK)
            continue;
        for (UINT level = srcLevel + 1; level < texture->GetLevelCount(); ++level)
        {
            IDirect3DSurface9* current = nullptr;
            if (get_surface(type, texture, face, level, &current) != D3D_OK)
                break;
            HRESULT result;
            try
            {
                result = LoadSurfaceFromSurface(current, palette, nullptr, previous, palette, nullptr, filter, 0);
            }
            catch (...)
            {
                // Both references are still held when the load throws, so both are released before
                // the exception goes on.
                current->Release();
                previous->Release();
                throw;
            }
            // The level just filled becomes the source for the next one. Dropping the old
            // reference here keeps exactly one held between rounds.
            previous->Release();
            previous = current;
            // Tested after the handover, so previous is the only reference left to release on
            // failure.
            if (result != D3D_OK)
            {
                previous->Release();
                return result;
            }
        }
        // Releases the last level reached, or the source level itself if the loop did not run.
        previous->Release();
    }
    return D3D_OK;
}
}
