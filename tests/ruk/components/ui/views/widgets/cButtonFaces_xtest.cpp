/*
 * Checks which texture, rectangle and frame count a texture button shows in each state, using real
 * game textures in an OpenGL window. Each test loads a button whose element has the same base
 * picture plus the face attributes under test, changes its state through mouse events, the parent
 * or direct calls, and compares what it shows. A face that is not named falls back to the base
 * picture. The resource manager has to run from before the first button is loaded until the screen
 * is gone.
 */
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "resources/cResourceManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/views/widgets/cButton.h"
#include <OgreResourceGroupManager.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace buttonTest;
using ruk::cButton;
using ruk::cButtonPrototype;

const char* const BACK = "textures/menu_back.png";
const char* const ROUND = "textures/button_round.png";
const char* const ATLAS = "textures/ui_atlas.png";
// A piece rather than a texture of its own: a face set to this name reports ATLAS as its texture,
// with the piece's rectangle (64, 0, 56, 28).
const char* const CANCEL_PIECE = "textures/Button_Cancel.png";

// Texture buttons over the shipped game textures, with OpenGL rendering.
class ButtonFaces : public cButtonFixture
{
protected:
    // The order matters: the window and the codecs come first, then the pack is registered, and
    // the resource manager is initialized over it. The base set-up makes the screen last.
    void SetUp() override
    {
        m_root.openWindow();
        m_root.loadImageCodecs();
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation("Data/data.pack", "Zip",
                                                                       ruk::RESOURCE_GROUP_GAME_DATA, true);
        m_resources = std::make_unique<ruk::cResourceManager>();
        m_resources->initialize();
        cButtonFixture::SetUp();
    }
    // Reverse order of the set-up: the screen goes while the resource manager still runs, because
    // buttons use its textures.
    void TearDown() override
    {
        cButtonFixture::TearDown();
        m_resources->shutdown();
        m_resources.reset();
    }

    // A shown, enabled button at (100, 100), 40 × 40, with the element's picture
    // attributes and the given face attributes.
    cButton* load(const std::string& attributes)
    {
        ruk::cXml xml;
        EXPECT_TRUE(parseXml(xml, "<Button Visible='true' Enable='true' Position='100 100' Size='40 40' Picture='" +
                                      std::string(BACK) + "' " + attributes + "/>"));
        cButton* button = new cButton(m_screen.get());
        button->loadXML(&xml);
        return button;
    }

    cResourceTestRoot m_root;
    std::unique_ptr<ruk::cResourceManager> m_resources;
};

