/*
 * Lays out multi-line texts without a font and checks how they are split into lines, where the
 * line centres fall and when translation happens. setText either rebuilds the lines at once or
 * leaves that to process(), depending on its second argument; replaced lines are handed to the
 * scavenger. A fake string table supplies translations, and the fixture switches localization off,
 * so tests about translation switch it back on. The last tests cover the single text line on its
 * own, including its different order of translating and breaking.
 */
#include "core/cXml.h"
#include "support/cFakeStrings.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextLine.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Line structure, placement and translation of texts; no font is loaded, so every line
// is empty on screen and only its text and position count here.
namespace
{
using namespace ruk;

std::vector<std::string> lineTexts(const cMultilineText& text)
{
    std::vector<std::string> texts;
    for (cTextLine* line : text.getLines())
        texts.push_back(line->m_text.asUTF8());
    return texts;
}

// These are centres, not top edges, so a first line at the top of a box lies half a pitch below
// the edge.
std::vector<Float> lineCentresY(const cMultilineText& text)
{
    std::vector<Float> ys;
    for (cTextLine* line : text.getLines())
        ys.push_back(line->getPosition().y);
    return ys;
}

class MultilineText : public ::testing::Test
{
protected:
    MultilineText() : m_text(new cMultilineText(nullptr)) { m_text->setLocalized(false); }
    ~MultilineText() override
    {
        // The text goes first and the scavenger then frees what is pending. m_strings is destroyed
        // after this body, so the string table outlives both steps.
        delete m_text;
        cScavenger::freeAll();
    }

