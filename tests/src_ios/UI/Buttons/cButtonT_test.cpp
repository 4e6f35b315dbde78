/*
 * Tests the two game button classes without a window, by feeding pointer events to buttons loaded
 * from a small layout text. The fixture builds each button under a common screen and hooks its
 * callbacks and sounds to a journal, so a test can check state, frame and the order of
 * notifications together. Besides plain hovering and pressing, the tests cover the active switch,
 * the hover lock, a running house drag, overlapping buttons and the gate of enabled views. The
 * journal collects across steps, so tests clear it before the part they measure.
 */
#include "src_ios/cDraggingGame.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Buttons/cGameButton.h"
#include "UI/Buttons/cUIButton.h"
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace
{
using namespace buttonTest;
using ruk::cButtonPrototype;
using ruk::Vector2;

const cButtonPrototype::eButtonState DISABLED = cButtonPrototype::BS_DISABLED;
const cButtonPrototype::eButtonState NORMAL = cButtonPrototype::BS_NORMAL;
const cButtonPrototype::eButtonState HOVERED = cButtonPrototype::BS_HOVERED;
const cButtonPrototype::eButtonState PRESSED = cButtonPrototype::BS_PRESSED;

// Frames 0 to 3 of a 2 × 2 sheet: normal, hover, pressed, disabled.
std::string buttonLayout(const std::string& active)
{
    // All buttons of these tests share this place and size, so two of them in one test overlap
    // fully; (100, 100) hits them and (300, 300) misses.
    return "<Button Position='100 100' Size='40 40' AnimColumns='2' AnimRows='2' FramesCount='4' "
           "AnimLength='1' FrameNormal='0' FrameHover='1' FramePressed='2' FrameDisabled='3'" +
           (active.empty() ? std::string() : " Active='" + active + "'") +
           "><Sounds Click='click.ogg' Hover='hover.ogg'/></Button>";
}

// Compares whole entries, so "OnHover" does not count an "OnUnhover".
size_t count(const char* entry) { return size_t(std::count(journal().begin(), journal().end(), entry)); }

class GameButtons : public cButtonFixture
{
protected:
    // Runs before the base fixture is destroyed, so the gate drops its views while the screen
    // still exists, and the next test starts with an empty gate.
    ~GameButtons() override { clearEnabledViews(); }

    // Loaded from the layout, with every callback, shown and enabled under the screen.
    template <class tButton>
    tButton* make(const std::string& active = "", float deep = 0)
    {
        tButton* button = new tButton(m_screen.get());
        auto xml = xmlDocument(buttonLayout(active));
        button->loadXML(xml.get());
        // The callbacks must be set before enabling: a button enabled under the cursor is hovered
        // at once, and that hover has to reach the journal.
        setJournalCallbacks(*button);
        button->setDeep(deep);
        button->show();
        button->enable();
        return button;
    }
    void pressAndRelease()
    {
        press(100, 100);
        release(100, 100);
        endFrame();
    }
};

// The inactive switch is separate from the button state: hovering still changes the state and
// calls back, but the frame stays at 3 and presses and sounds are dropped. The second half
// switches the same button back on to show that nothing of this sticks.
TEST_F(GameButtons, AnInactiveTextButtonShowsItsDisabledFrameInEveryStateAndIsSilent)
{
    cUIButton* button = make<cUIButton>("false");
    EXPECT_FALSE(button->isActive());
    EXPECT_EQ(button->getCurrentFrame(), 3u);
    move(100, 100);
    EXPECT_EQ(button->getState(), HOVERED) << "the hover state still changes";
    EXPECT_EQ(button->getCurrentFrame(), 3u);
    endFrame();
    pressAndRelease();
    EXPECT_EQ(button->getState(), HOVERED) << "the press is ignored";
    EXPECT_EQ(button->getCurrentFrame(), 3u);
    EXPECT_EQ(journal(), (tJournal{"OnHover"})) << "no sound, no press callback";
    button->disable();
    EXPECT_EQ(button->getCurrentFrame(), 3u);

    button->active(true);
    button->enable();
    // The pointer has rested at (100, 100) since before the disable, so one pixel of movement
    // supplies a new move event.
    move(101, 100);
    endFrame();
    EXPECT_EQ(button->getCurrentFrame(), 1u) << "active again: the hover frame";
    // Drops the entries of the hovering above, so that the exact list below holds one click only.
    journal().clear();
    pressAndRelease();
    EXPECT_EQ(journal(), (tJournal{"sound click.ogg", "OnUnhover", "OnClick", "OnRelease", "OnHover", "OnUnclick"}));
}

// The counterpart of the text button test: here the frame follows the state, from 0 to 1 on hover,
// while the silence and the ignored press are the same.
TEST_F(GameButtons, AnInactiveGameButtonKeepsItsFramesButIsSilentAndIgnoresPresses)
{
    cGameButton* button = make<cGameButton>("false");
    EXPECT_EQ(button->getCurrentFrame(), 0u);
    move(100, 100);
    EXPECT_EQ(button->getCurrentFrame(), 1u);
    endFrame();
    pressAndRelease();
    EXPECT_EQ(button->getState(), HOVERED);
    EXPECT_EQ(journal(), (tJournal{"OnHover"}));
}

TEST_F(GameButtons, WithoutTheAttributeAButtonIsActiveAndACopyKeepsTheSwitch)
{
    cUIButton* active = make<cUIButton>();
    EXPECT_TRUE(active->isActive());
    EXPECT_TRUE(active->getSoundEnabled());
    EXPECT_EQ(active->getCurrentFrame(), 0u);

    // "no" switches a button off just as "false" does in the other tests.
    cUIButton* inactive = make<cUIButton>("no");
    // The copy never loads a layout, so its switch, sound setting and frame 3 can come only from
    // the copied button.
    std::unique_ptr<cUIButton> copy(new cUIButton(*inactive));
    EXPECT_FALSE(copy->isActive());
    EXPECT_FALSE(copy->getSoundEnabled());
    EXPECT_EQ(copy->getCurrentFrame(), 3u);
}

TEST_F(GameButtons, EnablingUnderTheCursorHoversTheButtonUntilTheCursorLeavesAndDisablingUnbindsIt)
{
    // The pointer is placed before the button exists, so no move event reaches the button and the
    // hover must come from enabling.
    move(100, 100);
    endFrame();
    cUIButton* button = make<cUIButton>();
    EXPECT_EQ(button->getState(), HOVERED);
    EXPECT_EQ(button->getCurrentFrame(), 1u);
    EXPECT_EQ(count("OnHover"), 1u);
    // Enabled again while hovered, under the cursor: the hover stays, without a second sound.
    button->enabled();
    EXPECT_EQ(button->getState(), HOVERED);
    EXPECT_EQ(count("sound hover.ogg"), 1u);
    EXPECT_EQ(count("OnUnhover"), 0u);
    endFrame();
    move(300, 300);
    EXPECT_EQ(button->getState(), NORMAL);
    EXPECT_EQ(button->getCurrentFrame(), 0u);
    EXPECT_EQ(count("OnUnhover"), 1u) << "what the hover began ends when the cursor leaves";

    // Enabled again after a disable away from the cursor: normal, nothing fired.
    button->disable();
    journal().clear();
    button->enable();
    EXPECT_EQ(button->getState(), NORMAL);
    EXPECT_TRUE(journal().empty());
    // Bindings are looked up by button and handler function together. The move handler is the
    // class's own, while press and release use those of the prototype, so each check must name the
    // right one.
    EXPECT_TRUE(m_input.isBindedMouseMove(button, cUIButton::mouseMoved));
    EXPECT_FALSE(m_input.isBindedMouseMove(button, cButtonPrototype::mouseMoved)) << "the game's own move handler";
    EXPECT_TRUE(m_input.isBindedMousePress(button, cButtonPrototype::mousePressed));

    button->disable();
    EXPECT_EQ(button->getState(), DISABLED);
    EXPECT_FALSE(m_input.isBindedMouseMove(button, cUIButton::mouseMoved));
    EXPECT_FALSE(m_input.isBindedMouseRelease(button, cButtonPrototype::mouseReleased));
    // Bound again before the deletion, as otherwise the last check would pass merely because of
    // the disable above.
    button->enable();
    delete button;
    EXPECT_FALSE(m_input.isBindedMousePress(button, cButtonPrototype::mousePressed)) << "gone with the button";
}

TEST_F(GameButtons, AHoverLockedButtonIgnoresMoves)
{
    cGameButton* button = make<cGameButton>();
    button->setHoverLocked(true);
    move(100, 100);
    EXPECT_EQ(button->getState(), NORMAL);
    // Called directly to see the return value: a locked button reports the move as not handled.
    EXPECT_FALSE(cGameButton::mouseMoved(button, OIS::MouseEvent(nullptr, m_mouseState)));
}

TEST_F(GameButtons, WhileAHouseIsDraggedNoGameButtonReactsToThePointer)
{
    cRunningDraggingGame level;
    level.dragging = true;
    cUIButton* text_button = make<cUIButton>();
    // Deep 1 puts the game button above the text button, so it is the one that must take the hover
    // once the drag ends.
    cGameButton* game_button = make<cGameButton>("", 1);
    journal().clear();
    move(100, 100);
    EXPECT_EQ(text_button->getState(), NORMAL);
    EXPECT_EQ(game_button->getState(), NORMAL);
    EXPECT_EQ(count("OnHover"), 0u);
    EXPECT_EQ(count("sound hover.ogg"), 0u);
    EXPECT_FALSE(cGameButton::mouseMoved(game_button, OIS::MouseEvent(nullptr, m_mouseState)));

    // The house placed or given up, they react again.
    level.dragging = false;
    move(101, 100);
    EXPECT_EQ(game_button->getState(), HOVERED);
    EXPECT_GE(count("OnHover"), 1u);
    EXPECT_GE(count("sound hover.ogg"), 1u);
}

TEST_F(GameButtons, OfTwoOverlappingDeepButtonsTheTopOneKeepsItsHoverCallbackAndTheOtherStaysQuiet)
{
    cGameButton* low = make<cGameButton>("", 1);
    cGameButton* high = make<cGameButton>("", 2);
    // Each pass moves the pointer by one pixel, from 100 to 102, giving three real moves inside
    // both buttons.
    for (int frame = 0; frame < 3; ++frame)
    {
        move(100 + frame, 100);
        endFrame();
    }
    EXPECT_EQ(high->getState(), HOVERED);
    EXPECT_EQ(low->getState(), NORMAL);
    EXPECT_EQ(count("OnHover"), 3u) << "the top button's hover callback on every move";
    EXPECT_EQ(count("sound hover.ogg"), 1u) << "the sound only on entering";
    EXPECT_EQ(count("OnUnhover"), 0u) << "the covered button gets no callback";

    // The covered one becomes the top one: the former top one is left in the engine's way.
    low->setDeep(3);
    journal().clear();
    move(103, 100);
    EXPECT_EQ(high->getState(), NORMAL);
    EXPECT_EQ(low->getState(), HOVERED);
    EXPECT_EQ(count("OnUnhover"), 1u);
}

TEST_F(GameButtons, OnlyANullViewInTheGateBlocksTextButtonsButNotGameButtons)
{
    cUIButton* text = make<cUIButton>();
    // With deep processing off on both, the overlapping buttons each get the same pointer events,
    // so one press shows how the two classes differ.
    text->setDeepProcessing(false);
    cGameButton* game = make<cGameButton>();
    game->setDeepProcessing(false);
    // The move that follows still hovers the text button: the gate holds back its presses and
    // releases, not its hover.
    addEnabledView(nullptr);
    move(100, 100);
    journal().clear();
    press(100, 100);
    EXPECT_EQ(text->getState(), HOVERED) << "the text button's press is dropped";
    EXPECT_EQ(game->getState(), PRESSED);
    EXPECT_EQ(count("OnClick"), 1u);

    // A text button pressed before the gate closed: its release is dropped too.
    clearEnabledViews();
    release(100, 100);
    press(100, 100);
    // The gate now holds a view, but not the text button, and that is enough to drop its release
    // and leave it pressed.
    addEnabledView(game);
    journal().clear();
    release(100, 100);
    EXPECT_EQ(text->getState(), PRESSED);
    EXPECT_EQ(count("OnUnclick"), 1u) << "only the game button's release";

    addEnabledView(text);
    release(100, 100);
    EXPECT_EQ(text->getState(), HOVERED) << "a view the gate names reacts";
}
}
