/*
 * Tests masks, grids of one bit a pixel, mostly as loaded through their resource manager. A name
 * ending in .mask is decoded from its header and bits; the other names are taken as pictures,
 * whose alpha or red channel becomes the bits. The fixture writes the files, indexes them and only
 * then makes the manager. The tests compare the bits, printed as text, and the log lines, and the
 * last two drive a bare mask with no manager.
 */
#include "resources/cMask.h"
#include "resources/cMaskResourceManager.h"
#include "resources/cRAWImageCodec.h"
#include "resources/textureLimit.h"
#include "support/cResourceTestRoot.h"
#include "support/cLogCapture.h"
#include "support/mediaFiles.h"
#include <OgreImage.h>
#include <OgreResourceGroupManager.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using Bytes = mediaFiles::tBytes;

// Ends each row with a slash, so the text shows the shape too; a mask of zero height gives an
// empty string.
std::string solidPixels(const ruk::cMask& mask)
{
    std::string text;
    for (ruk::UInt y = 0; y < mask.getHeight(); ++y)
    {
        for (ruk::UInt x = 0; x < mask.getWidth(); ++x)
            text += mask.isOpaque(x, y) ? '#' : '.';
        text += '/';
    }
    return text;
}

class Masks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The codecs come first because encodedPng already needs the PNG one during the writes,
        // and index runs after the last write so that it covers every file.
        m_root.loadImageCodecs();
        ruk::cRAWImageCodec::startup();
        m_root.write("masks/three.mask", mediaFiles::mask(3, 3, {0x91, 0x80}));
        m_root.write("masks/oversize.MaSk", mediaFiles::mask(3, 3, {0xFF, 0xFF, 0xFF}));
        m_root.write("masks/short.mask", mediaFiles::mask(20, 2, {0xF0}));
        m_root.write("masks/bad.mask", Bytes{'M', 'A', 'S', 'X', 2, 0, 2, 0, 0xFF});
        m_root.write("masks/tiny.mask", Bytes{'M', 'A', 'S'});
        // Alpha decides for a picture with alpha: 0 is clear, the least step above is solid.
        m_root.write("pictures/abgr.rawimage",
                         mediaFiles::rawImage(0, 3, 1, {255, 255, 255, 0, 0, 0, 0, 1, 9, 9, 9, 255}));
        // Red decides for a picture without alpha.
        m_root.write("pictures/rgb.rawimage", mediaFiles::rawImage(1, 2, 1, {0xE0, 0x07, 0x00, 0x08}));
        m_root.write("pictures/none.rawimage", mediaFiles::rawImage(4, 0, 5, {}));
        // 65535 x 65535 pixels would take 512 MiB of bits; the file holds a few.
        m_root.write("masks/huge.mask", mediaFiles::mask(0xFFFF, 0xFFFF, Bytes(16, 0xFF)));
        m_root.write("masks/wide.mask", mediaFiles::mask(65, 1, Bytes(9, 0xFF)));
        m_root.write("pictures/grid.masks", mediaFiles::rawImage(1, 1, 1, {0x00, 0xF8}));
        m_root.write("pictures/gray.png", encodedPng(Ogre::PF_L8, {0, 200, 0, 1}));
        m_root.write("pictures/rgba.png", encodedPng(Ogre::PF_BYTE_RGBA, {255, 255, 255, 0, 0, 0, 0, 255,
                                                                           0, 0, 0, 0, 255, 0, 0, 90}));
        m_root.index();
        m_manager = std::make_unique<ruk::cMaskResourceManager>();
    }

    void TearDown() override
    {
        // The limit outlives a test, so the value read when the fixture was built is put back. The
        // manager goes before the codec is shut down.
        ruk::setLargestTextureSide(m_largestSide);
        m_manager.reset();
        ruk::cRAWImageCodec::shutdown();
    }

    static Bytes encodedPng(Ogre::PixelFormat format, Bytes pixels)
    {
        Ogre::Image image;
        // The image uses this buffer without a copy, so pixels must live until encode is done. It
        // must hold 4 pixels of the given format: 4 bytes for PF_L8, 16 for PF_BYTE_RGBA.
        image.loadDynamicImage(pixels.data(), 2, 2, format);
        Ogre::DataStreamPtr stream = image.encode("png");
        Bytes png(stream->size());
        stream->read(png.data(), png.size());
        return png;
    }

    ruk::MaskPtr load(const std::string& name)
    {
        return Ogre::static_pointer_cast<ruk::cMask>(m_manager->load(name, ruk::RESOURCE_GROUP_GAME_DATA));
    }

    // Gives the exception's description, or an empty string when the load succeeds; other
    // exception types pass through and fail the test.
    std::string loadError(const std::string& name)
    {
        try
        {
            load(name);
        }
        catch (const Ogre::Exception& e)
        {
            return e.getDescription();
        }
        return "";
    }

    cResourceTestRoot m_root;
    cLogCapture m_log;
    const ruk::UInt m_largestSide = ruk::getLargestTextureSide();
    std::unique_ptr<ruk::cMaskResourceManager> m_manager;
};

