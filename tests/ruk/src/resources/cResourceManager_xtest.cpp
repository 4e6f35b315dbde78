#include "resources/cResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include <OgreImage.h>
#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The resource manager over the shipped game data and the tests' own media, with OpenGL rendering.
class ShippedMedia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root.openWindow();
        m_root.loadImageCodecs();
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation("Data/data.pack", "Zip",
                                                                       ruk::RESOURCE_GROUP_GAME_DATA, true);
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation("TestData", "FileSystem",
                                                                       ruk::RESOURCE_GROUP_GAME_DATA, true);
        m_manager = std::make_unique<ruk::cResourceManager>();
        m_manager->initialize();
    }
    void TearDown() override
    {
        m_manager->shutdown();
        m_manager.reset();
    }

    bool isTextureLoaded(const std::string& name)
    {
        Ogre::ResourcePtr texture =
            Ogre::TextureManager::getSingleton().getResourceByName(name, ruk::RESOURCE_GROUP_GAME_DATA);
        return texture && texture->isLoaded();
    }

    cResourceTestRoot m_root;
    cLogCapture m_log;
    std::unique_ptr<ruk::cResourceManager> m_manager;
};

bool near(const Ogre::ColourValue& a, const Ogre::ColourValue& b)
{
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

// Every pixel layout of the tests' RAW images becomes a texture that shows its four
// quarters: red, green, blue and (where the layout has alpha) transparent white.
TEST_F(ShippedMedia, RAWImagesOfEveryLayoutBecomeTextures)
{
    for (const char* layout : {"a8b8g8r8", "r5g6b5", "a4r4g4b4", "a1r5g5b5", "r8g8b8a8"})
    {
        SCOPED_TRACE(layout);
        Ogre::TexturePtr texture = m_manager->getTexture(std::string("textures/quarters_") + layout + ".rawimage");
        EXPECT_EQ(texture->getWidth(), 8u);
        EXPECT_EQ(texture->getHeight(), 4u);
        EXPECT_EQ(texture->getNumMipmaps(), 0u);
        Ogre::Image image;
        texture->convertToImage(image);
        EXPECT_TRUE(near(image.getColourAt(0, 0, 0), Ogre::ColourValue::Red)) << image.getColourAt(0, 0, 0);
        EXPECT_TRUE(near(image.getColourAt(7, 0, 0), Ogre::ColourValue::Green)) << image.getColourAt(7, 0, 0);
        EXPECT_TRUE(near(image.getColourAt(0, 3, 0), Ogre::ColourValue::Blue)) << image.getColourAt(0, 3, 0);
        if (Ogre::PixelUtil::hasAlpha(texture->getFormat()))
        {
            EXPECT_EQ(image.getColourAt(7, 3, 0).a, 0.0f);
        }
    }
}

TEST_F(ShippedMedia, AtlasMembersYieldTheirAtlasTexture)
{
    Ogre::TexturePtr atlas = m_manager->getTexture("textures/button_cancel.png");
    EXPECT_EQ(atlas->getName(), "textures/ui_atlas.png");
    EXPECT_EQ(atlas->getWidth(), 128u);
    EXPECT_EQ(m_manager->getTexture("textures/icon_star.png"), atlas);
    const ruk::sTextureInfo& cancel = m_manager->getTextureInfo("textures/Button_Cancel.png");
    EXPECT_EQ(cancel.atlasRect, ruk::cRect(64, 0, 56, 28));
    EXPECT_FLOAT_EQ(cancel.localRect.left, 0.125f);
    EXPECT_FLOAT_EQ(cancel.localRect.bottom, 0.125f);
    EXPECT_EQ(m_manager->getTexture("textures/menu_back.png")->getHeight(), 768u);
}

TEST_F(ShippedMedia, GroupsOfTheResourceFileLoadAndUnload)
{
    m_manager->loadResourceGroupFromXml("common/resources.xml");
    EXPECT_FALSE(m_log.contains("Warning:"));
    m_manager->loadResourceGroup("common");
    m_manager->loadResourceGroup("mainmenu");
    for (const char* name : {"textures/ui_atlas.png", "textures/button_round.png", "textures/menu_back.png"})
        EXPECT_TRUE(isTextureLoaded(name)) << name;
    // The game's groups hold only what the game shows, none of the tests' media.
    EXPECT_FALSE(isTextureLoaded("textures/quarters_r5g6b5.rawimage"));

    // The round button is in both groups: it stays while "common" is loaded.
    m_manager->unloadResourceGroup("mainmenu");
    EXPECT_FALSE(isTextureLoaded("textures/menu_back.png"));
    EXPECT_TRUE(isTextureLoaded("textures/button_round.png"));
    m_manager->unloadResourceGroup("common");
    EXPECT_FALSE(isTextureLoaded("textures/button_round.png"));
    EXPECT_FALSE(isTextureLoaded("textures/ui_atlas.png"));
}

// The game's textures live in its own group, outside OGRE's global pool: a texture that
// nothing holds any more is unloaded all the same, one still held stays.
TEST_F(ShippedMedia, UnusedTexturesAreUnloadedAndHeldOnesStay)
{
    Ogre::TexturePtr held = m_manager->getTexture("textures/menu_back.png");
    m_manager->getTexture("textures/button_round.png");
    ASSERT_TRUE(isTextureLoaded("textures/button_round.png"));
    m_manager->unloadUnusedTextures();
    EXPECT_FALSE(isTextureLoaded("textures/button_round.png"));
    EXPECT_TRUE(held->isLoaded());
    // Asked for again, it loads again.
    EXPECT_TRUE(m_manager->getTexture("textures/button_round.png")->isLoaded());
}

TEST_F(ShippedMedia, TheShippedMaskMatchesTheOneMadeFromItsPicture)
{
    ruk::MaskPtr file = m_manager->getMask("masks/button_round.mask");
    ruk::MaskPtr generated = m_manager->getMask("textures/button_round.png");
    ASSERT_EQ(file->getWidth(), 32u);
    ASSERT_EQ(generated->getWidth(), 32u);
    int solid = 0;
    for (ruk::UInt y = 0; y < 32; ++y)
        for (ruk::UInt x = 0; x < 32; ++x)
        {
            EXPECT_EQ(file->isOpaque(x, y), generated->isOpaque(x, y)) << x << "," << y;
            solid += file->isOpaque(x, y);
        }
    EXPECT_FALSE(file->isOpaque(0, 0));
    EXPECT_TRUE(file->isOpaque(16, 16));
    EXPECT_GT(solid, 600);
}
}
