/*
 * Checks helper functions for Direct3D 9 textures, surfaces, matrices and colours against
 * in-memory devices, surfaces and textures. Two tables of cases drive parameterised tests, one for
 * adjusting a texture request and one for loading pixels; the other behaviours have plain tests.
 * The pixel tests share a pattern: fill the source with known colours, make the call, then read
 * raw pixels back from the result. The in-memory objects are reference counted, so a test releases
 * what it creates, and switches on them force the error paths.
 */
#include "ogre/RenderSystems/Direct3D9/src/OgreD3DX9.h"
#include "ogre/RenderSystems/Direct3D9/src/cMemoryDevice9.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <vector>

using namespace Ogre;

namespace
{
const DWORD NO_FLAGS = 0;

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// "64 into 32 scales down" becomes "64_into_32_scales_down", so two names that differ only in
// punctuation would clash.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    // The cast matters because isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!isalnum(uint8_t(ch)))
            ch = '_';
    return name;
}

// One texture request, the capability bits of the device it is made to, and the values the call
// must leave behind.
struct sRequirementCase
{
    const char* name;
    DWORD caps;
    // A level count of 0 asks for the full mip chain down to 1x1.
    UINT width, height, levels;
    DWORD usage;
    D3DFORMAT format;
    D3DPOOL pool;
    HRESULT result;
    // These are compared for refused requests too, so such a row must state what the variables
    // hold after the refusal.
    UINT expectedWidth, expectedHeight, expectedLevels;
    D3DFORMAT expectedFormat;
};

// Full chains count every halving of the larger side: 512x256 gives 10 levels (512, 256, down to
// 1), and 16x4 gives 5 (16, 8, 4, 2, 1), which is also what a request for 20 is cut to. The row
// about the device maximum relies on the limit the memory device reports by itself, since the test
// sets only TextureCaps.
const sRequirementCase REQUIREMENT_CASES[] = {
    {"power of two device rounds 300x200 up", D3DPTEXTURECAPS_POW2, 300, 200, 0, 0, D3DFMT_A8R8G8B8,
     D3DPOOL_MANAGED, D3D_OK, 512, 256, 10, D3DFMT_A8R8G8B8},
    {"DXT1 is answered with A8R8G8B8", NO_FLAGS, 64, 64, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, D3D_OK, 64, 64, 1,
     D3DFMT_A8R8G8B8},
    {"R8G8B8 and unknown become A8R8G8B8", NO_FLAGS, 64, 32, 3, 0, D3DFMT_R8G8B8, D3DPOOL_DEFAULT, D3D_OK, 64, 32, 3,
     D3DFMT_A8R8G8B8},
    {"formats up to 33 stay", NO_FLAGS, 64, 32, 0, 0, D3DFMT_X8B8G8R8, D3DPOOL_DEFAULT, D3D_OK, 64, 32, 7,
     D3DFMT_X8B8G8R8},
    {"size 0 counts as 1", NO_FLAGS, 0, 0, 0, 0, D3DFMT_A8, D3DPOOL_DEFAULT, D3D_OK, 1, 1, 1, D3DFMT_A8},
    {"default sizes give 256x256", NO_FLAGS, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DX_DEFAULT, D3DFMT_A8R8G8B8,
     D3DPOOL_DEFAULT, D3D_OK, 256, 256, 9, D3DFMT_A8R8G8B8},
    {"default width takes the height", NO_FLAGS, D3DX_DEFAULT, 32, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3D_OK, 32,
     32, 6, D3DFMT_A8R8G8B8},
    {"too many levels become the chain", NO_FLAGS, 16, 4, 20, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3D_OK, 16, 4, 5,
     D3DFMT_A8R8G8B8},
    {"square device takes the larger side", D3DPTEXTURECAPS_SQUAREONLY, 64, 16, 1, 0, D3DFMT_A8R8G8B8,
     D3DPOOL_DEFAULT, D3D_OK, 64, 64, 1, D3DFMT_A8R8G8B8},
    {"sizes clamp to the device maximum", D3DPTEXTURECAPS_POW2, 5000, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
     D3D_OK, 4096, 8, 1, D3DFMT_A8R8G8B8},
    {"automatic mip-maps ask for no levels", NO_FLAGS, 64, 64, 5, D3DUSAGE_AUTOGENMIPMAP, D3DFMT_A8R8G8B8,
     D3DPOOL_DEFAULT, D3D_OK, 64, 64, 0, D3DFMT_A8R8G8B8},
    {"write-only usage is refused", NO_FLAGS, 64, 64, 1, 0x8, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3DERR_INVALIDCALL, 64,
     64, 1, D3DFMT_A8R8G8B8},
    {"an unknown pool is refused", NO_FLAGS, 64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL(4), D3DERR_INVALIDCALL, 64, 64, 1,
     D3DFMT_A8R8G8B8},
};

