/*
 * Loads one RAW image per pixel layout from the game's archive through Ogre's texture manager,
 * then reads the texture back and checks its corner colours. SetUp opens the window, registers the
 * codec and adds the archive before a load can start; TearDown drops the textures before it
 * unregisters the codec.
 */
#include "support/cHeadlessRoot.h"
#include "support/cLogCapture.h"
#include "resources/cRAWImageCodec.h"
#include <OgreImage.h>
#include <OgreTextureManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <gtest/gtest.h>

namespace
{
class RAWTextures : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // Comes first because Ogre's texture manager exists only once a render system is running.
        m_root.openWindow();
        ruk::cRAWImageCodec::startup();
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation("Data/data.pack", "Zip",
                                                                       ruk::RESOURCE_GROUP_GAME_DATA, true);
    }
    void TearDown() override
    {
        Ogre::TextureManager::getSingleton().removeAll();
        ruk::cRAWImageCodec::shutdown();
    }

    cHeadlessRoot m_root;
};

// Every pixel layout of the shipped RAW images becomes a texture that shows its
// four quarters: red, green, blue and (where the layout has alpha) transparent white.
TEST_P(RAWTextures, ShippedImagesBecomeTextures)
{
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().load(std::string("textures/quarters_") + GetParam() + ".rawimage", ruk::RESOURCE_GROUP_GAME_DATA, Ogre::TEX_TYPE_2D, 0);
    EXPECT_EQ(texture->getWidth(), 8u);
    EXPECT_EQ(texture->getHeight(), 4u);
    Ogre::Image image;
    texture->convertToImage(image);
    // Compares colours within 0.05 per channel, leaving room for conversion rounding. Alpha is
    // left out and checked separately.
    auto near = [](const Ogre::ColourValue& a, const Ogre::ColourValue& b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    };
    EXPECT_TRUE(near(image.getColourAt(0, 0, 0), Ogre::ColourValue::Red)) << image.getColourAt(0, 0, 0);
    // The image is 8 x 4, so column 7 and row 3 are its last ones.
    EXPECT_TRUE(near(image.getColourAt(7, 0, 0), Ogre::ColourValue::Green)) << image.getColourAt(7, 0, 0);
    EXPECT_TRUE(near(image.getColourAt(0, 3, 0), Ogre::ColourValue::Blue)) << image.getColourAt(0, 3, 0);
    if (Ogre::PixelUtil::hasAlpha(texture->getFormat()))
        EXPECT_EQ(image.getColourAt(7, 3, 0).a, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RAWTextures, ::testing::Values("a8b8g8r8", "r5g6b5", "a4r4g4b4", "a1r5g5b5", "r8g8b8a8"));
}
