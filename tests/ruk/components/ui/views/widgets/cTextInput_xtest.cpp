/*
 * Checks how a text input accepts, refuses, deletes and draws what is typed, without a real
 * keyboard or render loop. A test loads an input from layout attributes, hands key events straight
 * to its static handlers, moves the shared clock by a chosen step and lets the input process it.
 * It then reads back the text, the sprites and a static counter of reported changes. The
 * parameterised suites build on the same fixture and take the width limit, the cursor's place and
 * fading, and the held Backspace through tables of numbers.
 */
#include "resources/iResourceManager.h"
#include "support/cTestApplication.h"
#include "support/xmlText.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/widgets/cTextInput.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>

// The text input typed into with synthetic key events, its frames stepped by hand.
namespace
{
using namespace ruk;

// Keeps one application for a whole suite, and a new screen and key dispatcher for each test. The
// parameterised fixtures inherit the suite hooks, so googletest runs them once per suite and
// ms_app points at one application at a time.
class TextInput : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ms_app = new cTestApplication(false); }
    static void TearDownTestSuite()
    {
        delete ms_app;
        ms_app = nullptr;
    }

    void SetUp() override
    {
        ms_changes = 0;
        m_screen.reset(new cView(nullptr));
        m_screen->show();
        m_screen->enable();
    }

    // A shown, enabled and focused input under the screen, left-aligned at (100, 50).
    cTextInput* load(const std::string& attributes)
    {
        cTextInput* input = new cTextInput(m_screen.get());
        auto xml = xmlDocument("<e Font='Text' Align='1' Position='100 50' " + attributes + "/>");
        input->loadXML(xml.get());
        input->show();
        input->enable();
        input->setFocus(true);
        // Attached last, so the loaded String and the steps above cannot count as changes;
        // ms_changes holds what the test does afterwards.
        input->setOnChange(countChange);
        return input;
    }

    // Calls the handler directly, past the dispatcher, so a key can be sent even to an input whose
    // bindings are gone. The result tells whether the key was handled, not whether the text
    // changed.
    static Bool key(cTextInput* input, OIS::KeyCode code, UInt text = 0)
    {
        return cTextInput::onKeyPressed(input, OIS::KeyEvent(nullptr, code, text));
    }
    static Bool type(cTextInput* input, UInt text) { return key(input, OIS::KC_UNASSIGNED, text); }
    static void type(cTextInput* input, const std::string& text)
    {
        for (char c : text)
            type(input, UInt(static_cast<unsigned char>(c)));
    }
    static Bool release(cTextInput* input, OIS::KeyCode code)
    {
        return cTextInput::onKeyReleased(input, OIS::KeyEvent(nullptr, code, 0));
    }
    // One UI frame of the input that took dt seconds.
    static void frame(cTextInput* input, Float dt)
    {
        static_cast<cTime*>(iTime::getSingletonPtr())->update(dt);
        input->process();
    }

    // The unscaled width of a glyph of the shipped text font.
    static Float glyphWidth(UTFString::code_point code)
    {
        // The font gives glyph edges as fractions of its texture, so a line with the same font
        // supplies the width in pixels. A glyph from 0.25 to 0.30 in a texture 400 wide is 20
        // wide.
        cTextLine probe(nullptr);
        probe.setFont("Text");
        const Ogre::FontPtr font = iResourceManager::getSingletonPtr()->getFont("Text");
        const Ogre::Font::UVRect& rect = font->getGlyphTexCoords(code);
        return (rect.right - rect.left) * Float(probe.getTexture()->getSrcWidth());
    }

    static void countChange(cTextInput*) { ++ms_changes; }

    static cTestApplication* ms_app;
    static int ms_changes;
    // Declared before m_screen and so destroyed after it: the screen is torn down while the
    // dispatcher still exists. No test passes it to an input, yet setFocus changes what it
    // reports.
    cInputManagerUI m_dispatcher;
    std::unique_ptr<cView> m_screen;
};

cTestApplication* TextInput::ms_app = nullptr;
int TextInput::ms_changes = 0;

const sSpriteElement& cursorOf(cTextInput* input) { return input->getSprites().back(); }
Float centreX(const sSpriteElement& quad) { return (quad.vertices[0].position.x + quad.vertices[2].position.x) / 2; }
Float centreY(const sSpriteElement& quad) { return (quad.vertices[0].position.y + quad.vertices[2].position.y) / 2; }