class CheckTextureRequirementsTest : public ::testing::TestWithParam<sRequirementCase>
{
};

TEST_P(CheckTextureRequirementsTest, AdjustsTheRequest)
{
    const sRequirementCase& c = GetParam();
    cMemoryDevice9* device = new cMemoryDevice9();
    device->m_caps.TextureCaps = c.caps;
    // Local copies, because the call adjusts the values through pointers while the table row is
    // const.
    UINT width = c.width, height = c.height, levels = c.levels;
    D3DFORMAT format = c.format;
    EXPECT_EQ(c.result, CheckTextureRequirements(device, &width, &height, &levels, c.usage, &format, c.pool));
    EXPECT_EQ(c.expectedWidth, width);
    EXPECT_EQ(c.expectedHeight, height);
    EXPECT_EQ(c.expectedLevels, levels);
    EXPECT_EQ(c.expectedFormat, format);
    device->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckTextureRequirementsTest, ::testing::ValuesIn(REQUIREMENT_CASES),
                         caseName<sRequirementCase>);

TEST(CheckTextureRequirements, RefusesWithoutDeviceOrCapabilities)
{
    UINT width = 8, height = 8;
    EXPECT_EQ(D3DERR_INVALIDCALL, CheckTextureRequirements(nullptr, &width, &height, nullptr, 0, nullptr, D3DPOOL_DEFAULT));
    cMemoryDevice9* device = new cMemoryDevice9();
    // The device exists here but cannot report its capabilities, which must be refused just like a
    // missing device.
    device->m_capsFail = true;
    EXPECT_EQ(D3DERR_INVALIDCALL, CheckTextureRequirements(device, &width, &height, nullptr, 0, nullptr, D3DPOOL_DEFAULT));
    device->Release();
}

TEST(CheckTextureRequirements, MissingSizePointersGiveTheDefaultChain)
{
    cMemoryDevice9* device = new cMemoryDevice9();
    UINT levels = 0;
    // Absent sizes count as 256x256, whose chain has 9 levels. A null format pointer is accepted
    // as well.
    EXPECT_EQ(D3D_OK, CheckTextureRequirements(device, nullptr, nullptr, &levels, 0, nullptr, D3DPOOL_DEFAULT));
    EXPECT_EQ(9u, levels);
    device->Release();
}

