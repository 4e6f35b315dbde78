/*
 * Defines the vocabulary that the support layer and the in-memory device share. A device creates a
 * texture, the texture hands out a surface for each level, and the surface exposes its pixels
 * between LockRect and UnlockRect. Methods return data through pointer arguments and report
 * success as an HRESULT, so the result has to be tested before the output is used.
 */
#pragma once
// The small part of Direct3D 9 that the D3DX support layer works with: result codes,
// formats, descriptions and the device, texture and surface interfaces. There is no
// Direct3D on this platform; cMemoryDevice9 answers these interfaces in memory.
#include <cstdint>

// Signed, so the error codes below, which have the top bit set, are negative while D3D_OK is 0.
// The widths are fixed because long has 64 bits on some platforms.
typedef int32_t HRESULT;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef int32_t LONG;

const HRESULT D3D_OK = 0;
const HRESULT D3DERR_INVALIDCALL = HRESULT(0x8876086Cu);
const HRESULT D3DXERR_INVALIDDATA = HRESULT(0x88760B59u);
const HRESULT E_FAIL = HRESULT(0x80004005u);
const HRESULT E_NOTIMPL = HRESULT(0x80004001u);

// The largest UINT, distinct from 0. Taken as a level count by cMemoryTexture9::create, it exceeds
// any chain and so gives the full one.
const UINT D3DX_DEFAULT = UINT(-1);
// A number in the low bits, not a flag, whereas dither is a flag added with |: together they make
// 0x80005. Testing for box with & alone would also match other filters.
const DWORD D3DX_FILTER_BOX = 5;
const DWORD D3DX_FILTER_DITHER = 0x80000;

const DWORD D3DUSAGE_AUTOGENMIPMAP = 0x400;
// Write-only, do-not-clip, points, RT-patches and N-patches: usages no texture may have.
const DWORD D3DUSAGE_NOT_FOR_TEXTURES = 0x1E8;

const DWORD D3DLOCK_READONLY = 0x10;

// Bits of D3DCAPS9::TextureCaps, each tested with &.
const DWORD D3DPTEXTURECAPS_POW2 = 0x2;
const DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;

constexpr UINT makeFourCC(char a, char b, char c, char d)
{
    // The first character lands in the lowest byte: 'D', 'X', 'T', '1' give 0x31545844. The
    // uint8_t casts stop a negative char from spreading its sign over the higher bytes.
    return UINT(uint8_t(a)) | (UINT(uint8_t(b)) << 8) | (UINT(uint8_t(c)) << 16) | (UINT(uint8_t(d)) << 24);
}

// Names list channels from the highest bit down, so A8R8G8B8 lies in little-endian memory as B, G,
// R, A.
enum D3DFORMAT : UINT
{
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_R3G3B2 = 27,
    D3DFMT_A8 = 28,
    D3DFMT_A8R3G3B2 = 29,
    D3DFMT_X4R4G4B4 = 30,
    D3DFMT_A2B10G10R10 = 31,
    D3DFMT_A8B8G8R8 = 32,
    D3DFMT_X8B8G8R8 = 33,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_DXT1 = makeFourCC('D', 'X', 'T', '1'),
    D3DFMT_DXT3 = makeFourCC('D', 'X', 'T', '3'),
    D3DFMT_DXT5 = makeFourCC('D', 'X', 'T', '5'),
};

enum D3DPOOL : UINT
{
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
    D3DPOOL_SCRATCH = 3,
};

enum D3DRESOURCETYPE : UINT
{
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_VOLUME = 2,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VOLUMETEXTURE = 4,
    D3DRTYPE_CUBETEXTURE = 5,
};

// The faces between the two named values are reached by casting 1 to 5; the fixed underlying type
// makes those values valid.
enum D3DCUBEMAP_FACES : UINT
{
    D3DCUBEMAP_FACE_POSITIVE_X = 0,
    D3DCUBEMAP_FACE_COUNT = 6,
};

struct RECT
{
    LONG left, top, right, bottom;
};

struct PALETTEENTRY
{
    uint8_t peRed, peGreen, peBlue, peFlags;
};

struct D3DCAPS9
{
    DWORD TextureCaps;
    DWORD MaxTextureWidth;
    DWORD MaxTextureHeight;
};

// cMemorySurface9::create fills this by position, so the order of the fields matters: swapping
// Width and Height would still compile.
struct D3DSURFACE_DESC
{
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Width;
    UINT Height;
};

struct D3DVOLUME_DESC
{
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Width;
    UINT Height;
    UINT Depth;
};

struct D3DLOCKED_RECT
{
    // Bytes from one row to the next; step by this rather than by the width of the locked
    // rectangle.
    int Pitch;
    void* pBits;
};

// Reference counted like every Direct3D object: Release() frees it at zero.
struct IDirect3DResource9
{
    virtual UINT AddRef() = 0;
    virtual UINT Release() = 0;

protected:
    // Protected, so code outside cannot delete through an interface pointer and has to call
    // Release().
    virtual ~IDirect3DResource9() = default;
};

struct IDirect3DSurface9 : IDirect3DResource9
{
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

struct IDirect3DBaseTexture9 : IDirect3DResource9
{
    virtual D3DRESOURCETYPE GetType() = 0;
    virtual UINT GetLevelCount() = 0;
};

struct IDirect3DTexture9 : IDirect3DBaseTexture9
{
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    // The surface arrives with a reference of its own, to be released apart from the texture's.
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;
};

struct IDirect3DCubeTexture9 : IDirect3DBaseTexture9
{
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) = 0;
};

struct IDirect3DVolumeTexture9 : IDirect3DBaseTexture9
{
    virtual HRESULT GetLevelDesc(UINT level, D3DVOLUME_DESC* desc) = 0;
};

struct IDirect3DDevice9 : IDirect3DResource9
{
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, void* sharedHandle) = 0;
};
