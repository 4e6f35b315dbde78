/*
 * Checks where text lines and wrapped paragraphs place their glyphs, and that they really show in
 * the window. Most tests load a view from layout attributes and compare its sprites and extents
 * with sizes worked out from the font's own glyph cells, so the expected numbers follow the font.
 * Tables of cases cover measuring, alignment, wrapping and the vertical placing of blocks. The
 * last test goes further: a sub-logic queues the sprites each frame, the application draws a few
 * frames, and lit pixels are counted in a screenshot inside and outside the expected boxes.
 */
#include "core/cEngine.h"
#include "core/cLogic.h"
#include "core/cXml.h"
#include "core/iSubLogic.h"
#include "render/cSpriteManager.h"
#include "resources/iResourceManager.h"
#include "support/cScreenshot.h"
#include "support/cTestApplication.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextLine.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Text lines and multi-line texts laid out with the shipped TrueType font, read back
// from their sprites and from the window.
namespace
{
using namespace ruk;

// A view loaded from the attributes of one layout element.
template <class tView>
std::unique_ptr<tView> load(const String& attributes)
{
    std::unique_ptr<tView> view(new tView(nullptr));
    // Localized is turned off unless the caller sets it, so a test string is shown as it stands
    // and not looked up as a translation key. Adding it blindly would put the attribute into the
    // element twice, which XML forbids.
    const String localized = attributes.find("Localized=") == String::npos ? "Localized='false' " : "";
    auto xml = xmlDocument("<e Font='Text' " + localized + attributes + "/>");
    view->loadXML(xml.get());
    // Shown, so that its glyphs carry the full alpha of a visible root view.
    view->show();
    return view;
}

class TextWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ms_app = new cTestApplication(false); }
    static void TearDownTestSuite()
    {
        delete ms_app;
        ms_app = nullptr;
    }
    // Runs after the views local to a test body are gone but before TearDownTestSuite deletes the
    // application, so whatever freeAll releases goes while the application still exists.
    ~TextWindow() override { cScavenger::freeAll(); }

    // The unscaled advance of a glyph: its cell width in the font texture.
    static Float glyphWidth(UTFString::code_point code)
    {
        const Ogre::FontPtr font = iResourceManager::getSingletonPtr()->getFont("Text");
        const Ogre::Font::UVRect& rect = font->getGlyphTexCoords(code);
        return (rect.right - rect.left) * textureSize().x;
    }
    // The cell of 'A' stands for the whole font; the measuring test holds the quad of 'B' to the
    // same height.
    static Float cellHeight()
    {
        const Ogre::FontPtr font = iResourceManager::getSingletonPtr()->getFont("Text");
        const Ogre::Font::UVRect& rect = font->getGlyphTexCoords('A');
        return (rect.bottom - rect.top) * textureSize().y;
    }
    static Vector2 textureSize()
    {
        cTextLine probe(nullptr);
        probe.setFont("Text");
        return Vector2(Float(probe.getTexture()->getSrcWidth()), Float(probe.getTexture()->getSrcHeight()));
    }

    static cTestApplication* ms_app;
};

cTestApplication* TextWindow::ms_app = nullptr;

// Vertex 0 is the top left corner, 1 lies on the right edge and 2 on the bottom edge. y grows
// downwards, so a height is positive.
Float left(const sSpriteElement& quad) { return quad.vertices[0].position.x; }
Float right(const sSpriteElement& quad) { return quad.vertices[1].position.x; }
Float width(const sSpriteElement& quad) { return right(quad) - left(quad); }
Float middleY(const sSpriteElement& quad) { return (quad.vertices[0].position.y + quad.vertices[2].position.y) / 2; }
Float height(const sSpriteElement& quad) { return quad.vertices[2].position.y - quad.vertices[0].position.y; }

struct sMeasureCase
{
    std::string name;
    std::string attributes;
    size_t glyphs;
    // The expected width: scale × (glyph advances of "AB" × intersymbol + blanks), where
    // blanks is the number of blanks × SpaceWidth × Intersymbol.
    Float scale, intersymbol, blanks;
};

class TextLineMeasure : public TextWindow, public ::testing::WithParamInterface<sMeasureCase>
{
};

