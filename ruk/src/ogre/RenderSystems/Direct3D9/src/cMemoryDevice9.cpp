/*
 * Keeps each surface as a zero-filled byte array and builds textures as lists of such surfaces, so
 * pixel work needs no graphics hardware. The device's CreateTexture goes through
 * cMemoryTexture9::create, which makes one surface per mip level; a cube texture does so for each
 * face, and a volume texture stores descriptions only. A texture owns one reference to each of its
 * surfaces and gives it up on destruction, while the surface getters add another for the caller.
 * Through the interface, pixels are reached between LockRect and UnlockRect, with one lock at a
 * time per surface.
 */
#include "ogre/RenderSystems/Direct3D9/src/cMemoryDevice9.h"
#include "ogre/RenderSystems/Direct3D9/src/OgreD3D9Mappings.h"
#include <algorithm>

namespace Ogre
{
namespace
{
// Counts the levels until the largest dimension reaches 1: 256 x 64 gives 9 levels (256, 128 ...
// 1), and 5 x 5 gives 3 (5, 2, 1).
UINT chainLength(UINT width, UINT height, UINT depth = 1)
{
    UINT size = std::max({width, height, depth});
    UINT levels = 1;
    while (size > 1)
    {
        size >>= 1;
        ++levels;
    }
    return levels;
}

// The shorter side stays at 1 once it is used up: level 3 of 16 x 4 is 2 x 1, since 4 >> 3 is 0. A
// chain has at most 32 levels, so the shift stays below the width of UINT.
UINT levelSize(UINT size, UINT level) { return std::max<UINT>(1, size >> level); }

// Gives up the container's own reference only: a surface that a caller still holds outlives its
// texture.
template <class Container>
void releaseAll(Container& surfaces)
{
    for (cMemorySurface9* surface : surfaces)
        if (surface)
            surface->Release();
    surfaces.clear();
}
}

cMemorySurface9* cMemorySurface9::create(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool)
{
    const PixelFormat ogreFormat = D3D9Mappings::_getPF(format);
    // Compressed formats store blocks, so they have no byte size per pixel from which to derive a
    // pitch and pixel addresses.
    if (ogreFormat == PF_UNKNOWN || PixelUtil::isCompressed(ogreFormat) || width == 0 || height == 0)
        return nullptr;
    const D3DSURFACE_DESC desc{format, D3DRTYPE_SURFACE, usage, pool, width, height};
    return new cMemorySurface9(desc, UINT(PixelUtil::getNumElemBytes(ogreFormat)));
}

// The second argument is the size of one pixel in bytes; rows follow each other without padding.
// m_pixels is sized from m_pitch, so m_pitch must stay declared before it in the class, as members
// are initialised in that order.
cMemorySurface9::cMemorySurface9(const D3DSURFACE_DESC& desc, UINT pixelSize)
    : m_desc(desc), m_pitch(desc.Width * pixelSize), m_pixelSize(pixelSize),
      m_pixels(size_t(m_pitch) * desc.Height, 0)
{
}

HRESULT cMemorySurface9::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_desc;
    return D3D_OK;
}

HRESULT cMemorySurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (!locked || m_locked || m_lockFails)
        return D3DERR_INVALIDCALL;
    // Without a rectangle the whole surface is locked. Right and bottom are exclusive, so they may
    // equal the width and height, and an empty rectangle is accepted.
    RECT area{0, 0, LONG(m_desc.Width), LONG(m_desc.Height)};
    if (rect)
    {
        if (rect->left < 0 || rect->top < 0 || rect->left > rect->right || rect->top > rect->bottom ||
            rect->right > area.right || rect->bottom > area.bottom)
            return D3DERR_INVALIDCALL;
        area = *rect;
    }
    locked->Pitch = int(m_pitch);
    // The pointer addresses the rectangle's first pixel, but the pitch stays that of the whole
    // surface. With 8 pixels of 4 bytes per row, left 2 and top 3 give 3 x 32 + 2 x 4 = 104 bytes.
    locked->pBits = m_pixels.data() + size_t(area.top) * m_pitch + size_t(area.left) * m_pixelSize;
    m_locked = true;
    return D3D_OK;
}

HRESULT cMemorySurface9::UnlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