TEST_F(Masks, MaskFileBitsRunFromTheTopBitRowAfterRow)
{
    ruk::MaskPtr mask = load("masks/three.mask");
    EXPECT_TRUE(mask->isLoaded());
    EXPECT_EQ(mask->getWidth(), 3u);
    EXPECT_EQ(mask->getHeight(), 3u);
    // 0x91 0x80: bits 0, 3, 7 and 8; pixel (0, 1) is bit 3.
    EXPECT_EQ(solidPixels(*mask), "#../#../.##/");
    EXPECT_EQ(mask->getSize(), 2u + 8u);
    EXPECT_EQ(m_manager->getResourceType(), "Mask");
}

TEST_F(Masks, PayloadSizeRules)
{
    // Longer than the bits: ignored, the size is still taken.
    ruk::MaskPtr oversize = load("masks/oversize.MaSk");
    EXPECT_EQ(oversize->getWidth(), 3u);
    // The payload has 3 bytes where the mask of 3 x 3 pixels has room for 2, so none of it is
    // copied and the pixels stay clear although each bit in the file is set.
    EXPECT_EQ(solidPixels(*oversize), ".../.../.../");
}

// A header is checked against the bits the file holds and against the largest texture
// before the bits are made: such a file is refused with one error line naming it.
TEST_F(Masks, AHeaderClaimingMoreThanTheFileOrATextureHoldsIsRefused)
{
    // At 64, short.mask passes the limit and fails on its bits, 8 held of 40 needed. huge.mask
    // breaks both rules and reports the limit, so that check comes first. wide.mask has enough
    // bits and fails on its width alone.
    ruk::setLargestTextureSide(64);
    const struct
    {
        const char* name;
        const char* error;
    } cases[] = {{"masks/short.mask", "Mask masks/short.mask holds fewer bits than its 20 x 2 pixels"},
                 {"masks/huge.mask", "Mask masks/huge.mask of 65535 x 65535 pixels exceeds the largest texture, 64 "
                                     "pixels a side"},
                 {"masks/wide.mask", "Mask masks/wide.mask of 65 x 1 pixels exceeds the largest texture, 64 "
                                     "pixels a side"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.clear();
        EXPECT_EQ(loadError(c.name), c.error);
        EXPECT_EQ(m_log.count("Error: "), 1u);
        EXPECT_TRUE(m_log.contains(std::string("Error: ") + c.error));
        ruk::MaskPtr mask = Ogre::static_pointer_cast<ruk::cMask>(m_manager->getResourceByName(c.name, ruk::RESOURCE_GROUP_GAME_DATA));
        EXPECT_FALSE(mask->isLoaded());
        EXPECT_EQ(mask->getWidth(), 0u) << "no bits of the claimed size were made";
    }
    // With the limit out of the way the same name is loaded again: a failed load leaves the
    // resource able to retry, and now the 128 bits held are too few.
    ruk::setLargestTextureSide(65536);
    EXPECT_EQ(loadError("masks/huge.mask"), "Mask masks/huge.mask holds fewer bits than its 65535 x 65535 pixels");
}

TEST_F(Masks, FileWithoutMagicFailsTheLoad)
{
    EXPECT_EQ(loadError("masks/bad.mask"), "Mask masks/bad.mask has invalid header");
    EXPECT_TRUE(m_log.contains("Error: Mask masks/bad.mask has invalid header"));
    EXPECT_FALSE(m_manager->getResourceByName("masks/bad.mask", ruk::RESOURCE_GROUP_GAME_DATA)->isLoaded());
    EXPECT_EQ(loadError("masks/tiny.mask"), "Mask masks/tiny.mask has invalid header");
}

TEST_F(Masks, MissingFilesFailWithOgresError)
{
    EXPECT_NE(loadError("masks/absent.mask"), "");
    EXPECT_NE(loadError("pictures/absent.png"), "");
}

TEST_F(Masks, GeneratedFromTheAlphaOrRedChannel)
{
    ruk::MaskPtr alpha = load("pictures/abgr.rawimage");
    EXPECT_TRUE(m_log.contains("Warning: Mask pictures/abgr.rawimage is generated from texture"));
    EXPECT_EQ(solidPixels(*alpha), ".##/");

    ruk::MaskPtr red = load("pictures/rgb.rawimage");
    EXPECT_EQ(solidPixels(*red), ".#/");

    ruk::MaskPtr gray = load("pictures/gray.png");
    EXPECT_EQ(solidPixels(*gray), ".#/.#/");

    ruk::MaskPtr rgba = load("pictures/rgba.png");
    // Alpha wins over colour: the white first pixel has alpha 0 and is clear, the black second one
    // has 255 and is solid.
    EXPECT_EQ(solidPixels(*rgba), ".#/.#/");
}

TEST_F(Masks, NameEndingInMasksIsATexture)
{
    // OGRE has no image codec for the extension, so the generation fails.
    EXPECT_NE(loadError("pictures/grid.masks"), "Mask pictures/grid.masks has invalid header");
    EXPECT_TRUE(m_log.contains("Warning: Mask pictures/grid.masks is generated from texture"));
}

TEST_F(Masks, PictureWithoutRedOrAlphaGivesAnEmptyMask)
{
    ruk::MaskPtr mask = load("pictures/none.rawimage");
    EXPECT_TRUE(mask->isLoaded());
    EXPECT_EQ(mask->getWidth(), 0u);
    EXPECT_TRUE(m_log.contains(
        "Error: Mask texture pictures/none.rawimage has unsupported format. Mast be alpha or red chanel"));
    EXPECT_FALSE(mask->isOpaque(0, 0));
}

TEST_F(Masks, ReloadRunsTheLoadAgainOnTheKeptBits)
{
    ruk::MaskPtr mask = load("masks/three.mask");
    mask->unload();
    EXPECT_EQ(solidPixels(*mask), "#../#../.##/");
    // Changes one bit by hand, so the result shows that load copies the file's bits again over
    // those that unload kept.
    mask->setOpaque(1, 0, true);
    mask->load();
    EXPECT_EQ(solidPixels(*mask), "#../#../.##/");
}

TEST_F(Masks, ManualMasksLoadLikeAnyOther)
{
    Ogre::ResourcePtr mask = m_manager->createResource("masks/three.mask", ruk::RESOURCE_GROUP_GAME_DATA, true);
    // The manual flag asked for above is dropped; OGRE would not read the file of a manual
    // resource by itself.
    EXPECT_FALSE(mask->isManuallyLoaded());
    mask->load();
    EXPECT_EQ(Ogre::static_pointer_cast<ruk::cMask>(mask)->getWidth(), 3u);
}

TEST(Mask, QueriesAreSafeForEveryCoordinate)
{
    ruk::cMask mask(nullptr, "m", 0, "g");
    EXPECT_FALSE(mask.isOpaque(0, 0));
    EXPECT_FALSE(mask.isOpaque(0xFFFFFFFF, 0xFFFFFFFF));
    mask.setOpaque(5, 5, true);

    mask.setSize(3, 3);
    mask.setOpaque(2, 2, true);
    // Each coordinate is checked, not just the bit index: (3, 0) would be bit 3, which belongs to
    // pixel (0, 1), and (0, 3) would be bit 9, still inside the 2 bytes.
    mask.setOpaque(3, 0, true);
    mask.setOpaque(0, 3, true);
    mask.setOpaque(0xFFFFFFFF, 0xFFFFFFFF, true);
    EXPECT_EQ(solidPixels(mask), ".../.../..#/");
    EXPECT_FALSE(mask.isOpaque(3, 0));
    EXPECT_FALSE(mask.isOpaque(0, 3));
    EXPECT_FALSE(mask.isOpaque(0x80000000, 0x80000000));
    mask.setOpaque(2, 2, false);
    EXPECT_EQ(solidPixels(mask), ".../.../.../");
}

TEST(Mask, SetSizeKeepsBitsAndCopyDataNeedsRoom)
{
    ruk::cMask mask(nullptr, "m", 0, "g");
    mask.setSize(4, 4); // 3 bytes
    const Ogre::uint8 bits[] = {0xFF, 0x0F, 0x00, 0x00};
    // The mask has room for 16 / 8 + 1 = 3 bytes, so a copy of 4 is dropped whole; the later copy
    // of 2 fits.
    mask.copyData(bits, 4);
    EXPECT_EQ(solidPixels(mask), "..../..../..../..../");
    mask.copyData(bits, 2);
    EXPECT_EQ(solidPixels(mask), "####/####/..../####/");
    // Bits keep their index, not their pixel: bits 12 to 15 were row 3 at width 4 and are the
    // right half of row 1 at width 8.
    mask.setSize(8, 4); // 5 bytes, the first two keep their bits
    EXPECT_EQ(solidPixels(mask), "########/....####/......../......../");
    mask.setSize(8, 4);
    EXPECT_TRUE(mask.isOpaque(0, 0));
}
}
