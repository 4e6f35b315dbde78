/*
 * Lays out text with the real fonts of a test application and checks the glyph quads that come
 * out. The fixture sets up the application for each test, and its layout() helper finds the font's
 * texture, whose size layoutTextLine() is given. The tests cover characters the fonts must have,
 * the glyph shown for one they lack, and the reuse of a sprite list that still holds an earlier
 * line.
 */
#include "resources/iResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cTestApplication.h"
#include "ui/utils/textLayout.h"
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>

// The shipped TrueType fonts as the text views use them.
namespace
{
using namespace ruk;

class ShippedFonts : public ::testing::Test
{
protected:
    ShippedFonts() : m_app(false) {}

    sTextExtent layout(const Ogre::FontPtr& font, const UTFString& text, tSpriteElementVector& sprites)
    {
        // Takes the texture's name from the first texture unit of the font's material and looks it
        // up in the font's own resource group.
        const Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(
            font->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName(),
            font->getGroup());
        EXPECT_TRUE(texture);
        const Vector2 size(Float(texture->getSrcWidth()), Float(texture->getSrcHeight()));
        return layoutTextLine(text, *font, size, sTextLook(), Vector2(0, 0), sGlyphPaint(), &sprites);
    }

    cTestApplication m_app;
};

TEST_F(ShippedFonts, CoverLatinLatin1CyrillicAndPunctuation)
{
    cLogCapture log;
    for (const char* name : {"Text", "TextBold"})
    {
        const Ogre::FontPtr font = iResourceManager::getSingletonPtr()->getFont(name);
        ASSERT_TRUE(font && font->isLoaded()) << name;
        tSpriteElementVector sprites;
        const sTextExtent extent = layout(font, UTFString("Grüße, Привет! — «5 €»…"), sprites);
        // The text has 23 characters, four of them blanks, and a blank yields no quad: 23 - 4 =
        // 19.
        EXPECT_EQ(sprites.size(), 19u) << name;
        EXPECT_GT(extent.width, 0) << name;
        EXPECT_GT(extent.height, 0) << name;
    }
    EXPECT_FALSE(log.contains("not found in font"));
}

TEST_F(ShippedFonts, AMissingGlyphShowsAQuestionMarkAndIsReportedOnce)
{
    cLogCapture log;
    const Ogre::FontPtr font = iResourceManager::getSingletonPtr()->getFont("Text");
    tSpriteElementVector sprites, question;
    layout(font, UTFString("A中B中"), sprites);
    layout(font, UTFString("?"), question);
    ASSERT_EQ(sprites.size(), 4u);
    ASSERT_EQ(question.size(), 1u);
    // The missing characters are at 1 and 3; one corner of each quad is compared with the same
    // corner of the question mark.
    EXPECT_EQ(sprites[1].vertices[0].uv, question[0].vertices[0].uv);
    EXPECT_EQ(sprites[3].vertices[2].uv, question[0].vertices[2].uv);
    layout(font, UTFString("中"), sprites);
    // 20013 is U+4E2D. It has been laid out three times by now, twice in the first text and once
    // in the last, yet is logged once.
    EXPECT_EQ(log.count("Code point 20013 not found in font Text"), 1u);
}

// A line laid out again writes over the glyphs of its last text: it shows just what a
// fresh layout of the new text shows, whether the text grew, shrank or kept its length,
// and whatever the elements held before.
TEST_F(ShippedFonts, ALayoutOverAnEarlierOneEqualsAFreshOne)
{
    const Ogre::FontPtr font = iResourceManager::getSingletonPtr()->getFont("Text");
    ASSERT_TRUE(font);
    const std::pair<const char*, const char*> cases[] = {
        {"Grüße 12", "AB"}, {"AB", "Привет 345"}, {"1/3", "2/3"}, {"A B", ""}};
    for (const auto& [before, after] : cases)
    {
        tSpriteElementVector sprites;
        layout(font, UTFString(before), sprites);
        for (sSpriteElement& quad : sprites)
        {
            // Spoils each kept element with a wrong vertex count, operation and vertex list, so
            // the next layout passes only if it sets them all again.
            quad.vertexCount = 3;
            quad.operationType = Ogre::RenderOperation::OT_LINE_LIST;
            quad.vertices.resize(6);
        }
        tSpriteElementVector fresh;
        const sTextExtent over = layout(font, UTFString(after), sprites);
        const sTextExtent anew = layout(font, UTFString(after), fresh);
        EXPECT_EQ(over.width, anew.width) << before << " then " << after;
        // Must hold before the loop, which indexes both lists by the size of the fresh one.
        ASSERT_EQ(sprites.size(), fresh.size()) << before << " then " << after;
        for (size_t i = 0; i < fresh.size(); ++i)
        {
            EXPECT_TRUE(sprites[i].isQuad()) << before << " then " << after << ", glyph " << i;
            ASSERT_EQ(sprites[i].vertices.size(), 4u) << before << " then " << after << ", glyph " << i;
            for (size_t v = 0; v < 4; ++v)
            {
                EXPECT_EQ(sprites[i].vertices[v].position, fresh[i].vertices[v].position) << before << " then " << after;
                EXPECT_EQ(sprites[i].vertices[v].uv, fresh[i].vertices[v].uv) << before << " then " << after;
            }
        }
    }
}
}