struct sWidthCase
{
    std::string name;
    Float multiplier;
    UInt typed;
    // MaxLength = cursor + width of "AB" and the typed character + slack.
    Float slack;
    bool taken;
};

class TextInputWidth : public TextInput, public ::testing::WithParamInterface<sWidthCase>
{
};

// Characters and blanks are both measured at the line's scale, and the limit is strict.
TEST_P(TextInputWidth, TakesACharacterOnlyWhenTheTextAndCursorStayNarrowerThanTheLimit)
{
    const sWidthCase& c = GetParam();
    const Float m = c.multiplier;
    cTextInput* input = load("String='AB' MaxLength='1000' Multiplier='" + std::to_string(m) + "'");
    UTFString longer("AB");
    longer.append(1, UTFString::unicode_char(c.typed));
    // Blanks and glyphs alike grow the line by their width at the line's scale.
    const Float typedWidth = c.typed == ' ' ? 10 * m : glyphWidth(c.typed) * m;
    EXPECT_NEAR(input->measureWidth(longer) - input->getWidth(), typedWidth, 1e-3);
    // The limit is built from the input's own measure, so slack alone decides: at 0 the text and
    // cursor would be exactly as wide as the limit and the character is refused, at 0.01 it fits.
    input->setMaxLength(input->getCursorWidth() + input->measureWidth(longer) + c.slack);
    // The cursor is as wide as an unscaled '_' glyph, even in the cases with multiplier 2, where
    // the text doubles.
    EXPECT_FLOAT_EQ(input->getCursorWidth(), glyphWidth('_'));
    // A character refused for its width still counts as handled, unlike one refused by the
    // character filter.
    EXPECT_TRUE(type(input, c.typed));
    EXPECT_EQ(input->getText().size(), c.taken ? 3u : 2u);
    EXPECT_EQ(ms_changes, c.taken ? 1 : 0) << "a refused character is no change";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextInputWidth,
    ::testing::Values(sWidthCase{"letterBelowTheLimit", 1, 'C', 0.01f, true},
                      sWidthCase{"letterReachingTheLimit", 1, 'C', 0, false},
                      sWidthCase{"spaceBelowTheLimit", 1, ' ', 0.01f, true},
                      sWidthCase{"spaceReachingTheLimit", 1, ' ', 0, false},
                      sWidthCase{"scaledLetterBelowTheLimit", 2, 'W', 0.5f, true},
                      sWidthCase{"scaledLetterOverTheLimit", 2, 'W', -0.5f, false},
                      sWidthCase{"scaledSpaceBelowTheLimit", 2, ' ', 0.5f, true},
                      sWidthCase{"scaledSpaceOverTheLimit", 2, ' ', -0.5f, false}),
    [](const ::testing::TestParamInfo<sWidthCase>& info) { return info.param.name; });

TEST_F(TextInput, ManyKeysWithinOneFrameStillKeepTheLimit)
{
    cTextInput* input = load("MaxLength='120' Multiplier='1.5'");
    // No frame runs between the 60 keys, so the limit holds only if each key is judged by the text
    // as the previous one left it.
    type(input, std::string(60, 'W'));
    const Float width = input->getWidth();
    EXPECT_LT(input->getCursorWidth() + width, 120);
    EXPECT_GE(input->getCursorWidth() + width + 1.5f * glyphWidth('W'), 120) << "filled up to the limit";
    EXPECT_EQ(ms_changes, int(input->getText().size()));
}

TEST_F(TextInput, EnterFiltersAndMissingGlyphs)
{
    cTextInput* input = load("MaxLength='500'");
    input->setCharFilter([](const UInt& ch) -> Bool { return ch < '0' || ch > '9'; });
    EXPECT_TRUE(type(input, 10)) << "line feed is handled";
    EXPECT_TRUE(type(input, 13)) << "carriage return is handled";
    EXPECT_EQ(ms_changes, 0);
    EXPECT_FALSE(type(input, '5')) << "a refused character is not handled";
    EXPECT_TRUE(type(input, 'x'));
    EXPECT_TRUE(type(input, 0xE9)) << "Latin-1 letters are in the font";
    EXPECT_TRUE(type(input, 0x4E2D)) << "a character the font lacks is dropped silently";
    EXPECT_EQ(input->getText(), UTFString(L"x\u00e9"));
    EXPECT_EQ(ms_changes, 2);
}