cMemoryTexture9* cMemoryTexture9::create(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                         D3DPOOL pool)
{
    const UINT chain = chainLength(width, height);
    // Zero asks for the full chain, and a count beyond it is cut: 10 levels for 16 x 16 become 5.
    const UINT count = levels == 0 || levels > chain ? chain : levels;
    cMemoryTexture9* texture = new cMemoryTexture9();
    for (UINT level = 0; level < count; ++level)
    {
        cMemorySurface9* surface =
            cMemorySurface9::create(levelSize(width, level), levelSize(height, level), format, usage, pool);
        if (!surface)
        {
            // The new texture holds its only reference, so this deletes it together with the
            // levels already added.
            texture->Release();
            return nullptr;
        }
        texture->m_levels.push_back(surface);
    }
    return texture;
}

cMemoryTexture9::~cMemoryTexture9() { releaseAll(m_levels); }

HRESULT cMemoryTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[level]->GetDesc(desc);
}

HRESULT cMemoryTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
    if (!surface || level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    // The texture keeps its own reference; this one belongs to the caller, who must release it.
    m_levels[level]->AddRef();
    *surface = m_levels[level];
    return D3D_OK;
}

cMemoryCubeTexture9* cMemoryCubeTexture9::create(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
{
    const UINT chain = chainLength(edge, edge);
    cMemoryCubeTexture9* texture = new cMemoryCubeTexture9();
    texture->m_levelCount = levels == 0 || levels > chain ? chain : levels;
    // Faces form the outer loop because lookups rely on the index face x m_levelCount + level:
    // with 4 levels, face 2 level 1 is entry 9.
    for (UINT face = 0; face < D3DCUBEMAP_FACE_COUNT; ++face)
        for (UINT level = 0; level < texture->m_levelCount; ++level)
        {
            const UINT size = levelSize(edge, level);
            cMemorySurface9* surface = cMemorySurface9::create(size, size, format, usage, pool);
            if (!surface)
            {
                texture->Release();
                return nullptr;
            }
            texture->m_surfaces.push_back(surface);
        }
    return texture;
}

cMemoryCubeTexture9::~cMemoryCubeTexture9() { releaseAll(m_surfaces); }

HRESULT cMemoryCubeTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level >= m_levelCount)
        return D3DERR_INVALIDCALL;
    // The first m_levelCount entries belong to face 0, which can answer for the others because all
    // faces share size and format.
    return m_surfaces[level]->GetDesc(desc);
}

HRESULT cMemoryCubeTexture9::GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface)
{
    if (!surface || face >= D3DCUBEMAP_FACE_COUNT || level >= m_levelCount)
        return D3DERR_INVALIDCALL;
    cMemorySurface9* found = m_surfaces[face * m_levelCount + level];
    found->AddRef();
    *surface = found;
    return D3D_OK;
}

cMemoryVolumeTexture9::cMemoryVolumeTexture9(UINT width, UINT height, UINT depth, UINT levels, D3DFORMAT format)
{
    // Depth counts towards the chain: 4 x 4 x 16 has 5 levels, and level 3 is 1 x 1 x 2.
    const UINT chain = chainLength(width, height, depth);
    const UINT count = levels == 0 || levels > chain ? chain : levels;
    for (UINT level = 0; level < count; ++level)
        m_levels.push_back(D3DVOLUME_DESC{format, D3DRTYPE_VOLUME, 0, D3DPOOL_MANAGED, levelSize(width, level),
                                          levelSize(height, level), levelSize(depth, level)});
}

HRESULT cMemoryVolumeTexture9::GetLevelDesc(UINT level, D3DVOLUME_DESC* desc)
{
    if (!desc || level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    *desc = m_levels[level];
    return D3D_OK;
}

// No texture capability bits are set, so neither power-of-two nor square sizes are demanded; the
// largest width and height are 4096.
cMemoryDevice9::cMemoryDevice9() : m_caps{0, 4096, 4096} {}

HRESULT cMemoryDevice9::GetDeviceCaps(D3DCAPS9* caps)
{
    if (!caps || m_capsFail)
        return D3DERR_INVALIDCALL;
    *caps = m_caps;
    return D3D_OK;
}

HRESULT cMemoryDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                      D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = cMemoryTexture9::create(width, height, levels, usage, format, pool);
    // On failure the caller's pointer has been set to null; on success it holds the texture's
    // first reference.
    return *texture ? D3D_OK : D3DERR_INVALIDCALL;
}
}
