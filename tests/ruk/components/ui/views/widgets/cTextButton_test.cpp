/*
 * Drives text buttons with synthetic mouse events and checks what their captions take over from
 * the button. The load helper builds a button from XML under the fixture's screen, act performs
 * one action and ends the frame, and the test then reads the caption's multiplier, position,
 * colour and hover flag. One button class gives its caption a separate look per state, while the
 * two plain ones change only the hover targets, and both kinds are loaded from the same element so
 * that the difference shows. The remaining tests cover missing elements, fixed text positions,
 * copying, text changes and alpha.
 */
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "support/xmlText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextButton.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The caption's reaction to the button's states, driven by synthetic mouse events. No
// font is loaded: only the caption's values count here, not its glyphs.
namespace
{
using namespace buttonTest;
using namespace ruk;

// White is what a caption without a Text element keeps. The other three match the colours in the
// element below, which gives three components; the fourth, alpha, is expected as 1.
const Color WHITE(1, 1, 1, 1);
const Color GREY(0.5f, 0.5f, 0.5f, 1);
const Color RED(1, 0, 0, 1);
const Color BLUE(0, 0, 1, 1);

// A button at (100, 100), 40 × 40, with a caption that differs in every state.
const std::string STATEFUL = "<Button Enable='true' Position='100 100' Size='40 40'>"
                             "<Text Localized='false' String='Play' Multiplier='1.5' MultiplierHover='2' "
                             "Color='1 0 0' ColorHover='0 0 1' ColorDisabled='0.5 0.5 0.5' "
                             "Offset='0 5' OffsetPressed='0 8' SelectedOffset='4' SelectedSpeed='40'/>"
                             "</Button>";

// The plain button test prints these as numbers in its failure messages, from 0 for HOVER to 4 for
// DISABLE.
enum eAction
{
    HOVER,
    PRESS,
    RELEASE,
    LEAVE,
    DISABLE,
    ENABLE
};

class TextButton : public cButtonFixture
{
protected:
    void act(eAction action)
    {
        switch (action)
        {
        // The button covers 80 to 120 on both axes, so (100, 100) is its middle and (300, 300) is
        // well outside.
        case HOVER: move(100, 100); break;
        case PRESS: press(100, 100); break;
        case RELEASE: release(100, 100); break;
        case LEAVE: move(300, 300); break;
        // The screen is switched, not the button: the button has to pick up the change from its
        // parent.
        case DISABLE: m_screen->disable(); break;
        case ENABLE: m_screen->enable(); break;
        }
        endFrame();
    }

    template <class tButton>
    tButton* load(const std::string& element)
    {
        tButton* button = new tButton(m_screen.get());
        button->enable();
        button->loadXML(xmlDocument(element).get());
        // Shown only after loading, because the reaction to being shown is what applies the loaded
        // values to the caption.
        button->show();
        return button;
    }
};

struct sCaptionStep
{
    eAction action;
    cButtonPrototype::eButtonState state;
    Float multiplier;
    // Added to the button's own y of 100: an offset of 8 puts the caption at (100, 108).
    Float offsetY;
    Color color;
    Bool selected;
};

struct sCaptionCase
{
    std::string name;
    std::vector<sCaptionStep> steps;
};

class TextAnimButtonStates : public TextButton, public ::testing::WithParamInterface<sCaptionCase>
{
};

TEST_P(TextAnimButtonStates, CaptionTakesTheLookOfEachState)
{
    cTextAnimButton* button = load<cTextAnimButton>(STATEFUL);
    cTextAnimButton::cBtnText* caption = button->getCaption();
    int step = 0;
    // The steps share one button, so each starts from the state the previous one left, and their
    // order matters.
    for (const sCaptionStep& s : GetParam().steps)
    {
        SCOPED_TRACE("step " + std::to_string(step++));
        act(s.action);
        // Stops the test here, since the look of a wrong state would only add misleading failures.
        ASSERT_EQ(button->getState(), s.state);
        EXPECT_FLOAT_EQ(caption->getMultiplier(), s.multiplier);
        EXPECT_EQ(caption->getPosition(), Vector2(100, 100 + s.offsetY));
        EXPECT_EQ(caption->getColor(), s.color);
        EXPECT_EQ(caption->m_selected, s.selected);
        EXPECT_TRUE(caption->m_moving) << "every state reaction restarts the glyphs";
    }
}

// A state without an attribute of its own falls back to the general one. Hovered has its own
// multiplier 2 and blue but keeps offset 5; pressed has its own offset 8 but keeps 1.5 and red.
// Leaving with the mouse button held keeps the pressed state and its look.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAnimButtonStates,
    ::testing::Values(
        sCaptionCase{"hoverPressReleaseLeave",
                     {{HOVER, cButtonPrototype::BS_HOVERED, 2, 5, BLUE, true},
                      {PRESS, cButtonPrototype::BS_PRESSED, 1.5f, 8, RED, false},
                      {RELEASE, cButtonPrototype::BS_HOVERED, 2, 5, BLUE, true},
                      {LEAVE, cButtonPrototype::BS_NORMAL, 1.5f, 5, RED, false}}},
        sCaptionCase{"pressedThenDraggedAway",
                     {{HOVER, cButtonPrototype::BS_HOVERED, 2, 5, BLUE, true},
                      {PRESS, cButtonPrototype::BS_PRESSED, 1.5f, 8, RED, false},
                      {LEAVE, cButtonPrototype::BS_PRESSED, 1.5f, 8, RED, false}}},
        sCaptionCase{"disabledAndBack",
                     {{DISABLE, cButtonPrototype::BS_DISABLED, 1.5f, 5, GREY, false},
                      {ENABLE, cButtonPrototype::BS_NORMAL, 1.5f, 5, RED, false},
                      {HOVER, cButtonPrototype::BS_HOVERED, 2, 5, BLUE, true}}}),
    [](const ::testing::TestParamInfo<sCaptionCase>& info) { return info.param.name; });