TEST_F(TextInput, UnfocusedOrDisabledInputsTakeNoKeysAndShowNoCursor)
{
    cTextInput* input = load("String='ab' MaxLength='500'");
    const size_t glyphs = 2;
    EXPECT_EQ(input->getSprites().size(), glyphs + 1) << "the cursor follows the glyphs";
    EXPECT_TRUE(m_dispatcher.isBindedKeyPress(input, cTextInput::onKeyPressed));

    input->setFocus(false);
    EXPECT_FALSE(m_dispatcher.isBindedKeyPress(input, cTextInput::onKeyPressed));
    EXPECT_FALSE(m_dispatcher.isBindedKeyRelease(input, cTextInput::onKeyReleased));
    EXPECT_EQ(input->getSprites().size(), glyphs);

    input->setFocus(true);
    // The input is not unfocused here: being disabled is enough to hide the cursor and make the
    // handlers return false, and enabling it brings the cursor back without a new setFocus.
    input->disable();
    EXPECT_EQ(input->getSprites().size(), glyphs);
    EXPECT_FALSE(type(input, 'c'));
    EXPECT_FALSE(key(input, OIS::KC_BACK));
    EXPECT_EQ(input->getText(), UTFString("ab"));
    input->enable();
    EXPECT_EQ(input->getSprites().size(), glyphs + 1);
}

// The expected centre is 100 + texts × width + cursors × half the cursor's width. With a text 60
// wide and a cursor 10 wide, the centred case gives 100 + 30 + 5 = 135: the text ends at 130 and
// the cursor starts there.
struct sCursorCase
{
    std::string name;
    UInt align;
    // The cursor's centre from the anchor, in text widths and cursor widths.
    Float texts, cursors;
};

class TextInputCursor : public TextInput, public ::testing::WithParamInterface<sCursorCase>
{
};

TEST_P(TextInputCursor, SitsAfterTheTextsRightEnd)
{
    const sCursorCase& c = GetParam();
    cTextInput* input = load("String='Abc' MaxLength='500'");
    input->setAlign(c.align);
    const Float width = input->getWidth();
    const sSpriteElement& cursor = cursorOf(input);
    EXPECT_NEAR(centreX(cursor), 100 + c.texts * width + c.cursors * input->getCursorWidth() / 2, 1e-3);
    EXPECT_NEAR(centreY(cursor), 50, 1e-3);
    EXPECT_EQ(cursor.texture, input->getTexture()->getHandle());
}

INSTANTIATE_TEST_SUITE_P(Aligns, TextInputCursor,
                         ::testing::Values(sCursorCase{"centred", 0, 0.5f, 1}, sCursorCase{"left", 1, 1, 1},
                                           sCursorCase{"right", 2, 0, 1}, sCursorCase{"otherAsLeft", 5, 1, 1}),
                         [](const ::testing::TestParamInfo<sCursorCase>& info) { return info.param.name; });

// The expected alpha follows half a sine wave per period: a quarter of 0.7 s gives sin(45°) =
// 0.70711, the middle gives 1, and 1.05 s is a full period plus a half, so 1 again. A period of 0
// means no fading. The test multiplies it by the input's own alpha of 0.5.
struct sBlinkCase
{
    std::string name;
    Float period, elapsed, alpha;
};

class TextInputBlink : public TextInput, public ::testing::WithParamInterface<sBlinkCase>
{
};