TEST_P(TextLineMeasure, WidthHeightAndGlyphQuads)
{
    const sMeasureCase& c = GetParam();
    auto text = load<cTextLine>("Align='1' Position='200 100' " + c.attributes);
    const tSpriteElementVector& quads = text->getSprites();
    ASSERT_EQ(quads.size(), c.glyphs);
    const Float glyphs = c.glyphs ? glyphWidth('A') + glyphWidth('B') : 0;
    EXPECT_NEAR(text->getWidth(), c.scale * (glyphs * c.intersymbol + c.blanks), 1e-3);
    EXPECT_NEAR(text->getHeight(), c.glyphs ? c.scale * cellHeight() : 0, 1e-3);
    for (const sSpriteElement& quad : quads)
    {
        EXPECT_NEAR(middleY(quad), 100, 1e-3) << "every glyph is centred on the line's y";
        EXPECT_NEAR(height(quad), c.scale * cellHeight(), 1e-3);
        EXPECT_EQ(quad.texture, text->getTexture()->getHandle());
        EXPECT_EQ(quad.renderFlags, text->getRenderType());
    }
    if (c.glyphs == 2)
    {
        // Glyph sizes follow the multiplier only; the intersymbol spreads their centres.
        EXPECT_NEAR(width(quads[0]), c.scale * glyphWidth('A'), 1e-3);
        // A glyph keeps its size in the middle of a cell widened by the intersymbol. With an 'A'
        // 20 wide and Intersymbol 2 the cell is 40 wide, so the glyph starts 10 to the right of
        // the line's start at 200.
        EXPECT_NEAR(left(quads[0]), 200 + c.scale * glyphWidth('A') * (c.intersymbol - 1) / 2, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLineMeasure,
    ::testing::Values(sMeasureCase{"empty", "String=''", 0, 1, 1, 0},
                      sMeasureCase{"blanksOnly", "String='   ' Multiplier='2' SpaceWidth='10' Intersymbol='1.5'", 0,
                                   2, 1.5f, 45},
                      sMeasureCase{"plain", "String='AB'", 2, 1, 1, 0},
                      sMeasureCase{"lineBreakTakesNoRoom", "String='A/nB'", 2, 1, 1, 0},
                      sMeasureCase{"doubled", "String='AB' Multiplier='2'", 2, 2, 1, 0},
                      sMeasureCase{"spread", "String='AB' Intersymbol='2'", 2, 1, 2, 0},
                      sMeasureCase{"blankBetween", "String='A B' SpaceWidth='7'", 2, 1, 1, 7},
                      sMeasureCase{"blankCountsWithIntersymbol", "String='A&#160;B' SpaceWidth='7' Intersymbol='3'",
                                   2, 1, 3, 21}),
    [](const ::testing::TestParamInfo<sMeasureCase>& info) { return info.param.name; });

struct sAlignCase
{
    std::string name;
    UInt align;
    Float multiplier;
    // Where the line starts, as a part of its width left of the anchor.
    Float leftOfAnchor;
};

class TextLineAlign : public TextWindow, public ::testing::WithParamInterface<sAlignCase>
{
};

TEST_P(TextLineAlign, AnchorIsTheMiddleTheRightOrTheLeftEnd)
{
    const sAlignCase& c = GetParam();
    auto text = load<cTextLine>("String='Wave' Position='300 120' Align='" + std::to_string(c.align) +
                                "' Multiplier='" + std::to_string(c.multiplier) + "'");
    const Float w = text->getWidth();
    const tSpriteElementVector& quads = text->getSprites();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_NEAR(left(quads.front()), 300 - c.leftOfAnchor * w, 1e-3);
    EXPECT_NEAR(right(quads.back()), 300 - c.leftOfAnchor * w + w, 1e-3);
    // Glyphs follow each other without gaps.
    for (size_t i = 1; i < quads.size(); ++i)
        EXPECT_NEAR(left(quads[i]), right(quads[i - 1]), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLineAlign,
                         ::testing::Values(sAlignCase{"centre", 0, 1, 0.5f}, sAlignCase{"left", 1, 1, 0},
                                           sAlignCase{"right", 2, 1, 1}, sAlignCase{"otherAsLeft", 3, 1, 0},
                                           sAlignCase{"centreDoubled", 0, 2, 0.5f},
                                           sAlignCase{"leftDoubled", 1, 2, 0}, sAlignCase{"rightDoubled", 2, 2, 1}),
                         [](const ::testing::TestParamInfo<sAlignCase>& info) { return info.param.name; });

TEST_F(TextWindow, MultiplierDoublesSizesAndGapsAroundTheAnchor)
{
    auto once = load<cTextLine>("String='AB' Position='300 50' Align='2'");
    auto twice = load<cTextLine>("String='AB' Position='300 50' Align='2' Multiplier='2'");
    const tSpriteElementVector& a = once->getSprites();
    const tSpriteElementVector& b = twice->getSprites();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(twice->getWidth(), 2 * once->getWidth(), 1e-3);
    EXPECT_NEAR(right(b[1]), 300, 1e-3);
    // The gaps run between glyph centres: widths 20 and 30 give 25. Doubled glyphs without a
    // doubled gap would overlap.
    const Float gapOnce = (left(a[1]) + right(a[1])) / 2 - (left(a[0]) + right(a[0])) / 2;
    const Float gapTwice = (left(b[1]) + right(b[1])) / 2 - (left(b[0]) + right(b[0])) / 2;
    EXPECT_NEAR(gapTwice, 2 * gapOnce, 1e-3);
}

TEST_F(TextWindow, ATextWiderThanTheFitWidthShrinksToItAroundTheAnchor)
{
    auto free = load<cTextLine>("String='Wolfgang' Position='300 50' Align='2' Multiplier='1.5'");
    ASSERT_GT(free->getWidth(), 100);
    auto fitted = load<cTextLine>("String='Wolfgang' Position='300 50' Align='2' Multiplier='1.5' FitWidth='100'");
    EXPECT_NEAR(fitted->getWidth(), 100, 1e-3);
    EXPECT_LT(fitted->getHeight(), free->getHeight());
    EXPECT_NEAR(right(fitted->getSprites().back()), 300, 1e-3);
    // The name field's limit measures at the line's own scale, whatever the fitting.
    EXPECT_NEAR(fitted->measureWidth(fitted->m_text), free->getWidth(), 1e-3);
    // A copy fits as its source does; a text that fits keeps its scale.
    cTextLine copy(*fitted);
    EXPECT_NEAR(copy.getWidth(), 100, 1e-3);
    // The same line gets a short text, so the shrinking has to be worked out anew for it and must
    // leave the multiplier of 1.5 as it was.
    fitted->setText("W");
    auto one = load<cTextLine>("String='W' Multiplier='1.5'");
    EXPECT_NEAR(fitted->getWidth(), one->getWidth(), 1e-3);
}

TEST_F(TextWindow, LaysOutOnlyAfterAChange)
{
    auto text = load<cTextLine>("String='A'");
    const Float one = text->getWidth();
    EXPECT_FALSE(text->isChanged());
    // Setting the values a line already has must not mark it as changed. The test relies on the
    // defaults of alignment 0 and multiplier 1, since the attributes above give neither.
    text->setText("A");
    text->setAlign(0);
    text->setMultiplier(1);
    EXPECT_FALSE(text->isChanged());
    text->setText("AA");
    EXPECT_TRUE(text->isChanged());
    // Asking for the width is what lays the line out, and that clears the changed mark.
    EXPECT_NEAR(text->getWidth(), 2 * one, 1e-3);
    EXPECT_FALSE(text->isChanged());
    // Disabling lays a changed line out before it stops being processed.
    text->show();
    text->enable();
    text->setText("AAA");
    text->disable();
    EXPECT_FALSE(text->isChanged());
    EXPECT_EQ(text->getSprites().size(), 3u);
}

TEST_F(TextWindow, ALocalisedLineShowsItsTranslation)
{
    // The String is a key into the shipped translations, so a new wording there changes the
    // expected text. A key without a translation is shown as it stands.
    auto text = load<cTextLine>("String='Restart application please' Localized='true'");
    EXPECT_EQ(text->m_text.asUTF8(), "Something went wrong. Please restart the game.");
    auto missing = load<cTextLine>("String='no such key' Localized='true'");
    EXPECT_EQ(missing->m_text.asUTF8(), "no such key");
}

TEST_F(TextWindow, ACopySharesTheFontAndShowsTheSameText)
{
    auto text = load<cTextLine>("String='Copy' Multiplier='1.5' Align='2' Position='400 300'");
    cTextLine copy(*text);
    EXPECT_EQ(copy.m_text.asUTF8(), "Copy");
    EXPECT_NEAR(copy.getWidth(), text->getWidth(), 1e-3);
    EXPECT_EQ(copy.getSprites().size(), 4u);
    EXPECT_EQ(copy.getSprites()[0].vertices[0].position, text->getSprites()[0].vertices[0].position);
}

TEST_F(TextWindow, WithoutAFontNothingIsDrawnAndTheExtentStays)
{
    cTextLine text(nullptr);
    text.setLocalized(false);
    text.setText("AB");
    EXPECT_EQ(text.getWidth(), 0);
    EXPECT_TRUE(text.getSprites().empty());
}

// The expected lines are exact, blanks included. In a box 3 W wide, "WW WW" needs more than 4 W,
// so the blank becomes the break and is dropped. A word wider than the box stays whole with style
// 0, while style 1 cuts inside words.
struct sWrapCase
{
    std::string name;
    // The box width as a number of "W" glyph widths (1/24 is the size of a new control).
    Float boxInW;
    UInt style;
    std::string text;
    std::vector<std::string> lines;
};

class MultilineWrap : public TextWindow, public ::testing::WithParamInterface<sWrapCase>
{
};

TEST_P(MultilineWrap, LinesFitTheBoxWhereTheyCan)
{
    const sWrapCase& c = GetParam();
    const Float box = c.boxInW * glyphWidth('W');
    auto text = load<cMultilineText>("Position='500 300' Align='0' WrapText='true' WrapStyle='" +
                                     std::to_string(c.style) + "' Size='" + std::to_string(box) + " 400' String='" +
                                     c.text + "'");
    std::vector<std::string> lines;
    for (cTextLine* line : text->getLines())
        lines.push_back(line->m_text.asUTF8());
    EXPECT_EQ(lines, c.lines);
}

// A box narrower than one glyph, or of negative width, still gets a character or a word on each
// line, so wrapping comes to an end. Style 1 may leave a line shorter than the box allows: 2.5 W
// has room for "WW", yet "WWWWW" becomes "WW", "W" and "WW".
INSTANTIATE_TEST_SUITE_P(
    Cases, MultilineWrap,
    ::testing::Values(sWrapCase{"fits", 20, 0, "WW WW", {"WW WW"}},
                      sWrapCase{"atBlanks", 3, 0, "WW WW WW", {"WW", "WW", "WW"}},
                      sWrapCase{"wideWordStaysWhole", 2.5f, 0, "WWWW W", {"WWWW", "W"}},
                      sWrapCase{"leadingBlankAddsTheRestAndStops", 2.5f, 0, " WWWW WW W", {" WWWW", "WW W"}},
                      sWrapCase{"secondBlankStaysOnTheContinuation", 3, 0, "WWW  WW", {"WWW", " WW"}},
                      sWrapCase{"negativeBoxAtBlanks", -3, 0, "WW W", {"WW", "W"}},
                      sWrapCase{"insideWordsNotAlwaysTheLongestHead", 2.5f, 1, "WWWWW", {"WW", "W", "WW"}},
                      sWrapCase{"insideWordsTrimmed", 2.5f, 1, "WW  WW", {"WW ", "WW"}},
                      sWrapCase{"newControlSize", 1.0f / 24, 1, "WWW", {"W", "W", "W"}},
                      sWrapCase{"negativeBoxInsideWords", -3, 1, "W W", {"W", "W"}},
                      sWrapCase{"breaksAndWrapping", 3, 0, "WW WW/nW", {"WW", "WW", "W"}}),
    [](const ::testing::TestParamInfo<sWrapCase>& info) { return info.param.name; });

// The vertical alignment places the lines, each in a slot 40 high, in a box from y 150 to 450.
// Three lines take 120: centred they sit at 260, 300 and 340; at the top the first is half a slot
// down, 150 + 20 = 170; at the bottom the last is at 450 − 20 = 430. With the value 3 nothing is
// shifted and the first line sits at 300.
struct sBlockCase
{
    std::string name;
    std::string text;
    UInt verticalAlign;
    UInt align;
    // The number of glyphs of every line, and the middle y of every glyph in order.
    std::vector<size_t> glyphs;
    std::vector<Float> middles;
};

class MultilineBlock : public TextWindow, public ::testing::WithParamInterface<sBlockCase>
{
};

TEST_P(MultilineBlock, LinesAreCutAtBreaksAndPlacedInTheBox)
{
    // Lines 40 apart in a box 300 high centred on (500, 300).
    const sBlockCase& c = GetParam();
    auto text = load<cMultilineText>("Position='500 300' Size='400 300' Interlinear='40' String='" + c.text +
                                     "' VerticalAlign='" + std::to_string(c.verticalAlign) + "' Align='" +
                                     std::to_string(c.align) + "'");
    std::vector<size_t> glyphs;
    std::vector<Float> middles;
    for (cTextLine* line : text->getLines())
    {
        const tSpriteElementVector& quads = line->getSprites();
        glyphs.push_back(quads.size());
        for (const sSpriteElement& quad : quads)
            middles.push_back(middleY(quad));
        // An empty line stays in the list and takes up its 40 of height, which is why "A/n/nB" has
        // glyphs at 300 and 380. It has no quads, though, and front or back of an empty vector is
        // undefined.
        if (quads.empty())
            continue;
        // Every line is aligned on the text's x by its own alignment.
        const Float start = left(quads.front()), end = right(quads.back());
        // Lines align on x 500 itself, the middle of the box, and not on its edges: a left-aligned
        // line starts at 500.
        const Float anchor = c.align == 0 ? (start + end) / 2 : c.align == 2 ? end : start;
        EXPECT_NEAR(anchor, 500, 1e-3) << line->m_text.asUTF8();
    }
    EXPECT_EQ(glyphs, c.glyphs);
    ASSERT_EQ(middles.size(), c.middles.size());
    for (size_t i = 0; i < middles.size(); ++i)
        EXPECT_NEAR(middles[i], c.middles[i], 1e-3) << "glyph " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultilineBlock,
    ::testing::Values(sBlockCase{"emptyText", "", 0, 1, {}, {}},
                      sBlockCase{"emptyMiddleLine", "A/n/nB", 3, 1, {1, 0, 1}, {300, 380}},
                      sBlockCase{"noLineForAnEmptyEnd", "AB/n", 3, 1, {2}, {300, 300}},
                      sBlockCase{"blanksLineHasNoGlyphs", "A/n  /nB", 3, 1, {1, 0, 1}, {300, 380}},
                      sBlockCase{"centre", "A/nBC/nD", 0, 0, {1, 2, 1}, {260, 300, 300, 340}},
                      sBlockCase{"top", "A/nBC/nD", 1, 1, {1, 2, 1}, {170, 210, 210, 250}},
                      sBlockCase{"bottom", "A/nBC/nD", 2, 2, {1, 2, 1}, {350, 390, 390, 430}},
                      sBlockCase{"noShift", "A/nBC/nD", 3, 2, {1, 2, 1}, {300, 340, 340, 380}}),
    [](const ::testing::TestParamInfo<sBlockCase>& info) { return info.param.name; });

TEST_F(TextWindow, TextSizeIsTheWidestLineAndTheBlockHeight)
{
    auto text = load<cMultilineText>("String='W/nWWW/nWW' Interlinear='30'");
    const Vector2 size = text->getTextSize();
    EXPECT_NEAR(size.x, 3 * glyphWidth('W'), 1e-3);
    EXPECT_NEAR(size.y, cellHeight() + 60, 1e-3);
}

// Queues the sprites of the given lines every frame, as the UI render pass does.
class cTextQueue : public iSubLogic
{
public:
    void process(Float) override
    {
        cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
        // The previous frame's sprites go first, or the queue would grow with each frame.
        // addSprites is given addresses of the lines' own sprites, so the lines have to outlive
        // the drawing of the frame.
        sprites->clearSprites();
        for (cTextLine* line : lines)
            for (const sSpriteElement& quad : line->getSprites())
                sprites->addSprites(&quad);
    }
    Bool isPaused() override { return false; }
    String getName() override { return "text queue"; }
    void onRegister() override {}
    void onUnregister() override {}

    std::vector<cTextLine*> lines;
};

// Counts the pixels of a rectangle (window pixels, edges included) lit by white text.
int litPixels(const cScreenshot& shot, int x0, int y0, int x1, int y1)
{
    int lit = 0;
    // The rectangle is cut to the window, so one that starts left of pixel 0 is counted from 0,
    // and one wholly outside gives a count of 0.
    for (int y = std::max(0, y0); y <= std::min(shot.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(shot.width() - 1, x1); ++x)
        {
            const cScreenshot::sPixel p = shot.at(x, y);
            lit += p.r > 100 && p.g > 100 && p.b > 100;
        }
    return lit;
}

TEST_F(TextWindow, LinesAndAWrappedParagraphDrawInsideTheirBoxes)
{
    cEngine* engine = ms_app->engine();
    // A manager of the test's own leaves the viewport's listeners before it goes.
    struct sShutDown
    {
        void operator()(cSpriteManager* manager) const
        {
            manager->shutdown();
            delete manager;
        }
    };
    // Declared before the lines, so it is destroyed after them. It stays empty when a sprite
    // manager already exists.
    std::unique_ptr<cSpriteManager, sShutDown> own;
    if (!cSpriteManager::getSingletonPtr())
    {
        own.reset(new cSpriteManager());
        own->initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY);
    }
    auto leftLine = load<cTextLine>("String='Left aligned' Position='512 60' Align='1'");
    auto centreLine = load<cTextLine>("String='Centred' Position='512 140' Align='0'");
    auto rightLine = load<cTextLine>("String='Right aligned' Position='512 220' Align='2'");
    auto localised = load<cTextLine>("String='Restart application please' Localized='true' Position='100 300' "
                                     "Align='1'");
    auto paragraph = load<cMultilineText>(
        "Position='512 520' Size='360 240' Align='0' WrapText='true' VerticalAlign='0' Interlinear='36' "
        "String='Houses, shops and parks grow along the river while the clock keeps running.'");

    cTextQueue queue;
    queue.lines = {leftLine.get(), centreLine.get(), rightLine.get(), localised.get()};
    for (cTextLine* line : paragraph->getLines())
        queue.lines.push_back(line);
    ASSERT_GE(paragraph->getLines().size(), 3u);
    engine->mLogic->addSubLogic(&queue);
    ms_app->frames(3);
    // Taken while the queue is still registered. The queue lives on the stack, so it is removed
    // before the assertion below can leave the test early.
    const cScreenshot shot(engine->mWindow);
    engine->mLogic->removeSubLogic(&queue);
    // The lines go with this test: the manager keeps no pointer to their sprites.
    cSpriteManager::getSingletonPtr()->clearSprites();
    ASSERT_TRUE(shot.ok());

    // Half a glyph cell plus a pixel for rounding; the lines here have no multiplier set, so the
    // unscaled cell height fits them.
    const int half = int(cellHeight() / 2) + 1;
    struct sBand
    {
        cTextLine* line;
        int anchorY;
        int textLeft;
    };
    // The left end follows from each alignment: the anchor itself, the anchor less half the width,
    // or the anchor less the whole width. The dark areas checked below begin two pixels away from
    // the text, which leaves room for cutting to whole pixels.
    const sBand bands[] = {{leftLine.get(), 60, 512},
                           {centreLine.get(), 140, 512 - int(centreLine->getWidth() / 2)},
                           {rightLine.get(), 220, 512 - int(rightLine->getWidth())},
                           {localised.get(), 300, 100}};
    for (const sBand& band : bands)
    {
        const int textRight = band.textLeft + int(band.line->getWidth());
        SCOPED_TRACE(band.line->m_text.asUTF8());
        EXPECT_GT(litPixels(shot, band.textLeft, band.anchorY - half, textRight, band.anchorY + half), 50);
        EXPECT_EQ(litPixels(shot, 0, band.anchorY - half, band.textLeft - 2, band.anchorY + half), 0);
        EXPECT_EQ(litPixels(shot, textRight + 2, band.anchorY - half, 1023, band.anchorY + half), 0);
    }
    // The paragraph stays inside its box, and every one of its lines shows.
    EXPECT_EQ(litPixels(shot, 0, 400, 512 - 180 - 2, 767), 0);
    // The box is 360 wide around 512, so it spans 332 to 692, with two pixels of margin. The
    // limits 1023 and 767 take the window to be 1024 by 768.
    EXPECT_EQ(litPixels(shot, 512 + 180 + 2, 400, 1023, 767), 0);
    for (cTextLine* line : paragraph->getLines())
    {
        const int y = int(line->getPosition().y);
        EXPECT_GT(litPixels(shot, 512 - 180, y - half, 512 + 180, y + half), 50) << line->m_text.asUTF8();
    }
    // The localised line at y 300 and the paragraph's box, whose top is 520 − 120 = 400, must
    // leave this strip between them dark.
    EXPECT_EQ(litPixels(shot, 0, 330, 1023, 400), 0);
}
}