// The caption reads its element after the base button's first state reaction; the
// reaction to being shown then gives it the normal state's look.
TEST_F(TextButton, LoadedCaptionShowsTheNormalLookAtTheButton)
{
    cTextAnimButton* button = load<cTextAnimButton>(STATEFUL);
    EXPECT_EQ(button->getType(), 29);
    cTextAnimButton::cBtnText* caption = button->getCaption();
    EXPECT_EQ(caption->getParent(), button);
    EXPECT_EQ(caption->getPosition(), Vector2(100, 105));
    EXPECT_FLOAT_EQ(caption->getMultiplier(), 1.5f);
    EXPECT_EQ(caption->getColor(), RED);
    EXPECT_EQ(caption->m_text.asUTF8(), "Play");
    EXPECT_FLOAT_EQ(caption->getDeep(), button->getDeep() + 1) << "drawn just above the button";
    EXPECT_FLOAT_EQ(caption->m_selected_offset, 4);
    EXPECT_FLOAT_EQ(caption->m_selected_speed, 40);
    // Indexed by state in the order disabled, normal, hovered, pressed. Grey stands only at 0, the
    // hover values only at 2 and the pressed offset only at 3; the other places repeat the general
    // values.
    const Float multipliers[] = {1.5f, 1.5f, 2, 1.5f};
    const Float offsets[] = {5, 5, 5, 8};
    const Color colors[] = {GREY, RED, BLUE, RED};
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_FLOAT_EQ(caption->m_state_multipliers[s], multipliers[s]) << s;
        EXPECT_EQ(caption->m_state_offsets[s], Vector2(0, offsets[s])) << s;
        EXPECT_EQ(caption->m_state_colors[s], colors[s]) << s;
    }
    tDebugInfo info;
    button->getDebugInfo(info);
    EXPECT_EQ(info["Type"], "27");
    EXPECT_EQ(info["Use_text_pos"], "false");
}

TEST_F(TextButton, WithoutTextElementTheCaptionKeepsItsNewValues)
{
    cTextAnimButton* button = load<cTextAnimButton>("<Button Enable='true' Position='100 100' Size='40 40'/>");
    cTextAnimButton::cBtnText* caption = button->getCaption();
    move(100, 100);
    EXPECT_EQ(button->getState(), cButtonPrototype::BS_HOVERED);
    EXPECT_EQ(caption->getColor(), WHITE);
    EXPECT_FLOAT_EQ(caption->getMultiplier(), 1);
    EXPECT_EQ(caption->getPosition(), Vector2(100, 100));
    // The hover flag follows the state even when no element was read, unlike the look, which stays
    // at the defaults.
    EXPECT_TRUE(caption->m_selected);
}

TEST_F(TextButton, TextPositionAndDeepOffsetFromTheElement)
{
    cTextAnimButton* button = load<cTextAnimButton>(
        "<Button Enable='true' Position='100 100' Size='40 40' UseTextPosition='true' text_deep_offset='3'>"
        "<Text Localized='false' Position='20 30' Offset='0 5' OffsetPressed='0 8'/></Button>");
    cTextAnimButton::cBtnText* caption = button->getCaption();
    EXPECT_TRUE(button->isUsingTextPosition());
    // text_deep_offset replaces the default distance of 1 between caption and button.
    EXPECT_FLOAT_EQ(caption->getDeep(), button->getDeep() + 3);
    // The element does give offsets 5 and 8, so a caption that followed the state would move, for
    // instance to y 108 when pressed.
    for (eAction action : {HOVER, PRESS, RELEASE, LEAVE})
    {
        act(action);
        EXPECT_EQ(caption->getPosition(), Vector2(20, 30)) << "the caption never follows the state";
    }
    tDebugInfo info;
    button->getDebugInfo(info);
    EXPECT_EQ(info["Use_text_pos"], "true");
}