TEST_P(TextInputBlink, CursorFadesInAndOutOncePerPeriod)
{
    const sBlinkCase& c = GetParam();
    cTextInput* input = load("String='a' MaxLength='500' Alpha='0.5' BlinkingPeriod='" + std::to_string(c.period) + "'");
    input->getSprites();
    // Frames of at most a tenth of a second, as a running game has them.
    for (Float left = c.elapsed; left > 0; left -= 0.1f)
        frame(input, std::min(left, 0.1f));
    // The loop above runs no frame for an elapsed time of 0, so one frame of no length is
    // processed instead.
    if (c.elapsed == 0)
        frame(input, 0);
    for (const sSpriteVertex& v : cursorOf(input).vertices)
        EXPECT_NEAR(v.colour.a, 0.5f * c.alpha, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextInputBlink,
                         ::testing::Values(sBlinkCase{"start", 0.7f, 0, 0}, sBlinkCase{"quarter", 0.7f, 0.175f, 0.70711f},
                                           sBlinkCase{"middle", 0.7f, 0.35f, 1},
                                           sBlinkCase{"nextCycle", 0.7f, 1.05f, 1},
                                           sBlinkCase{"noPeriodStaysShown", 0, 0.35f, 1}),
                         [](const ::testing::TestParamInfo<sBlinkCase>& info) { return info.param.name; });

// The deleted count is the press itself plus the repeats. With a period of 0.3 s, 100 frames of
// 0.01 s bring repeats at 0.3, 0.6 and 0.9 s, so 1 + 3 = 4, while 29 frames stop at 0.29 s and
// leave 1. Two frames of 0.5 s also reach 4, so a single frame may delete several characters. A
// period of 0 deletes once per frame: 1 + 5 = 6.
struct sRepeatCase
{
    std::string name;
    Float period, frameTime;
    int frames;
    // X sends further presses while the key is held.
    bool systemRepeat;
    size_t deleted;
};

class TextInputBackspace : public TextInput, public ::testing::WithParamInterface<sRepeatCase>
{
};

// One deletion at the press, then one per period while held.
TEST_P(TextInputBackspace, HeldBackspaceDeletesAtItsPeriod)
{
    const sRepeatCase& c = GetParam();
    cTextInput* input = load("String='abcdefghijkl' MaxLength='1000' BackspacePeriod='" + std::to_string(c.period) + "'");
    EXPECT_TRUE(key(input, OIS::KC_BACK));
    for (int i = 0; i < c.frames; ++i)
    {
        if (c.systemRepeat)
        {
            // A repeated press during a hold is handled, but it neither deletes nor restarts the
            // period, so the count equals that of the case without it.
            EXPECT_TRUE(key(input, OIS::KC_BACK));
        }
        frame(input, c.frameTime);
    }
    EXPECT_TRUE(release(input, OIS::KC_BACK));
    for (int i = 0; i < 30; ++i)
        frame(input, c.frameTime);
    EXPECT_EQ(input->getText().size(), 12 - c.deleted);
    EXPECT_EQ(size_t(ms_changes), c.deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextInputBackspace,
    ::testing::Values(sRepeatCase{"tapped", 0.3f, 1.0f / 60, 1, false, 1},
                      sRepeatCase{"justBeforeTheFirstRepeat", 0.3f, 0.01f, 29, false, 1},
                      sRepeatCase{"oneSecond", 0.3f, 0.01f, 100, false, 4},
                      sRepeatCase{"oneSecondWithSystemRepeat", 0.3f, 0.01f, 100, true, 4},
                      sRepeatCase{"longFramesCatchUp", 0.3f, 0.5f, 2, false, 4},
                      sRepeatCase{"noPeriodOncePerFrame", 0, 0.01f, 5, false, 6}),
    [](const ::testing::TestParamInfo<sRepeatCase>& info) { return info.param.name; });

TEST_F(TextInput, ReleaseRestartsTheRepeatAndEmptyTextsStillReportBackspace)
{
    cTextInput* input = load("String='ab' MaxLength='500'");
    key(input, OIS::KC_BACK);
    frame(input, 0.2f);
    release(input, OIS::KC_BACK);
    key(input, OIS::KC_BACK);
    frame(input, 0.2f);
    EXPECT_TRUE(input->getText().empty()) << "two presses, no repeat yet";
    release(input, OIS::KC_BACK);
    EXPECT_TRUE(key(input, OIS::KC_BACK));
    // An unwanted repeat would not show in the text, which ends up empty either way, but it would
    // raise this count. The 3 are two deletions and the last press on the empty text.
    EXPECT_EQ(ms_changes, 3) << "Backspace on an empty text is still reported";
}

TEST_F(TextInput, AHoldEndsWhenTheInputLosesFocusOrIsDisabled)
{
    cTextInput* input = load("String='abcdefgh' MaxLength='500'");
    key(input, OIS::KC_BACK);
    input->setFocus(false);
    frame(input, 1);
    EXPECT_EQ(input->getText(), UTFString("abcdefg")) << "the release cannot reach an unfocused input";

    input->setFocus(true);
    // The first hold was never released, so this press deletes a character only if it counts as a
    // new one and not as a system repeat.
    key(input, OIS::KC_BACK);
    input->disable();
    // The release comes while the input is disabled, and enabling it afterwards must not resume
    // the hold.
    release(input, OIS::KC_BACK);
    input->enable();
    frame(input, 1);
    EXPECT_EQ(input->getText(), UTFString("abcdef"));
}
}
