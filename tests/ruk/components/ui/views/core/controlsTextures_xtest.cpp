/*
 * Checks pictures, borders and collisions against textures and masks loaded from the game data by
 * a running application. Most tests build a view from a short XML element and compare its
 * rectangles, paddings and sprite vertices with the known sizes of the files. The application is
 * created once for the suite, so a test that changes the engine's textures has to restore them.
 */
#include "resources/iResourceManager.h"
#include "support/cTestApplication.h"
#include "ui/views/core/cBorder.h"
#include "support/xmlText.h"
#include <OgreTextureManager.h>
#include <gtest/gtest.h>

// Control states, borders and mask collisions with the shipped textures and masks,
// loaded by the rendering engine, where the unit tests set sizes and masks by hand.
namespace
{
using namespace ruk;

class cTestPicture : public cPicture
{
public:
    cTestPicture() : cPicture(nullptr) {}
    void rebuilt() { m_changed = false; }
};

class RealTextures : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ms_app = new cTestApplication(false); }
    // Runs once after the last test of the suite, so the views a test makes must be gone by the
    // end of that test.
    static void TearDownTestSuite()
    {
        delete ms_app;
        ms_app = nullptr;
    }

    // The caller owns the picture. The XML document is freed on return, so it serves only during
    // loadXML().
    static std::unique_ptr<cTestPicture> load(const std::string& attributes)
    {
        std::unique_ptr<cTestPicture> picture(new cTestPicture());
        auto xml = xmlDocument("<Picture " + attributes + "/>", "screens/real.xml");
        picture->loadXML(xml.get());
        return picture;
    }

    static cTestApplication* ms_app;
};

// The static member needs this definition outside the class; it stays null until SetUpTestSuite()
// runs.
cTestApplication* RealTextures::ms_app = nullptr;

TEST_F(RealTextures, PlainTextureGivesItsWholeRectangle)
{
    auto picture = load("Picture='textures/controls/bar.png'");
    ASSERT_TRUE(picture->getTexture());
    EXPECT_EQ(picture->getTextureRect(), cRect(0, 0, 64, 8));
    EXPECT_EQ(picture->getImageSize(), Vector2(64, 8));
    EXPECT_EQ(picture->getTexturePadding(), cRect());
}

TEST_F(RealTextures, AtlasEntryIsDrawnFromItsPlaceInTheAtlasWidenedByItsMargins)
{
    auto picture = load("Picture='textures/Button_Cancel.png' Size='64 32' Position='100 100'");
    EXPECT_EQ(picture->getTextureName(), "textures/ui_atlas.png");
    // The stored part is 56 x 28. With margins of 8 on the left and 4 at the bottom it makes up
    // the full 64 x 32 image, and as fractions both margins are 8 / 64 = 4 / 32 = 0.125.
    EXPECT_EQ(picture->getTextureRect(), cRect(64, 0, 56, 28));
    EXPECT_EQ(picture->getImageSize(), Vector2(64, 32));
    EXPECT_FLOAT_EQ(picture->getTexturePadding().left, 0.125f);
    EXPECT_FLOAT_EQ(picture->getTexturePadding().bottom, 0.125f);
    // The quad loses the trimmed margins: 8 units on the left, 4 at the bottom, and
    // shows exactly the member's rectangle of the 128 x 64 atlas.
    const sSpriteElement& quad = picture->getSprite();
    // The position is the centre, so the full picture spans x 68..132 and y 84..116. Without the
    // margins the left edge is 68 + 8 = 76 and the bottom edge 116 - 4 = 112; vertex 0 is the top
    // left corner, vertex 2 the bottom right.
    EXPECT_EQ(quad.vertices[0].position, Vector2(76, 84));
    EXPECT_EQ(quad.vertices[2].position, Vector2(132, 112));
    EXPECT_FLOAT_EQ(quad.vertices[0].uv.x, 64 / 128.0f);
    // The right edge lies at 64 + 56 = 120 of the atlas width of 128.
    EXPECT_FLOAT_EQ(quad.vertices[2].uv.x, 120 / 128.0f);
    EXPECT_FLOAT_EQ(quad.vertices[2].uv.y, 28 / 64.0f);
}