TEST(CreateTexture, MakesOneLevelOfTheAdjustedSizeAndFormat)
{
    cMemoryDevice9* device = new cMemoryDevice9();
    device->m_caps.TextureCaps = D3DPTEXTURECAPS_POW2;
    IDirect3DTexture9* texture = nullptr;
    // The level count of 0 does not give a chain here: the requirement check answers 10 levels for
    // 512x256, but the created texture has one.
    ASSERT_EQ(D3D_OK, CreateTexture(device, 300, 200, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture));
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(1u, texture->GetLevelCount());
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(512u, desc.Width);
    EXPECT_EQ(256u, desc.Height);
    EXPECT_EQ(D3DFMT_A8R8G8B8, desc.Format);
    // Given up before the refused calls below, which receive the same pointer variable.
    texture->Release();
    EXPECT_EQ(D3DERR_INVALIDCALL, CreateTexture(nullptr, 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
    EXPECT_EQ(D3DERR_INVALIDCALL, CreateTexture(device, 8, 8, 1, 0x8, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
    device->Release();
}

// Surfaces of A8R8G8B8 pixels that release themselves.
struct sSurface
{
    // Owned by this struct. Do not copy an sSurface: each copy's destructor would release the same
    // single reference.
    cMemorySurface9* surface;
    sSurface(UINT width, UINT height, D3DFORMAT format = D3DFMT_A8R8G8B8)
        : surface(cMemorySurface9::create(width, height, format, 0, D3DPOOL_MANAGED))
    {
    }
    ~sSurface() { surface->Release(); }
    // Rows are found through the pitch, which may be larger than the visible width. The factor 4
    // ties this and fill to 32-bit formats: with a pitch of 16, pixel (3, 3) starts at byte 3 * 16
    // + 3 * 4 = 60.
    uint32_t pixel(UINT x, UINT y)
    {
        uint32_t value;
        std::memcpy(&value, surface->getBits() + y * surface->getPitch() + x * 4, 4);
        return value;
    }
    void fill(uint32_t value)
    {
        D3DSURFACE_DESC desc;
        surface->GetDesc(&desc);
        for (UINT y = 0; y < desc.Height; ++y)
            for (UINT x = 0; x < desc.Width; ++x)
                std::memcpy(surface->getBits() + y * surface->getPitch() + x * 4, &value, 4);
    }
};

// The two colours differ in all four bytes, so a write to even a single channel is noticed.
const uint32_t UNTOUCHED = 0x11223344;
const uint32_t SOURCE = 0xFF8040C0;

struct sLoadCase
{
    const char* name;
    // The source is a square with this side length.
    UINT sourceSize, targetWidth, targetHeight;
    RECT destRect; // all -1: no rectangle
    HRESULT result;
    // The area that must hold the source colour afterwards; the rest stays untouched.
    RECT written;
};

// The test looks only at left to recognise this marker, so a real rectangle in the table must not
// start at -1.
const RECT NO_RECT{-1, -1, -1, -1};
// As the written area it contains no pixel, so the whole target must keep its old colour.
const RECT EMPTY_RECT{0, 0, 0, 0};

// Without a rectangle, a target at least as large as the source in both directions gets an
// unscaled copy at the top left. A 128x32 target is lower than the 64x64 source, so the image is
// scaled over the whole surface instead. In the last row the rectangle is 24 - 8 = 16 wide and 20
// - 4 = 16 high, the size of the source.
const sLoadCase LOAD_CASES[] = {
    {"64 into 32 scales down", 64, 32, 32, NO_RECT, D3D_OK, {0, 0, 32, 32}},
    {"64 into 64 converts", 64, 64, 64, NO_RECT, D3D_OK, {0, 0, 64, 64}},
    {"64 into 128 converts into the corner", 64, 128, 128, NO_RECT, D3D_OK, {0, 0, 64, 64}},
    {"64 into a 128x32 surface scales", 64, 128, 32, NO_RECT, D3D_OK, {0, 0, 128, 32}},
    {"an empty destination rectangle writes nothing", 64, 64, 64, {10, 10, 10, 40}, D3D_OK, EMPTY_RECT},
    {"a destination rectangle outside is refused", 64, 64, 64, {0, 0, 65, 64}, D3DERR_INVALIDCALL, EMPTY_RECT},
    {"a destination rectangle inside a wider surface", 16, 64, 64, {8, 4, 24, 20}, D3D_OK, {8, 4, 24, 20}},
};

class LoadSurfaceFromMemoryTest : public ::testing::TestWithParam<sLoadCase>
{
};

TEST_P(LoadSurfaceFromMemoryTest, WritesTheExpectedArea)
{
    const sLoadCase& c = GetParam();
    // A single colour survives any scaling filter unchanged, so the pixels can be compared exactly
    // even when the size changes.
    std::vector<uint32_t> source(c.sourceSize * c.sourceSize, SOURCE);
    sSurface target(c.targetWidth, c.targetHeight);
    target.fill(UNTOUCHED);
    const RECT sourceRect{0, 0, LONG(c.sourceSize), LONG(c.sourceSize)};
    const bool hasRect = c.destRect.left != -1;
    EXPECT_EQ(c.result, LoadSurfaceFromMemory(target.surface, nullptr, hasRect ? &c.destRect : nullptr, source.data(),
                                              D3DFMT_A8R8G8B8, c.sourceSize * 4, nullptr, &sourceRect, D3DX_DEFAULT,
                                              0));
    // Holds for refused loads too: no path may leave the target locked.
    EXPECT_FALSE(target.surface->isLocked());
    for (UINT y = 0; y < c.targetHeight; ++y)
        for (UINT x = 0; x < c.targetWidth; ++x)
        {
            // Right and bottom are exclusive. The casts keep the comparison signed, as RECT holds
            // signed values.
            const bool inside = LONG(x) >= c.written.left && LONG(x) < c.written.right && LONG(y) >= c.written.top &&
                                LONG(y) < c.written.bottom;
            // ASSERT stops at the first wrong pixel, where EXPECT could print thousands of
            // messages.
            ASSERT_EQ(inside ? SOURCE : UNTOUCHED, target.pixel(x, y)) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadSurfaceFromMemoryTest, ::testing::ValuesIn(LOAD_CASES),
                         caseName<sLoadCase>);

TEST(LoadSurfaceFromMemory, RefusesBadArguments)
{
    sSurface target(8, 8);
    uint32_t pixels[4] = {0, 0, 0, 0};
    const RECT rect{0, 0, 2, 2};
    // Left equals right, so the width is 0 although the height is 2.
    const RECT empty{2, 0, 2, 2};
    EXPECT_EQ(D3DERR_INVALIDCALL, LoadSurfaceFromMemory(nullptr, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &rect, 0, 0));
    EXPECT_EQ(D3DERR_INVALIDCALL, LoadSurfaceFromMemory(target.surface, nullptr, nullptr, nullptr, D3DFMT_A8R8G8B8, 8, nullptr, &rect, 0, 0));
    EXPECT_EQ(D3DERR_INVALIDCALL, LoadSurfaceFromMemory(target.surface, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 8, nullptr, nullptr, 0, 0));
    // The error code tells the causes apart: an unknown format or an empty source rectangle gives
    // E_FAIL, a known format without a conversion gives E_NOTIMPL, and missing pointers give
    // D3DERR_INVALIDCALL.
    EXPECT_EQ(E_FAIL, LoadSurfaceFromMemory(target.surface, nullptr, nullptr, pixels, D3DFMT_UNKNOWN, 8, nullptr, &rect, 0, 0));
    EXPECT_EQ(E_FAIL, LoadSurfaceFromMemory(target.surface, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &empty, 0, 0));
    EXPECT_EQ(E_NOTIMPL, LoadSurfaceFromMemory(target.surface, nullptr, nullptr, pixels, D3DFMT_X1R5G5B5, 8, nullptr, &rect, 0, 0));
    // Switched on last, so that the calls above fail for their own reasons and not because of the
    // lock.
    target.surface->setLockFails(true);
    EXPECT_EQ(D3DXERR_INVALIDDATA, LoadSurfaceFromMemory(target.surface, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &rect, 0, 0));
}

TEST(LoadSurfaceFromMemory, ConvertsBetweenFormats)
{
    sSurface target(2, 1);
    const uint8_t rgb[6] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}; // B, G, R in memory
    const RECT rect{0, 0, 2, 1};
    // The pitch is 2 pixels of 3 bytes. The bytes 10 20 30 are blue, green and red, and the
    // missing alpha is filled with FF, which gives 0xFF302010.
    ASSERT_EQ(D3D_OK, LoadSurfaceFromMemory(target.surface, nullptr, nullptr, rgb, D3DFMT_R8G8B8, 6, nullptr, &rect, 0, 0));
    EXPECT_EQ(0xFF302010u, target.pixel(0, 0));
    EXPECT_EQ(0xFF605040u, target.pixel(1, 0));
}

TEST(LoadSurfaceFromMemory, ASourceRectangleOutsideTheDestinationThrows)
{
    sSurface target(64, 64);
    std::vector<uint32_t> source(64 * 64, SOURCE);
    // The rectangle is 64x64 like the target, so no scaling is involved, but it ends at 80 and
    // reaches past the 64 pixels of the surface. This case is reported by an exception and not by
    // a result code.
    const RECT rect{16, 16, 80, 80};
    EXPECT_THROW(LoadSurfaceFromMemory(target.surface, nullptr, nullptr, source.data(), D3DFMT_A8R8G8B8, 256, nullptr,
                                       &rect, 0, 0),
                 InvalidParametersException);
    // The lock must be undone even when an exception leaves the function.
    EXPECT_FALSE(target.surface->isLocked());
}

TEST(LoadSurfaceFromSurface, CopiesTheWholeSourceAndUnlocksIt)
{
    sSurface source(4, 4), target(4, 4);
    source.fill(SOURCE);
    EXPECT_EQ(D3D_OK, LoadSurfaceFromSurface(target.surface, nullptr, nullptr, source.surface, nullptr, nullptr, 0, 0));
    EXPECT_EQ(SOURCE, target.pixel(3, 3));
    // The source has to be locked to read its pixels, so it needs the same unlocking as the
    // target.
    EXPECT_FALSE(source.surface->isLocked());
    EXPECT_EQ(D3DERR_INVALIDCALL, LoadSurfaceFromSurface(nullptr, nullptr, nullptr, source.surface, nullptr, nullptr, 0, 0));
    // Here the lock that fails is the source's; the target could still be locked.
    source.surface->setLockFails(true);
    EXPECT_EQ(D3DXERR_INVALIDDATA, LoadSurfaceFromSurface(target.surface, nullptr, nullptr, source.surface, nullptr, nullptr, 0, 0));
}

TEST(FilterTexture, RebuildsEveryLevelBelowTheSource)
{
    // 0 levels asks for the full chain: 256 halves eight times to 1, which makes 9 levels.
    cMemoryTexture9* texture = cMemoryTexture9::create(256, 256, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    ASSERT_EQ(9u, texture->GetLevelCount());
    for (UINT y = 0; y < 256; ++y)
        std::memcpy(texture->level(0)->getBits() + y * texture->level(0)->getPitch(),
                    std::vector<uint32_t>(256, SOURCE).data(), 256 * 4);
    // Each level comes from the one above it, so a level filled out of order would stay empty.
    EXPECT_EQ(D3D_OK, FilterTexture(texture, nullptr, D3DX_DEFAULT, D3DX_DEFAULT));
    for (UINT level = 1; level < 9; ++level)
    {
        uint32_t value;
        // The top left pixel exists at every level, even in the last one of 1x1.
        std::memcpy(&value, texture->level(level)->getBits(), 4);
        EXPECT_EQ(SOURCE, value) << "level " << level;
    }
    texture->Release();
}

TEST(FilterTexture, FinishesANonSquareChain)
{
    // The levels are 8x2, 4x1, 2x1 and 1x1: the height has to stay at 1 while the width goes on
    // halving.
    cMemoryTexture9* texture = cMemoryTexture9::create(8, 2, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    ASSERT_EQ(4u, texture->GetLevelCount());
    std::vector<uint32_t> pixels(16, SOURCE);
    // 8 * 2 pixels of 4 bytes are 64 bytes. Copying them in one block relies on rows that follow
    // each other without padding.
    std::memcpy(texture->level(0)->getBits(), pixels.data(), 64);
    EXPECT_EQ(D3D_OK, FilterTexture(texture, nullptr, 0, D3DX_DEFAULT));
    uint32_t value;
    std::memcpy(&value, texture->level(3)->getBits(), 4);
    EXPECT_EQ(SOURCE, value);
    texture->Release();
}

TEST(FilterTexture, CubeFacesAndRefusals)
{
    cMemoryCubeTexture9* cube = cMemoryCubeTexture9::create(4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    // Each face gets its own colour, SOURCE plus the face number, so faces mixed up while
    // filtering would be noticed.
    for (UINT face = 0; face < 6; ++face)
        std::memcpy(cube->surface(face, 0)->getBits(), std::vector<uint32_t>(16, SOURCE + face).data(), 64);
    EXPECT_EQ(D3D_OK, FilterTexture(cube, nullptr, 0, D3DX_FILTER_BOX));
    for (UINT face = 0; face < 6; ++face)
    {
        uint32_t value;
        // A cube of side 4 has the levels 4, 2 and 1, so level 2 is the last.
        std::memcpy(&value, cube->surface(face, 2)->getBits(), 4);
        EXPECT_EQ(SOURCE + face, value);
    }
    // Source level 3 lies one past the end of the chain, and filter 6 in the next call is one
    // above D3DX_FILTER_BOX.
    EXPECT_EQ(D3DERR_INVALIDCALL, FilterTexture(cube, nullptr, 3, D3DX_DEFAULT));
    EXPECT_EQ(D3DERR_INVALIDCALL, FilterTexture(cube, nullptr, 0, 6));
    EXPECT_EQ(D3DERR_INVALIDCALL, FilterTexture(nullptr, nullptr, 0, D3DX_DEFAULT));
    cube->Release();

    cMemoryVolumeTexture9* volume = new cMemoryVolumeTexture9(4, 4, 4, 0, D3DFMT_A8R8G8B8);
    // A 4x4x4 volume ends at level 2, so filtering from there has nothing to build and succeeds.
    // From level 0 there would be levels to build, and the call throws.
    EXPECT_EQ(D3D_OK, FilterTexture(volume, nullptr, 2, D3DX_DEFAULT));
    EXPECT_THROW(FilterTexture(volume, nullptr, 0, D3DX_DEFAULT), Exception);
    volume->Release();
}

TEST(GetSurface, OnlyTwoDimensionalAndCubeTextures)
{
    cMemoryTexture9* texture = cMemoryTexture9::create(4, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    IDirect3DSurface9* surface = nullptr;
    EXPECT_EQ(D3D_OK, get_surface(D3DRTYPE_TEXTURE, texture, 0, 1, &surface));
    EXPECT_EQ(texture->level(1), surface);
    // The surface comes with a reference of its own, which the caller has to give up.
    surface->Release();
    // The object is still a two-dimensional texture; the type argument alone causes the refusal. A
    // plain EXPECT_THROW could not check the description.
    try
    {
        get_surface(D3DRTYPE_VOLUMETEXTURE, texture, 0, 0, &surface);
        FAIL();
    }
    catch (const RenderingAPIException& e)
    {
        EXPECT_EQ("Unexpected texture type\n", e.getDescription());
    }
    texture->Release();
}

TEST(Refusals, ThrowNotImplementedWithTheirNames)
{
    // Runs a call and returns the source name carried by its exception, so each line below checks
    // the exception type, the description and the name together. Exceptions of another type are
    // not caught here.
    auto source = [](const std::function<void()>& call) -> std::string {
        try
        {
            call();
        }
        catch (const UnimplementedException& e)
        {
            EXPECT_EQ("Not implemented", e.getDescription());
            return e.getSource();
        }
        return "";
    };
    const _PLANE plane{1, 0, 0, 0};
    EXPECT_EQ("Ogre::_PLANE::operator ==", source([&] { (void)(plane == plane); }));
    EXPECT_EQ("Ogre::_PLANE::operator !=", source([&] { (void)(plane != plane); }));
    // Null arguments are enough for these calls, because they are expected to throw and not to do
    // any work.
    EXPECT_EQ("Ogre::CreateCubeTexture", source([] { CreateCubeTexture(nullptr, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, nullptr); }));
    EXPECT_EQ("Ogre::CreateVolumeTexture", source([] { CreateVolumeTexture(nullptr, 4, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, nullptr); }));
    EXPECT_EQ("Ogre::CreateTextureFromFileInMemoryEx", source([] { CreateTextureFromFileInMemoryEx(nullptr, nullptr, 0, 0, 0, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr, nullptr); }));
    EXPECT_EQ("Ogre::CheckCubeTextureRequirements", source([] { CheckCubeTextureRequirements(nullptr, nullptr, nullptr, 0, nullptr, D3DPOOL_MANAGED); }));
    EXPECT_EQ("Ogre::LoadVolumeFromMemory", source([] { LoadVolumeFromMemory(nullptr, nullptr, nullptr, nullptr, D3DFMT_UNKNOWN, 0, 0, nullptr, nullptr, 0, 0); }));
}

// Fills the matrix row by row. Pass exactly sixteen values: std::copy writes as many as it is
// given, so more would run past the matrix and fewer would leave elements unset.
_MATRIX matrix(std::initializer_list<float> values)
{
    _MATRIX m;
    std::copy(values.begin(), values.end(), &m.m[0][0]);
    return m;
}

TEST(Matrices, FollowRowVectorOrder)
{
    const _MATRIX identity = matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // With row vectors the translation sits in the last row, here (5, 6, 7).
    const _MATRIX translate = matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    const _MATRIX scale = matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    EXPECT_TRUE(MatrixIsIdentity(&identity));
    EXPECT_FALSE(MatrixIsIdentity(&translate));

    // Translate, then scale: the translation is scaled too; out aliases an input.
    _MATRIX product = translate;
    MatrixMultiply(&product, &product, &scale);
    // 5 * 2 = 10 and 7 * 2 = 14. Multiplied in the other order, the translation would stay 5 and
    // 7.
    EXPECT_FLOAT_EQ(10, product.m[3][0]);
    EXPECT_FLOAT_EQ(14, product.m[3][2]);

    _MATRIX inverse;
    // The second argument, for the determinant, is optional and may be null.
    MatrixInverse(&inverse, nullptr, &translate);
    EXPECT_FLOAT_EQ(-5, inverse.m[3][0]);
    _MATRIX transposed;
    MatrixTranspose(&transposed, &translate);
    // The 6 stood at [3][1] and changes place with [1][3].
    EXPECT_FLOAT_EQ(6, transposed.m[1][3]);

    // The plane y = 1 (0, 1, 0, -1) moved by the inverse-transpose of a translation by 6 in y.
    const _PLANE plane{0, 1, 0, -1};
    _MATRIX inverseTranspose;
    MatrixTranspose(&inverseTranspose, &inverse);
    _PLANE moved;
    PlaneTransform(&moved, &plane, &inverseTranspose);
    // The normal keeps its direction and y = 1 becomes y = 7, so d is -7. In numbers, the
    // transposed inverse holds -6 at [1][3], and 1 * -6 + -1 * 1 = -7.
    EXPECT_FLOAT_EQ(1, moved.b);
    EXPECT_FLOAT_EQ(-7, moved.d);
}

TEST(NextPowerOfTwo, Bounds)
{
    // 0 gives 1, exact powers stay as they are, and other values round up. Above 0x80000000 no
    // larger power fits into 32 bits, so the result stops there.
    EXPECT_EQ(1u, nextPowerOfTwo(0));
    EXPECT_EQ(1u, nextPowerOfTwo(1));
    EXPECT_EQ(512u, nextPowerOfTwo(300));
    EXPECT_EQ(256u, nextPowerOfTwo(256));
    EXPECT_EQ(0x80000000u, nextPowerOfTwo(0x7FFFFFFFu));
    EXPECT_EQ(0x80000000u, nextPowerOfTwo(0xFFFFFFFFu));
}

TEST(Colour, PacksAndUnpacksA8R8G8B8)
{
    const _COLOR colour(1.0f, 0.5f, 0.0f, 1.0f);
    // The order from the top byte down is alpha, red, green, blue. Channels are cut off and not
    // rounded: 0.5 * 255 = 127.5 becomes 0x7F.
    EXPECT_EQ(0xFFFF7F00u, DWORD(colour));
    // The bytes are alpha 0x80 = 128, red 0xFF = 255, green 0 and blue 0x40 = 64, each divided by
    // 255.
    const _COLOR unpacked(DWORD(0x80FF0040));
    EXPECT_FLOAT_EQ(1.0f, unpacked.r);
    EXPECT_FLOAT_EQ(64.0f / 255.0f, unpacked.b);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, ColourValue(unpacked).a);
    // Out of range channels stay within their own byte.
    EXPECT_EQ(0x00FF0000u, DWORD(_COLOR(1.5f, -0.5f, 0.0f, 0.0f)));
}
}
