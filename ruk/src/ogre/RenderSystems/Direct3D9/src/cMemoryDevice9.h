#pragma once
// A Direct3D 9 device, textures and surfaces held in main memory: what the D3DX support
// layer needs of a device, with its pixel formats mapped to OGRE's.
#include "ogre/RenderSystems/Direct3D9/src/d3d9Types.h"
#include <cstdint>
#include <vector>

namespace Ogre
{
// AddRef/Release for one of the interfaces; the object deletes itself at zero.
template <class Interface>
class tRefCounted : public Interface
{
public:
    UINT AddRef() override { return ++m_references; }
    UINT Release() override
    {
        const UINT left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    UINT m_references = 1;
};

class cMemorySurface9 : public tRefCounted<IDirect3DSurface9>
{
public:
    // Refused (null) for formats that have no uncompressed OGRE equivalent.
    static cMemorySurface9* create(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    // Lets the next locks fail, as a lost or busy device's surfaces do.
    void setLockFails(bool fails) { m_lockFails = fails; }
    bool isLocked() const { return m_locked; }
    UINT getPitch() const { return m_pitch; }
    uint8_t* getBits() { return m_pixels.data(); }

private:
    cMemorySurface9(const D3DSURFACE_DESC& desc, UINT pitch);

    D3DSURFACE_DESC m_desc;
    UINT m_pitch;
    UINT m_pixelSize;
    std::vector<uint8_t> m_pixels;
    bool m_locked = false;
    bool m_lockFails = false;
};

class cMemoryTexture9 : public tRefCounted<IDirect3DTexture9>
{
public:
    // levels 0 makes the whole chain down to 1 x 1; null for an unusable format.
    static cMemoryTexture9* create(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    UINT GetLevelCount() override { return UINT(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;

    // The level's surface without a new reference.
    cMemorySurface9* level(UINT level) { return m_levels[level]; }

protected:
    ~cMemoryTexture9() override;

private:
    cMemoryTexture9() = default;
    std::vector<cMemorySurface9*> m_levels;
};

class cMemoryCubeTexture9 : public tRefCounted<IDirect3DCubeTexture9>
{
public:
    static cMemoryCubeTexture9* create(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_CUBETEXTURE; }
    UINT GetLevelCount() override { return m_levelCount; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) override;

    cMemorySurface9* surface(UINT face, UINT level) { return m_surfaces[face * m_levelCount + level]; }

protected:
    ~cMemoryCubeTexture9() override;

private:
    cMemoryCubeTexture9() = default;
    UINT m_levelCount = 0;
    std::vector<cMemorySurface9*> m_surfaces;
};

// Volume textures are described only: no layer operation reads their voxels.
class cMemoryVolumeTexture9 : public tRefCounted<IDirect3DVolumeTexture9>
{
public:
    cMemoryVolumeTexture9(UINT width, UINT height, UINT depth, UINT levels, D3DFORMAT format);

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VOLUMETEXTURE; }
    UINT GetLevelCount() override { return UINT(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DVOLUME_DESC* desc) override;

private:
    std::vector<D3DVOLUME_DESC> m_levels;
};

class cMemoryDevice9 : public tRefCounted<IDirect3DDevice9>
{
public:
    cMemoryDevice9();

    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void* sharedHandle) override;

    D3DCAPS9 m_caps;
    // A device that cannot report its capabilities.
    bool m_capsFail = false;
};
}