TEST_F(RealTextures, TextureLoadedAfterItWasAssignedFillsItsRectangleAndIsDrawn)
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const String name = "textures/menu_back.png";
    for (bool rectangleSetBefore : {false, true})
    {
        SCOPED_TRACE(rectangleSetBefore ? "rectangle set before" : "empty rectangle");
        // A texture object that has never loaded knows no size.
        if (textures.resourceExists(name, RESOURCE_GROUP_GAME_DATA))
            textures.remove(name, RESOURCE_GROUP_GAME_DATA);
        // Creates the texture object without loading it, so its size is still unknown when the
        // picture receives it.
        Ogre::TexturePtr texture = textures.create(name, RESOURCE_GROUP_GAME_DATA);
        ASSERT_FALSE(texture->isLoaded());
        cTestPicture picture;
        picture.setTexture(texture);
        EXPECT_EQ(picture.getTextureRect(), cRect());
        if (rectangleSetBefore)
            picture.setTextureRect(cRect(16, 0, 16, 16));
        // Clears the mark left by the setters, so that the load alone can set it again.
        picture.rebuilt();
        // The picture is not touched here: loading the texture must reach it. An empty rectangle
        // then grows to the whole 1024 x 768, while one set before is kept.
        texture->load();
        EXPECT_TRUE(picture.isChanged());
        EXPECT_EQ(picture.getTextureRect(), rectangleSetBefore ? cRect(16, 0, 16, 16) : cRect(0, 0, 1024, 768));
        EXPECT_EQ(picture.getImageSize(), rectangleSetBefore ? Vector2(0, 0) : Vector2(1024, 768));
    }
    // Removes the texture object, because the later tests use the same texture manager.
    textures.remove(name, RESOURCE_GROUP_GAME_DATA);
}

TEST_F(RealTextures, BorderCountsItsSlicesInTheTexturesOwnSize)
{
    auto border = std::unique_ptr<cBorder>(new cBorder(nullptr));
    auto xml = xmlDocument("<Frame Picture='textures/controls/frame.png' TextureSize='100 100' Size='40 40' "
                           "Position='20 20' SliceTopLeft='8 8' SliceBottomRight='8 8'/>");
    border->loadXML(xml.get());
    // The file's own 24 x 24 wins over the TextureSize of 100 in the layout.
    EXPECT_EQ(border->getTextureSize(), Vector2(24, 24));
    // The centre is the last sprite. With slices of 8 it covers 8 to 24 - 8 = 16 of the texture;
    // counted in the layout's 100 it would be 8 to 92.
    const sSpriteElement& centre = border->getSprites().back();
    EXPECT_FLOAT_EQ(centre.vertices[0].uv.x, 8 / 24.0f);
    EXPECT_FLOAT_EQ(centre.vertices[2].uv.y, 16 / 24.0f);
    EXPECT_EQ(centre.texture, border->getTexture()->getHandle());
}

TEST_F(RealTextures, ShippedRoundMaskDecidesCollisions)
{
    const MaskPtr round = iResourceManager::getSingletonPtr()->getMask("masks/button_round.mask");
    ASSERT_TRUE(round);
    auto at = [](const Vector2& position) {
        std::unique_ptr<cPicture> control(new cPicture(nullptr));
        control->setSize(Vector2(32, 32));
        control->setPosition(position);
        return control;
    };
    // Positions are centres, so this control spans 84 to 116 on both axes, and the one at (130,
    // 130) spans 114 to 146.
    auto a = at(Vector2(100, 100));
    auto corner = at(Vector2(130, 130));  // the rectangles share a 2 x 2 corner
    auto beside = at(Vector2(120, 100));  // the discs overlap by 10 units
    // An empty MaskPtr means a solid rectangle. A collision needs a spot that is solid in both
    // controls, so one round mask is enough to turn the shared corner into a miss. The mixed cases
    // try the mask on either side.
    const struct
    {
        const char* what;
        cPicture* other;
        MaskPtr mask1, mask2;
        bool collide;
    } cases[] = {
        {"corners without masks", corner.get(), MaskPtr(), MaskPtr(), true},
        {"transparent corners of both discs", corner.get(), round, round, false},
        {"a disc's corner against a solid rectangle", corner.get(), round, MaskPtr(), false},
        {"a solid rectangle against a disc's corner", corner.get(), MaskPtr(), round, false},
        {"overlapping discs", beside.get(), round, round, true},
        {"a disc against a solid rectangle", beside.get(), MaskPtr(), round, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cControl::collide(a.get(), c.other, c.mask1, c.mask2), c.collide) << c.what;
}
}