TEST_F(ButtonFaces, EachStateShowsItsFaceAndAbsentFacesAreTheElementsPicture)
{
    // The last four columns are the texture names expected per state. In the first row only the
    // hover face is named, so normal, pressed and disabled stay BACK.
    struct
    {
        const char* attributes;
        const char* normal;
        const char* hover;
        const char* pressed;
        const char* disabled;
    } cases[] = {
        {"TextureHover='textures/button_round.png'", BACK, ROUND, BACK, BACK},
        {"TexturePressed='textures/button_round.png' TextureDisabled='textures/icon_star.png'", BACK, BACK, ROUND,
         ATLAS},
        {"", BACK, BACK, BACK, BACK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        cButton* button = load(c.attributes);
        EXPECT_EQ(button->getType(), 24);
        EXPECT_EQ(button->getState(), cButtonPrototype::BS_NORMAL);
        EXPECT_EQ(button->getTextureName(), c.normal);
        move(100, 100);
        EXPECT_EQ(button->getState(), cButtonPrototype::BS_HOVERED);
        EXPECT_EQ(button->getTextureName(), c.hover);
        press(100, 100);
        EXPECT_EQ(button->getTextureName(), c.pressed);
        release(100, 100);
        EXPECT_EQ(button->getTextureName(), c.hover);
        move(300, 300);
        EXPECT_EQ(button->getTextureName(), c.normal);
        m_screen->disable();
        EXPECT_EQ(button->getState(), cButtonPrototype::BS_DISABLED);
        EXPECT_EQ(button->getTextureName(), c.disabled);
        m_screen->enable();
        EXPECT_EQ(button->getTextureName(), c.normal);
        // The next row's button takes the same place, so this one must not stay behind and compete
        // for the pointer; the new frame also allows another press.
        delete button;
        endFrame();
    }
}

// A face named by an atlas piece brings the piece's rectangle; the others keep the
// element's rectangle and frame sheet.
TEST_F(ButtonFaces, AtlasPieceFaceShowsThePieceAndFacesKeepTheElementsFrames)
{
    cButton* button = load("AnimColumns='2' FramesCount='2' TexturePressed='" + std::string(CANCEL_PIECE) + "'");
    const ruk::cRect whole = button->getTextureRect();
    // The rectangle covers the full sheet, not one frame: it stays 1024 × 768 although the sheet
    // has two columns.
    EXPECT_EQ(whole, ruk::cRect(0, 0, 1024, 768));
    move(100, 100);
    press(100, 100);
    EXPECT_EQ(button->getTextureName(), ATLAS);
    EXPECT_EQ(button->getTextureRect(), ruk::cRect(64, 0, 56, 28));
    EXPECT_EQ(button->getFramesCount(), 2u) << "the pressed face starts as a copy of the element's";
    release(100, 100);
    EXPECT_EQ(button->getTextureName(), BACK);
    EXPECT_EQ(button->getTextureRect(), whole);
    EXPECT_EQ(button->getFramesCount(), 2u);
}

TEST_F(ButtonFaces, InactiveButtonKeepsItsDisabledFaceUntilAFaceOfItsStateIsSet)
{
    cButton* button = load("TextureHover='" + std::string(ROUND) + "' TextureDisabled='textures/icon_star.png'");
    button->setInactive(true);
    EXPECT_EQ(button->getTextureName(), ATLAS);
    move(100, 100);
    EXPECT_EQ(button->getState(), cButtonPrototype::BS_HOVERED);
    EXPECT_EQ(button->getTextureName(), ATLAS) << "hovered, but inactive";
    // The stored state's face shows at once, even on an inactive button...
    button->setTextureHover(BACK);
    EXPECT_EQ(button->getTextureName(), BACK);
    // ...until the next state change shows the disabled face again.
    move(300, 300);
    EXPECT_EQ(button->getTextureName(), ATLAS);
    button->setInactive(false);
    // The pointer has left, so this is the normal face; the hover face was ROUND at load and is
    // BACK since the setter.
    EXPECT_EQ(button->getTextureName(), BACK);
    move(100, 100);
    EXPECT_EQ(button->getTextureName(), BACK) << "the new hover face";
}

TEST_F(ButtonFaces, SettersChangeTheFaceOfTheirStateOnly)
{
    cButton* button = load("");
    button->setTexturePressed(ROUND);
    EXPECT_EQ(button->getTextureName(), BACK) << "not pressed";
    // This setter takes a texture object instead of a name, and its face shows at once because the
    // button is in BS_NORMAL.
    button->setTextureNormal(m_resources->getTexture(ROUND));
    EXPECT_EQ(button->getTextureName(), ROUND);
    button->setTextureDisabled(CANCEL_PIECE);
    m_screen->disable();
    EXPECT_EQ(button->getTextureName(), ATLAS);
    EXPECT_EQ(button->getTextureRect(), ruk::cRect(64, 0, 56, 28));
}

TEST_F(ButtonFaces, NoStateChangesNothingAndMarksNothing)
{
    cButton* button = load("TextureHover='" + std::string(ROUND) + "'");
    // Fetching the sprite clears the changed mark left by loading, which the assertion confirms
    // before the real check.
    button->getSprite();
    ASSERT_FALSE(button->isChanged());
    button->setStatePicture(cButtonPrototype::eButtonState(-1));
    EXPECT_FALSE(button->isChanged());
    EXPECT_EQ(button->getTextureName(), BACK);
}

TEST_F(ButtonFaces, CopyHasTheFourFaces)
{
    cButton* button = load("TextureHover='" + std::string(ROUND) + "' TexturePressed='" + CANCEL_PIECE + "'");
    cButton copy(*button);
    copy.setParent(m_screen.get());
    copy.setStatePicture(cButtonPrototype::BS_HOVERED);
    EXPECT_EQ(copy.getTextureName(), ROUND);
    copy.setStatePicture(cButtonPrototype::BS_PRESSED);
    EXPECT_EQ(copy.getTextureRect(), ruk::cRect(64, 0, 56, 28));
    copy.setStatePicture(cButtonPrototype::BS_NORMAL);
    EXPECT_EQ(copy.getTextureName(), BACK);
    // The copy lives on the stack, so it leaves its parent before it is destroyed; the screen
    // lives on until TearDown.
    copy.setParent(nullptr);
}
}