    cFakeStrings m_strings;
    cMultilineText* m_text;
};

// The expected split of one text. A break is either a line feed or the two characters "/n".
struct sBreakCase
{
    std::string name;
    std::string text;
    std::vector<std::string> lines;
};

class MultilineBreaks : public MultilineText, public ::testing::WithParamInterface<sBreakCase>
{
};

TEST_P(MultilineBreaks, OneLinePerPieceButNoneForAnEmptyEnd)
{
    m_text->setText(UTFString(GetParam().text), true);
    EXPECT_EQ(lineTexts(*m_text), GetParam().lines);
}

// A break at the very end adds no line, but one at the start or next to another does: "A/n/nB"
// gives "A", an empty line and "B".
INSTANTIATE_TEST_SUITE_P(Cases, MultilineBreaks,
                         ::testing::Values(sBreakCase{"empty", "", {}}, sBreakCase{"single", "one", {"one"}},
                                           sBreakCase{"finalBreak", "one/n", {"one"}},
                                           sBreakCase{"finalLineFeed", "one\n", {"one"}},
                                           sBreakCase{"emptyMiddle", "A/n/nB", {"A", "", "B"}},
                                           sBreakCase{"leadingBreak", "/nB", {"", "B"}},
                                           sBreakCase{"mixedBreaks", "a\nb/nc", {"a", "b", "c"}}),
                         [](const ::testing::TestParamInfo<sBreakCase>& info) { return info.param.name; });

struct sVerticalCase
{
    std::string name;
    UInt align;
    std::vector<Float> centres;
};

class MultilineVerticalAlign : public MultilineText, public ::testing::WithParamInterface<sVerticalCase>
{
};

TEST_P(MultilineVerticalAlign, PlacesTheBlockInTheBox)
{
    // Three lines 40 apart in a box 200 high centred on y 300.
    m_text->setPosition(100, 300);
    // The box spans y 200 to 400 and the pitch is 40. Top alignment puts the first centre at 200 +
    // 20 = 220, and bottom alignment puts the last at 400 - 20 = 380.
    m_text->setSize(Vector2(400, 200));
    m_text->setVerticalAlign(GetParam().align);
    m_text->setText("a/nb/nc", true);
    EXPECT_EQ(lineCentresY(*m_text), GetParam().centres);
    for (cTextLine* line : m_text->getLines())
        EXPECT_EQ(line->getPosition().x, 100);
}

// With 3 the first line stands on the text's own y, 300. Bottom alignment gives the same three
// numbers only because of this box height and line count; the next test tells the two apart.
INSTANTIATE_TEST_SUITE_P(Cases, MultilineVerticalAlign,
                         ::testing::Values(sVerticalCase{"centre", 0, {260, 300, 340}},
                                           sVerticalCase{"top", 1, {220, 260, 300}},
                                           sVerticalCase{"bottom", 2, {300, 340, 380}},
                                           sVerticalCase{"none", 3, {300, 340, 380}},
                                           sVerticalCase{"otherValue", 9, {300, 340, 380}}),
                         [](const ::testing::TestParamInfo<sVerticalCase>& info) { return info.param.name; });

TEST_F(MultilineText, BottomAlignKeepsTheLastLineHalfALineAboveTheBottomEdge)
{
    m_text->setPosition(0, 0);
    m_text->setSize(Vector2(100, 300));
    // The bottom edge is at 150, so the last centre is 150 - 20 = 130 and the one before it 90.
    // Without a shift the lines would stand at 0 and 40.
    m_text->setVerticalAlign(2);
    m_text->setText("a/nb", true);
    EXPECT_EQ(lineCentresY(*m_text), (std::vector<Float>{90, 130}));
}

TEST_F(MultilineText, TranslatesItsTextOnceAndItsLinesNotAgain)
{
    // The translation of "key" is itself a key: it must show as it is.
    m_strings.table = {{"key", "other"}, {"other", "wrong"}};
    m_text->setLocalized(true);
    m_text->setText("key", true);
    EXPECT_EQ(m_text->getText().asUTF8(), "other");
    EXPECT_EQ(lineTexts(*m_text), std::vector<std::string>{"other"});
    // Forces a second layout from the text that is already translated. Another look-up would turn
    // "other" into "wrong".
    m_text->changed();
    m_text->makeLines();
    EXPECT_EQ(lineTexts(*m_text), std::vector<std::string>{"other"});

    cTextLine line(nullptr);
    line.setText("key");
    line.getWidth();
    EXPECT_EQ(line.m_text.asUTF8(), "other");
}

TEST_F(MultilineText, KeyIsLookedUpBeforeLineBreaksAreReplaced)
{
    // The key contains the characters "/n" as written. Replacing breaks first would look up a key
    // with a line feed and find nothing; the breaks inside the translation are still split
    // afterwards.
    m_strings.table = {{"two/nlines", "first/nsecond"}};
    m_text->setLocalized(true);
    m_text->setText("two/nlines", true);
    EXPECT_EQ(lineTexts(*m_text), (std::vector<std::string>{"first", "second"}));
}

TEST_F(MultilineText, SameTextDoesNothingEvenWhenImmediate)
{
    m_text->setText("same", true);
    // Copies the line pointers, so the comparison below notices a rebuild even if the new lines
    // had equal texts.
    const cMultilineText::tLines before = m_text->getLines();
    m_text->setText("same", true);
    EXPECT_EQ(m_text->getLines(), before);
}

TEST_F(MultilineText, ChangeWaitsForProcessingUnlessImmediate)
{
    m_text->setText("old", true);
    m_text->setText("new", false);
    EXPECT_EQ(lineTexts(*m_text), std::vector<std::string>{"old"});
    m_text->process();
    EXPECT_EQ(lineTexts(*m_text), std::vector<std::string>{"new"});
    // The old lines are hidden at once and deleted after the frame.
    cScavenger::freeAll();
    // An old line still attached would make this 3.
    EXPECT_EQ(m_text->getChildren().size(), 2u);
}

TEST_F(MultilineText, CopyShowsNothingUntilSetText)
{
    m_text->setText("source", true);
    m_text->setTextInterlinear(25);
    m_text->setVerticalAlign(0);
    // The copy takes over the pitch of 25 and the centred alignment but not the text. Two lines
    // around y 0 therefore stand at -12.5 and 12.5.
    cMultilineText copy(*m_text);
    EXPECT_TRUE(copy.getLines().empty());
    EXPECT_EQ(copy.getText().asUTF8(), "");
    copy.setLocalized(false);
    copy.setText("a/nb", true);
    EXPECT_EQ(lineCentresY(copy), (std::vector<Float>{-12.5f, 12.5f}));
}

TEST_F(MultilineText, MultiplierReachesOnlyLinesOfTheNextLayout)
{
    m_text->setText("a", true);
    // Only stores the value: existing lines keep 1 and the text is not marked as changed, so it
    // takes a new text to apply it.
    m_text->setTextMultiplier(2);
    EXPECT_EQ(m_text->getTextMultiplier(), 2);
    EXPECT_EQ(m_text->getLines().front()->getMultiplier(), 1);
    EXPECT_FALSE(m_text->isChanged());
    m_text->setText("b", true);
    EXPECT_EQ(m_text->getLines().front()->getMultiplier(), 2);
}

TEST_F(MultilineText, LinesTakeTheTextColourAlphaAndRenderType)
{
    m_text->setTextColor(Color(1, 0, 0, 1));
    m_text->setAlpha(0.5f);
    m_text->setRenderType(7);
    m_text->setText("a/nb", true);
    cTextLine* first = m_text->getLines().front();
    cTextLine* last = m_text->getLines().back();
    // The alpha set after the colour replaces the colour's own alpha of 1.
    EXPECT_EQ(first->getColor(), Color(1, 0, 0, 0.5f));
    // Without a vertical shift only the last piece's line takes the text's render type.
    EXPECT_EQ(first->getRenderType(), 32u);
    EXPECT_EQ(last->getRenderType(), 7u);
    // Unlike setRenderType, whose value was picked up during layout, this call reaches every
    // existing line at once, as does setAlpha below.
    m_text->setTextRenderType(9);
    EXPECT_EQ(first->getRenderType(), 9u);
    m_text->setAlpha(0.25f);
    EXPECT_EQ(last->getAlpha(), 0.25f);
}

TEST_F(MultilineText, LayoutElementPlacesLinesFromThePrototype)
{
    auto xml = xmlDocument("<text Position='100 50' String='ignored' Size='300 100' Interlinear='30' "
                           "VerticalAlign='0' Localized='false' Color='1 0 0'><Text>x/ny</Text></text>");
    m_text->setVerticalAlign(1);
    m_text->loadXML(xml.get());
    EXPECT_EQ(lineTexts(*m_text), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(lineCentresY(*m_text), (std::vector<Float>{35, 65}));
    EXPECT_EQ(m_text->getLines().front()->getColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(m_text->getPosition(), Vector2(100, 50));

    // Absent vertical alignment and wrap style mean 3 and 0 whatever was set before.
    auto plain = xmlDocument("<text Position='10 20' String='p/nq' Localized='false'/>");
    m_text->setVerticalAlign(0);
    m_text->setWrapStyle(1);
    m_text->loadXML(plain.get());
    EXPECT_EQ(m_text->getVerticalAlign(), 3u);
    EXPECT_EQ(m_text->getWrapStyle(), 0u);
    // With alignment 3 the first line stands on the new y of 20 and the second follows 30 lower.
    EXPECT_EQ(lineCentresY(*m_text), (std::vector<Float>{20, 50}));
}

// The height is measured from the first line to the last: three lines have two gaps of 40, which
// makes 80. A text without lines has size zero.
TEST_F(MultilineText, TextSizeIsTheBlockOfTheLines)
{
    EXPECT_EQ(m_text->getTextSize(), Vector2(0, 0));
    m_text->setText("a/nb/nc", true);
    // Without a font every line is 0 wide and 0 high.
    EXPECT_EQ(m_text->getTextSize(), Vector2(0, 80));
}

TEST(TextLine, KeepsItsTextWithMultiSpritesOff)
{
    cFakeStrings strings;
    cTextLine line(nullptr);
    line.setLocalized(false);
    line.setMultiSprites(false);
    line.setText("kept");
    EXPECT_EQ(line.m_text.asUTF8(), "kept");
    EXPECT_TRUE(line.isChanged());
}

TEST(TextLine, LayoutElementReplacesLineBreaksAndTranslatesTheResult)
{
    cFakeStrings strings;
    // The key holds a real line feed because a line replaces "/n" before looking the text up, the
    // reverse of cMultilineText::setText.
    strings.table = {{"a\nb", "translated"}};
    cTextLine line(nullptr);
    line.setAlign(2);
    auto xml = xmlDocument("<line String='a/nb'/>");
    line.loadXML(xml.get());
    EXPECT_EQ(line.m_text.asUTF8(), "translated");
    // The element has no alignment, so loading resets the 2 set earlier to 0.
    EXPECT_EQ(line.getAlign(), 0u);
    auto slashes = xmlDocument("<line String='x//nny' Localized='false'/>");
    line.loadXML(slashes.get());
    // Only the second slash forms a break with the n after it; the first slash and the second n
    // stay.
    EXPECT_EQ(line.m_text.asUTF8(), "x/\nny");
}

struct sRotateCase
{
    std::string text;
    std::string rotated;
};

// The string is reversed, but runs of Latin letters and digits keep their inner order: "ab cd!"
// becomes "!cd ab". The two Cyrillic letters do swap, each keeping its bytes together, and
// brackets are moved without being mirrored.
TEST(TextLine, RotateStringKeepsRunsOfLettersAndDigits)
{
    const sRotateCase cases[] = {{"", ""}, {"abc", "abc"}, {"ab cd!", "!cd ab"}, {"a1 b2", "b2 a1"}, {"(x)", ")x("},
                                 {"\xd0\xb0\xd0\xb1 c", "c \xd0\xb1\xd0\xb0"}};
    for (const sRotateCase& c : cases)
        EXPECT_EQ(cTextLine::rotateString(UTFString(c.text)).asUTF8(), c.rotated) << c.text;
    // Each result is a value of its own.
    const UTFString first = cTextLine::rotateString("ab cd");
    const UTFString second = cTextLine::rotateString("xy");
    EXPECT_EQ(first.asUTF8(), "cd ab");
    EXPECT_EQ(second.asUTF8(), "xy");
}
}
