#include "support/cTestApplication.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The hover animation of a caption laid out with the shipped font: its glyphs read back
// frame by frame while the button's state changes.
namespace
{
using namespace ruk;
typedef cAnimTextButton::cBtnText cCaption;

const cButtonPrototype::eButtonState NONE = cButtonPrototype::eButtonState(-1);

class TextButtonHover : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ms_app = new cTestApplication(false); }
    static void TearDownTestSuite()
    {
        delete ms_app;
        ms_app = nullptr;
    }
    ~TextButtonHover() override { cScavenger::freeAll(); }

    // A button at (100, 100) whose caption "ABCD" hovers 4 units off the line at the
    // speed; the plain animated instance, on which only the hover animation follows the
    // state, unless the button kind is given.
    template <class tButton = cAnimTextButton>
    void load(const std::string& speed)
    {
        m_button.reset(new tButton(nullptr));
        m_button->enable();
        m_button->loadXML(xmlDocument("<Button Enable='true' Position='100 100' Size='80 40'>"
                                      "<Text Font='Text' Localized='false' String='ABCD' SelectedOffset='4' "
                                      "SelectedSpeed='" +
                                      speed + "'/></Button>")
                              .get());
        m_button->show();
        m_caption = m_button->getCaption();
        m_caption->getSprites();
        ASSERT_EQ(m_caption->getSprites().size(), 4u);
    }

    // One frame that took dt seconds: the render pass lays out what changed, then the
    // logic pass processes the caption.
    void frame(Float dt)
    {
        m_caption->getSprites();
        static_cast<cTime*>(iTime::getSingletonPtr())->update(dt);
        m_caption->process();
    }

    // Each glyph's distance from the line, in order.
    std::vector<Float> offsets() const
    {
        std::vector<Float> result;
        for (const sSpriteElement& glyph : m_caption->getSprites())
            result.push_back((glyph.vertices[0].position.y + glyph.vertices[2].position.y) / 2 - 100);
        return result;
    }

    static cTestApplication* ms_app;
    std::unique_ptr<cAnimTextButton> m_button;
    cCaption* m_caption = nullptr;
};

cTestApplication* TextButtonHover::ms_app = nullptr;

// The zigzag of the hover places, at a fraction of the selected offset.
std::vector<Float> zigzag(Float fraction)
{
    const Float d = 4 * fraction;
    return {d, -d, d, -d};
}

struct sHoverFrame
{
    // The state set before the frame, NONE for no change.
    cButtonPrototype::eButtonState state;
    Float dt;
    std::vector<Float> offsets;
    Bool moving;
};

struct sHoverCase
{
    std::string name;
    std::string speed;
    std::vector<sHoverFrame> frames;
};

class TextButtonHoverFrames : public TextButtonHover, public ::testing::WithParamInterface<sHoverCase>
{
};

TEST_P(TextButtonHoverFrames, GlyphsGlideToTheirPlacesAndStop)
{
    load(GetParam().speed);
    // The loaded button is at rest: the first frame finds every glyph on the line.
    frame(0.01f);
    ASSERT_FALSE(m_caption->m_moving);
    int index = 0;
    for (const sHoverFrame& f : GetParam().frames)
    {
        SCOPED_TRACE("frame " + std::to_string(index++));
        if (f.state != NONE)
            m_button->setState(f.state);
        frame(f.dt);
        const std::vector<Float> got = offsets();
        ASSERT_EQ(got.size(), f.offsets.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], f.offsets[i], 1e-3) << "glyph " << i;
        EXPECT_EQ(m_caption->m_moving, f.moving);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextButtonHoverFrames,
    ::testing::Values(
        // 40 units per second: 2 units in 0.05 s, the 4 units of the zigzag in 0.1 s.
        sHoverCase{"hoverThenLeave",
                   "40",
                   {{cButtonPrototype::BS_HOVERED, 0.05f, zigzag(0.5f), true},
                    {NONE, 0.05f, zigzag(1), true},
                    {NONE, 0.05f, zigzag(1), false},
                    {cButtonPrototype::BS_NORMAL, 0.025f, zigzag(0.75f), true},
                    {NONE, 0.075f, zigzag(0), true},
                    {NONE, 0.05f, zigzag(0), false}}},
        sHoverCase{"longFrameLandsExactly",
                   "40",
                   {{cButtonPrototype::BS_HOVERED, 1, zigzag(1), true}, {NONE, 1, zigzag(1), false}}},
        sHoverCase{"pressedGoesBackToTheLine",
                   "40",
                   {{cButtonPrototype::BS_HOVERED, 0.05f, zigzag(0.5f), true},
                    {cButtonPrototype::BS_PRESSED, 0.025f, zigzag(0.25f), true},
                    {NONE, 0.025f, zigzag(0), true},
                    {NONE, 0.025f, zigzag(0), false}}},
        sHoverCase{"restingStateMovesNothing",
                   "40",
                   {{cButtonPrototype::BS_DISABLED, 0.05f, zigzag(0), false}}},
        // Without speed nothing moves, but the glyphs are still away from their places.
        sHoverCase{"noSpeed",
                   "0",
                   {{cButtonPrototype::BS_HOVERED, 0.05f, zigzag(0), true},
                    {NONE, 0.05f, zigzag(0), true}}}),
    [](const ::testing::TestParamInfo<sHoverCase>& info) { return info.param.name; });

// A new layout puts the glyphs back on the line; the hover movement starts again there.
TEST_F(TextButtonHover, NewTextRestartsTheMovementFromTheLine)
{
    load("40");
    m_button->setState(cButtonPrototype::BS_HOVERED);
    frame(0.1f);
    ASSERT_EQ(offsets(), zigzag(1));
    m_button->setText(UTFString("WXYZ"));
    EXPECT_EQ(offsets(), zigzag(0));
    m_button->setState(cButtonPrototype::BS_NORMAL);
    m_button->setState(cButtonPrototype::BS_HOVERED);
    frame(0.05f);
    const std::vector<Float> half = offsets();
    for (size_t i = 0; i < half.size(); ++i)
        EXPECT_NEAR(half[i], zigzag(0.5f)[i], 1e-3);
}

// This button lays its caption out anew on every state change: the glyphs start again
// from the line at each one.
TEST_F(TextButtonHover, StatefulButtonRestartsFromTheLineAtEachState)
{
    load<cTextAnimButton>("40");
    m_button->setState(cButtonPrototype::BS_HOVERED);
    frame(0.05f);
    const std::vector<Float> half = offsets();
    for (size_t i = 0; i < half.size(); ++i)
        EXPECT_NEAR(half[i], zigzag(0.5f)[i], 1e-3);
    m_button->setState(cButtonPrototype::BS_PRESSED);
    frame(0.025f);
    EXPECT_EQ(offsets(), zigzag(0));
    EXPECT_FALSE(m_caption->m_moving);
}
}