// Only the hover animation follows the state on these two: the look stays as loaded.
class PlainTextButtons : public TextButton
{
protected:
    template <class tButton>
    void expectLookNeverFollowsTheState()
    {
        // An earlier call ends with DISABLE, which leaves the shared screen disabled; without this
        // the next button could not be hovered or pressed.
        m_screen->enable();
        tButton* button = load<tButton>(STATEFUL);
        EXPECT_EQ(button->getType(), 27);
        auto* caption = button->getCaption();
        for (eAction action : {HOVER, PRESS, RELEASE, LEAVE, DISABLE})
        {
            act(action);
            EXPECT_FLOAT_EQ(caption->getMultiplier(), 1.5f) << action;
            EXPECT_EQ(caption->getColor(), RED) << action;
            // The loaded offset of 5 is not applied here: the caption stays at the button's
            // position, where the stateful button would show it at y 105.
            EXPECT_EQ(caption->getPosition(), Vector2(100, 100)) << action;
            // RELEASE counts as hovered because the pointer is still over the button when the
            // mouse button comes up.
            EXPECT_EQ(caption->m_selected, action == HOVER || action == RELEASE) << action;
            EXPECT_TRUE(caption->m_moving) << action;
        }
        // The next button is loaded at the same place under the same screen, so this one is hidden
        // to keep it from taking the mouse events.
        button->hide();
    }
};

TEST_F(PlainTextButtons, ChangeOnlyTheHoverTargets)
{
    expectLookNeverFollowsTheState<cTextButton>();
    expectLookNeverFollowsTheState<cAnimTextButton>();
}

TEST_F(TextButton, CopyHasItsOwnCaptionWithTheSameValuesAndNoMovement)
{
    cTextAnimButton* button = load<cTextAnimButton>(STATEFUL);
    // Sets the source's caption moving first; otherwise the copy's resting caption would prove
    // nothing.
    move(100, 100);
    ASSERT_TRUE(button->getCaption()->m_moving);
    cTextAnimButton copy(*button);
    cTextAnimButton::cBtnText* caption = copy.getCaption();
    ASSERT_NE(caption, button->getCaption());
    // A parent pointer copied unchanged would still name the source button, so both sides are
    // checked: the copy's caption belongs to the copy, and the source keeps its own.
    EXPECT_EQ(caption->getParent(), &copy);
    EXPECT_EQ(button->getCaption()->getParent(), button);
    EXPECT_EQ(caption->m_text.asUTF8(), "Play");
    EXPECT_FALSE(caption->m_moving);
    EXPECT_FLOAT_EQ(caption->m_selected_offset, 4);
    EXPECT_FLOAT_EQ(caption->m_selected_speed, 40);
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_FLOAT_EQ(caption->m_state_multipliers[s], button->getCaption()->m_state_multipliers[s]);
        EXPECT_EQ(caption->m_state_offsets[s], button->getCaption()->m_state_offsets[s]);
        EXPECT_EQ(caption->m_state_colors[s], button->getCaption()->m_state_colors[s]);
    }
    EXPECT_EQ(copy.getType(), 29);
}

TEST_F(TextButton, SetTextLaysTheCaptionOutOnlyForADifferentText)
{
    cTextButton* button = load<cTextButton>(STATEFUL);
    cTextButton::cBtnText* caption = button->getCaption();
    // Asking for the width brings the layout up to date and clears the changed flag. Without it
    // the flag could still be set from loading, and the check for an equal text would say nothing.
    caption->getWidth();
    ASSERT_FALSE(caption->isChanged());
    button->setText(UTFString("Play"));
    EXPECT_FALSE(caption->isChanged());
    button->setText(UTFString("Stop"));
    EXPECT_TRUE(caption->isChanged());
    EXPECT_EQ(caption->m_text.asUTF8(), "Stop");
}

TEST_F(TextButton, AlphaReachesTheCaption)
{
    cTextButton* button = load<cTextButton>(STATEFUL);
    // The element sets no alpha, so the caption's 0.25 has to come from the button's setter.
    button->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(button->getAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(button->getCaption()->getAlpha(), 0.25f);
}
}
