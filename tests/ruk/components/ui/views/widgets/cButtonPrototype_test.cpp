/*
 * Pins down the button state machine, the choice of one button among overlapping ones, and hit
 * tests through a mask. A small subclass records the state whose picture was last requested, so a
 * test can tell the stored state from the face on show. Synthetic mouse events go through the
 * input dispatcher to the bound buttons, while callbacks and sounds land in a shared journal in
 * call order. The top button is settled once per frame, so a test that needs a fresh answer or a
 * second press ends the frame first. Mask tests skip the dispatcher and query points directly.
 */
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "support/cLogCapture.h"
#include <OgreResourceGroupManager.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace
{
using namespace buttonTest;
using ruk::cButtonPrototype;
using ruk::Vector2;
typedef cButtonPrototype::eButtonState eState;

// The state of a button before its first setState; it names none of the four states below.
const eState NONE = eState(-1);
const eState DISABLED = cButtonPrototype::BS_DISABLED;
const eState NORMAL = cButtonPrototype::BS_NORMAL;
const eState HOVERED = cButtonPrototype::BS_HOVERED;
const eState PRESSED = cButtonPrototype::BS_PRESSED;

// A prototype that remembers the last picture it was asked to show.
class cFaceButton : public cButtonPrototype
{
public:
    explicit cFaceButton(ruk::cView* parent, Vector2 centre = Vector2(100, 100), Vector2 size = Vector2(40, 40))
        : cButtonPrototype(parent)
    {
        setPosition(centre);
        setSize(size);
    }
    // Only records the request. The face differs from getState() on an inactive button, which asks
    // for DISABLED while its state still follows the pointer.
    void setStatePicture(eState state) override { face = state; }
    eState face = NONE;
};

class ButtonPrototype : public cButtonFixture
{
protected:
    // A shown, enabled button at (100, 100), 40 × 40, with every callback and both sounds.
    cFaceButton* makeButton(Vector2 centre = Vector2(100, 100))
    {
        cFaceButton* button = new cFaceButton(m_screen.get(), centre);
        setJournalCallbacks(*button);
        button->setSoundClick("click.ogg");
        button->setSoundHover("hover.ogg");
        button->show();
        button->enable();
        return button;
    }
};

TEST_F(ButtonPrototype, NewButtonTakesItsFirstStateAndIgnoresTheSameStateAgain)
{
    cFaceButton button(nullptr);
    EXPECT_EQ(button.getState(), NONE);
    EXPECT_EQ(button.getKind(), 4);
    EXPECT_EQ(button.getType(), 21);
    button.setState(NORMAL);
    EXPECT_EQ(button.face, NORMAL);
    button.face = NONE;
    button.setState(NORMAL);
    EXPECT_EQ(button.face, NONE) << "an unchanged state shows nothing again";
}

// The start is reached by mouse events or by disabling the screen, not by setState, so each row
// begins in a state that real input can produce.
enum eStart
{
    START_NORMAL,
    START_HOVERED,
    START_PRESSED,
    START_DISABLED
};
enum eVariant
{
    PLAIN,
    LOCKED,
    INACTIVE,
    SOUND_ON_UNCLICK
};
// IN and OUT refer to the pointer position; PRESS_REACTION calls clicked() directly, without the
// dispatcher.
enum eEvent
{
    MOVE_IN,
    MOVE_OUT,
    PRESS_IN,
    PRESS_OUT,
    RELEASE_IN,
    RELEASE_OUT,
    RIGHT_PRESS_IN,
    RIGHT_RELEASE_IN,
    PRESS_REACTION
};

// One row: from the start, with the variant applied, the event must lead to the end state, the
// requested face and exactly these journal entries in this order.
struct sTransition
{
    const char* name;
    eStart start;
    eVariant variant;
    eEvent event;
    eState end;
    eState face;
    tJournal calls;
};

std::ostream& operator<<(std::ostream& out, const sTransition& row) { return out << row.name; }

class ButtonTransitions : public ButtonPrototype, public ::testing::WithParamInterface<sTransition>
{
};

TEST_P(ButtonTransitions, EventLeadsToStateFaceAndOrderedCalls)
{
    const sTransition& row = GetParam();
    // The button covers 80 to 120 on both axes, so (110, 95) is inside without being the centre,
    // and (300, 300) is well outside.
    const Vector2 in(110, 95), out(300, 300);
    cFaceButton* button = makeButton();
    if (row.start == START_DISABLED)
        m_screen->disable();
    if (row.start == START_HOVERED || row.start == START_PRESSED)
        move(in.x, in.y);
    if (row.start == START_PRESSED)
        press(in.x, in.y);
    // The set-up events may have used this frame's top-button answer and its single press; the
    // event under test gets a new frame.
    endFrame();
    // Locked only now: a locked screen ignores the mouse, so the hovered and pressed starts could
    // not be reached afterwards.
    if (row.variant == LOCKED)
        m_screen->lock();
    if (row.variant == INACTIVE)
        button->setInactive(true);
    if (row.variant == SOUND_ON_UNCLICK)
        button->setSoundOnUnclick(true);
    journal().clear();

    switch (row.event)
    {
    case MOVE_IN: move(in.x, in.y); break;
    case MOVE_OUT: move(out.x, out.y); break;
    case PRESS_IN: press(in.x, in.y); break;
    case PRESS_OUT: press(out.x, out.y); break;
    case RELEASE_IN: release(in.x, in.y); break;
    case RELEASE_OUT: release(out.x, out.y); break;
    case RIGHT_PRESS_IN: press(in.x, in.y, OIS::MB_Right); break;
    case RIGHT_RELEASE_IN: release(in.x, in.y, OIS::MB_Right); break;
    case PRESS_REACTION: button->clicked(); break;
    }
    EXPECT_EQ(button->getState(), row.end);
    EXPECT_EQ(button->face, row.face);
    EXPECT_EQ(journal(), row.calls);
}

const tJournal NO_CALLS;
const tJournal HOVER_CALLS = {"OnHover", "sound hover.ogg"};
// The click sound precedes the callbacks, and OnUnhover fires on a press even if the pointer never
// hovered the button before, as in NormalPressInside.
const tJournal PRESS_CALLS = {"sound click.ogg", "OnUnhover", "OnClick"};
const tJournal RELEASE_INSIDE_CALLS = {"OnRelease", "OnHover", "OnUnclick"};

// A press holds while the pointer leaves and ends with the left release: inside gives HOVERED and
// OnUnclick, outside gives NORMAL and OnUnhover alone. A lock freezes state, face and calls. An
// inactive button still follows hovering, with its callbacks and sound, but ignores press and
// release and keeps asking for the disabled face. With the sound on unclick, the click sound moves
// from the press to the release, even a release outside.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, ButtonTransitions,
    ::testing::Values(
        sTransition{"NormalMoveInside", START_NORMAL, PLAIN, MOVE_IN, HOVERED, HOVERED, HOVER_CALLS},
        sTransition{"NormalMoveOutside", START_NORMAL, PLAIN, MOVE_OUT, NORMAL, NORMAL, NO_CALLS},
        sTransition{"NormalPressInside", START_NORMAL, PLAIN, PRESS_IN, PRESSED, PRESSED, PRESS_CALLS},
        sTransition{"NormalPressOutside", START_NORMAL, PLAIN, PRESS_OUT, NORMAL, NORMAL, NO_CALLS},
        sTransition{"NormalReleaseInside", START_NORMAL, PLAIN, RELEASE_IN, NORMAL, NORMAL, NO_CALLS},
        sTransition{"HoveredMoveInside", START_HOVERED, PLAIN, MOVE_IN, HOVERED, HOVERED, NO_CALLS},
        sTransition{"HoveredMoveOutside", START_HOVERED, PLAIN, MOVE_OUT, NORMAL, NORMAL, {"OnUnhover"}},
        sTransition{"HoveredPressInside", START_HOVERED, PLAIN, PRESS_IN, PRESSED, PRESSED, PRESS_CALLS},
        sTransition{"HoveredRightPress", START_HOVERED, PLAIN, RIGHT_PRESS_IN, HOVERED, HOVERED, NO_CALLS},
        sTransition{"PressedMoveInside", START_PRESSED, PLAIN, MOVE_IN, PRESSED, PRESSED, NO_CALLS},
        sTransition{"PressedMoveOutside", START_PRESSED, PLAIN, MOVE_OUT, PRESSED, PRESSED, NO_CALLS},
        sTransition{"PressedReleaseInside", START_PRESSED, PLAIN, RELEASE_IN, HOVERED, HOVERED, RELEASE_INSIDE_CALLS},
        sTransition{"PressedReleaseOutside", START_PRESSED, PLAIN, RELEASE_OUT, NORMAL, NORMAL, {"OnUnhover"}},
        sTransition{"PressedRightRelease", START_PRESSED, PLAIN, RIGHT_RELEASE_IN, PRESSED, PRESSED, NO_CALLS},
        sTransition{"LockedNormalMoveInside", START_NORMAL, LOCKED, MOVE_IN, NORMAL, NORMAL, NO_CALLS},
        sTransition{"LockedHoveredMoveOutside", START_HOVERED, LOCKED, MOVE_OUT, HOVERED, HOVERED, NO_CALLS},
        sTransition{"LockedHoveredPressInside", START_HOVERED, LOCKED, PRESS_IN, HOVERED, HOVERED, NO_CALLS},
        sTransition{"LockedPressedReleaseInside", START_PRESSED, LOCKED, RELEASE_IN, PRESSED, PRESSED, NO_CALLS},
        sTransition{"InactiveNormalMoveInside", START_NORMAL, INACTIVE, MOVE_IN, HOVERED, DISABLED, HOVER_CALLS},
        sTransition{"InactiveHoveredMoveOutside", START_HOVERED, INACTIVE, MOVE_OUT, NORMAL, DISABLED,
                    {"OnUnhover"}},
        sTransition{"InactiveHoveredPressInside", START_HOVERED, INACTIVE, PRESS_IN, HOVERED, DISABLED, NO_CALLS},
        sTransition{"InactivePressedReleaseInside", START_PRESSED, INACTIVE, RELEASE_IN, PRESSED, DISABLED,
                    NO_CALLS},
        sTransition{"DisabledMoveInside", START_DISABLED, PLAIN, MOVE_IN, DISABLED, DISABLED, NO_CALLS},
        sTransition{"DisabledPressInside", START_DISABLED, PLAIN, PRESS_IN, DISABLED, DISABLED, NO_CALLS},
        sTransition{"DisabledPressReaction", START_DISABLED, PLAIN, PRESS_REACTION, DISABLED, DISABLED,
                    {"sound click.ogg"}},
        sTransition{"SoundOnUnclickPressInside", START_HOVERED, SOUND_ON_UNCLICK, PRESS_IN, PRESSED, PRESSED,
                    {"OnUnhover", "OnClick"}},
        sTransition{"SoundOnUnclickReleaseInside", START_PRESSED, SOUND_ON_UNCLICK, RELEASE_IN, HOVERED, HOVERED,
                    {"sound click.ogg", "OnRelease", "OnHover", "OnUnclick"}},
        sTransition{"SoundOnUnclickReleaseOutside", START_PRESSED, SOUND_ON_UNCLICK, RELEASE_OUT, NORMAL, NORMAL,
                    {"sound click.ogg", "OnUnhover"}}),
    [](const ::testing::TestParamInfo<sTransition>& info) { return std::string(info.param.name); });

TEST_F(ButtonPrototype, ClickInsideFiresEveryCallbackOnceInOrder)
{
    cFaceButton* button = makeButton();
    move(100, 100);
    endFrame();
    journal().clear();
    // Press and release share a frame here; the limit of one press per frame does not hold back
    // the release.
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(journal(), (tJournal{"sound click.ogg", "OnUnhover", "OnClick", "OnRelease", "OnHover", "OnUnclick"}));
    EXPECT_EQ(button->getState(), HOVERED);
}

TEST_F(ButtonPrototype, OnlyTheLeftButtonIsHandled)
{
    makeButton();
    move(100, 100);
    // The result tells whether the dispatcher handled the event: a left press counts as handled
    // even at (300, 300), where there is no button.
    EXPECT_FALSE(press(100, 100, OIS::MB_Right));
    EXPECT_FALSE(release(100, 100, OIS::MB_Middle));
    EXPECT_TRUE(press(300, 300));
    EXPECT_TRUE(release(300, 300));
}

TEST_F(ButtonPrototype, SilencedButtonPlaysNothingAndItsCopyPlaysAgain)
{
    cFaceButton* button = makeButton();
    button->setSoundEnabled(false);
    move(100, 100);
    press(100, 100);
    EXPECT_EQ(journal(), (tJournal{"OnHover", "OnUnhover", "OnClick"}));

    // The copy takes over the sound names and the callbacks, but not the silence.
    cButtonPrototype copy(*button);
    EXPECT_TRUE(copy.getSoundEnabled());
    EXPECT_EQ(copy.getSoundClick(), "click.ogg");
    EXPECT_EQ(copy.getOnClick(), button->getOnClick());
}

TEST_F(ButtonPrototype, EnablingAndDisablingBindAndUnbindTheMouse)
{
    cFaceButton* button = makeButton();
    EXPECT_TRUE(m_input.isBindedMouseMove(button, cButtonPrototype::mouseMoved));
    EXPECT_TRUE(m_input.isBindedMousePress(button, cButtonPrototype::mousePressed));
    EXPECT_TRUE(m_input.isBindedMouseRelease(button, cButtonPrototype::mouseReleased));
    EXPECT_EQ(button->getState(), NORMAL);

    // Hiding alone is enough: disable() is not called, yet the button loses its three bindings and
    // falls to DISABLED.
    button->hide();
    EXPECT_FALSE(m_input.isBindedMouseMove(button, cButtonPrototype::mouseMoved));
    EXPECT_FALSE(m_input.isBindedMousePress(button, cButtonPrototype::mousePressed));
    EXPECT_FALSE(m_input.isBindedMouseRelease(button, cButtonPrototype::mouseReleased));
    EXPECT_EQ(button->getState(), DISABLED);

    // Enabled under the pointer: the hover is evaluated at once (not deep: no top-most test).
    move(100, 100);
    // The button was unbound during the move, so only the show can find that the pointer is
    // already over it.
    button->setDeepProcessing(false);
    button->show();
    EXPECT_EQ(button->getState(), HOVERED);
}

TEST_F(ButtonPrototype, InactiveButtonKeepsTheDisabledFaceUntilMadeActive)
{
    cFaceButton* button = makeButton();
    move(100, 100);
    EXPECT_EQ(button->face, HOVERED);
    button->setInactive(true);
    EXPECT_EQ(button->face, DISABLED);
    EXPECT_EQ(button->getState(), HOVERED) << "the state itself stays";
    button->setInactive(false);
    EXPECT_EQ(button->face, HOVERED);
}

TEST_F(ButtonPrototype, ReleaseAfterBeingDisabledFindsNothingToDo)
{
    cFaceButton* button = makeButton();
    move(100, 100);
    press(100, 100);
    // Disabling drops the pressed state, so the later release must not complete a click.
    m_screen->disable();
    journal().clear();
    release(100, 100);
    EXPECT_EQ(button->getState(), DISABLED);
    EXPECT_TRUE(journal().empty());
}

// --- The top-most rule ---

class TopMostRule : public ButtonPrototype
{
protected:
    cFaceButton* makeAt(float deep, Vector2 centre = Vector2(100, 100))
    {
        cFaceButton* button = makeButton(centre);
        button->setDeep(deep);
        return button;
    }
};

TEST_F(TopMostRule, LargerDeepWinsAndTheCoveredButtonIsUnhoveredOnEveryMove)
{
    cFaceButton* low = makeAt(1);
    cFaceButton* high = makeAt(2);
    // Each callback is left on one button only, so every OnHover entry comes from high and every
    // OnUnhover entry from low.
    low->setOnHover(nullptr);
    high->setOnUnhover(nullptr);
    for (int frame = 0; frame < 3; ++frame)
    {
        move(100 + frame, 100);
        endFrame();
    }
    EXPECT_EQ(high->getState(), HOVERED);
    EXPECT_EQ(low->getState(), NORMAL);
    const auto count = [](const char* entry) { return std::count(journal().begin(), journal().end(), entry); };
    EXPECT_EQ(count("OnUnhover"), 3) << "the covered button's OnUnhover fires on every move";
    EXPECT_EQ(count("OnHover"), 1);
    EXPECT_EQ(count("sound hover.ogg"), 1);
    EXPECT_TRUE(cButtonPrototype::isTopDeepButton(high, Vector2(100, 100)));
    // Unlike isTopDeepButton, this looks the point up anew and does not rely on the answer stored
    // for the frame.
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(Vector2(100, 100)), high);
    EXPECT_TRUE(cButtonPrototype::hasTopDeepButton(Vector2(100, 100)));
    EXPECT_FALSE(cButtonPrototype::hasTopDeepButton(Vector2(500, 500)));
    EXPECT_TRUE(cButtonPrototype::isDeepestButton(high));
    EXPECT_FALSE(cButtonPrototype::isDeepestButton(low));
}

TEST_F(TopMostRule, EqualDeepGoesToTheFirstInTheSetsOrder)
{
    // Among equal depths the set keeps the order the buttons were made in, wherever the
    // allocator put them.
    cFaceButton* a = makeAt(5);
    cFaceButton* b = makeAt(5);
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(Vector2(100, 100)), a);
    move(100, 100);
    EXPECT_EQ(a->getState(), HOVERED);
    EXPECT_EQ(b->getState(), NORMAL);
}

TEST_F(TopMostRule, ChangingDeepReordersTheButtons)
{
    cFaceButton* low = makeAt(1);
    cFaceButton* high = makeAt(2);
    // The set is ordered by Deep, so changing a button already in it must move that button: low
    // goes from 1 to 3 and passes high at 2.
    low->setDeep(3);
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(Vector2(100, 100)), low);
    high->setDeepProcessing(false);
    // High is out of the rule now, so low is the only candidate, and its value lies below the
    // limit.
    low->setDeep(-2000000);
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(Vector2(100, 100)), nullptr)
        << "a button at Deep -1000000 or less is never the top one";
    high->setDeepProcessing(true);
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(Vector2(100, 100)), high);
}

TEST_F(TopMostRule, OnlyOnePressPerFrameReachesADeepButton)
{
    cFaceButton* low = makeAt(1);
    cFaceButton* high = makeAt(2);
    cFaceButton* shallow = makeButton(Vector2(100, 100));
    shallow->setDeepProcessing(false);
    shallow->setDeep(0);

    press(100, 100);
    EXPECT_EQ(high->getState(), PRESSED);
    EXPECT_EQ(low->getState(), NORMAL);
    EXPECT_EQ(shallow->getState(), PRESSED) << "a button outside the rule takes its press regardless";
    release(100, 100);
    // Still the same frame: the release returned high to HOVERED, and the frame's one press for
    // deep buttons has been spent.
    press(100, 100);
    EXPECT_EQ(high->getState(), HOVERED) << "a second press in the same frame reaches no deep button";
    EXPECT_EQ(shallow->getState(), PRESSED);
    endFrame();
    press(100, 100);
    EXPECT_EQ(high->getState(), PRESSED);
}

TEST_F(TopMostRule, InactiveTopButtonStillTakesTheFramesPress)
{
    cFaceButton* low = makeAt(1);
    cFaceButton* high = makeAt(2);
    high->setInactive(true);
    journal().clear();
    // The press is spent on high even though high does not react; it does not fall through to low.
    press(100, 100);
    EXPECT_EQ(high->getState(), NORMAL);
    EXPECT_EQ(low->getState(), NORMAL);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TopMostRule, AnswerHoldsForTheWholeFrame)
{
    cFaceButton* left = makeAt(1, Vector2(100, 100));
    cFaceButton* right = makeAt(1, Vector2(300, 100));
    move(100, 100);
    // The buttons cover x 80 to 120 and 280 to 320. The first move settled on left for this frame,
    // so this one unhovers left but cannot hover right.
    move(300, 100);
    EXPECT_EQ(left->getState(), NORMAL);
    EXPECT_EQ(right->getState(), NORMAL) << "the frame's answer names the left button";
    // True although (300, 100) lies outside left: the answer stored for the frame is returned
    // without testing the new point.
    EXPECT_TRUE(cButtonPrototype::isTopDeepButton(left, Vector2(300, 100)));
    endFrame();
    move(300, 101);
    EXPECT_EQ(right->getState(), HOVERED);
}

TEST_F(TopMostRule, DestroyedTopButtonLeavesNoTopButtonForTheRestOfTheFrame)
{
    cFaceButton* low = makeAt(1);
    cFaceButton* high = makeAt(2);
    move(100, 100);
    ASSERT_EQ(high->getState(), HOVERED);
    // Deleted in mid-frame while it is the stored answer. The answer becomes empty rather than
    // passing to low, and an empty answer does not match a null button either.
    delete high;
    EXPECT_FALSE(cButtonPrototype::isTopDeepButton(low, Vector2(100, 100)));
    EXPECT_FALSE(cButtonPrototype::isTopDeepButton(nullptr, Vector2(100, 100)));
    move(101, 100);
    EXPECT_EQ(low->getState(), NORMAL);
    endFrame();
    move(102, 100);
    EXPECT_EQ(low->getState(), HOVERED);
}

TEST_F(TopMostRule, ButtonShownUnderARestingPointerIsHoveredAtTheNextMove)
{
    move(100, 100);
    endFrame();
    cFaceButton* button = new cFaceButton(m_screen.get());
    button->enable();
    button->show();
    EXPECT_EQ(button->getState(), NORMAL) << "the show evaluates the hover before the button joins the rule";
    endFrame();
    move(100, 100);
    EXPECT_EQ(button->getState(), HOVERED);
}

TEST_F(TopMostRule, HiddenButtonsLeaveTheRuleAndTopEnabledNeedsAnUnlockedButton)
{
    cFaceButton* low = makeAt(1);
    cFaceButton* high = makeAt(2);
    high->hide();
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(Vector2(100, 100)), low);
    EXPECT_TRUE(cButtonPrototype::isTopDeepButtonEnabled(Vector2(100, 100)));
    low->lock();
    EXPECT_FALSE(cButtonPrototype::isTopDeepButtonEnabled(Vector2(100, 100)));
    // Lock and disable are tried one at a time; either alone is enough for a negative answer.
    low->unlock();
    low->disable();
    EXPECT_FALSE(cButtonPrototype::isTopDeepButtonEnabled(Vector2(100, 100)));
    m_screen->hide();
    EXPECT_FALSE(cButtonPrototype::hasTopDeepButton(Vector2(100, 100)));
    EXPECT_FALSE(cButtonPrototype::isDeepestButton(low));
}

TEST_F(TopMostRule, VisibleCopyJoinsTheRuleAtOnce)
{
    cFaceButton* button = makeAt(1);
    // No show() is called: the copy inherits its visibility, so construction must enter it in the
    // set. Its Deep of 4 then beats the original's 1.
    cButtonPrototype copy(*button);
    ASSERT_TRUE(copy.isVisible());
    copy.setDeep(4);
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(Vector2(100, 100)), &copy);
}

// --- The mask ---

class MaskedButton : public ButtonPrototype
{
protected:
    // A 4 × 2 mask: solid only in the corners (0, 0) and (3, 1).
    ruk::MaskPtr cornerMask(ruk::UInt width = 4, ruk::UInt height = 2)
    {
        ruk::MaskPtr mask(new ruk::cMask(nullptr, "corners", 0, Ogre::RGN_DEFAULT, true));
        mask->setSize(width, height);
        // With a zero size there are no corners to set, and width - 1 or height - 1 would wrap
        // around in unsigned arithmetic.
        if (width && height)
        {
            mask->setOpaque(0, 0, true);
            mask->setOpaque(width - 1, height - 1, true);
        }
        return mask;
    }
};

TEST_F(MaskedButton, EdgePointsMapToTheFirstAndLastPixels)
{
    // Rectangle 80 × 40 centred on (100, 100): x 60 … 140, y 80 … 120.
    cFaceButton button(nullptr, Vector2(100, 100), Vector2(80, 40));
    button.setTextureMask(cornerMask());
    // Points scale by the last pixel index, not by the pixel count, and round down. For (139,
    // 119), 79 / 80 × 3 = 2.96 gives column 2 and 39 / 40 × 1 = 0.98 gives row 0, a clear pixel.
    // Column 3 is reached only at x 140 and row 1 only at y 120.
    struct
    {
        Vector2 point;
        bool hit;
    } cases[] = {
        {{60, 80}, true},     // top-left corner: pixel (0, 0)
        {{140, 120}, true},   // bottom-right corner: the last pixel, never beyond
        {{140, 80}, false},   // top-right: pixel (3, 0) is clear
        {{100, 100}, false},  // inside the rectangle on a clear pixel
        {{141, 120}, false},  // outside the rectangle
        {{79, 89}, true},     // still within the first pixel
        {{139, 119}, false},  // short of the far edge: pixel (2, 0)
    };
    for (const auto& c : cases)
        EXPECT_EQ(button.pointInRect(c.point), c.hit) << c.point;
}

TEST_F(MaskedButton, MirroredAndRotatedButtonsReadTheMaskInTheirOwnFrame)
{
    cFaceButton mirrored(nullptr, Vector2(100, 100), Vector2(80, 40));
    mirrored.setTextureMask(cornerMask());
    // The mask is flipped within the rectangle: x 60 now reads column 3 and x 140 column 0, both
    // in row 0, where only column 0 is solid.
    mirrored.setInverceX(true);
    EXPECT_FALSE(mirrored.pointInRect(Vector2(60, 80)));
    EXPECT_TRUE(mirrored.pointInRect(Vector2(140, 80)));

    cFaceButton turned(nullptr, Vector2(100, 100), Vector2(80, 40));
    turned.setTextureMask(cornerMask());
    // Half a turn about (100, 100) takes (139, 119) to (61, 81), pixel (0, 0), and (61, 81) to
    // (139, 119), pixel (2, 0). Both points lie one unit inside the edges, which leaves room for
    // the rounding of a float pi.
    turned.setAngle(float(M_PI));
    EXPECT_TRUE(turned.pointInRect(Vector2(139, 119))) << "half a turn brings pixel (0, 0) to the bottom right";
    EXPECT_FALSE(turned.pointInRect(Vector2(61, 81)));
}

TEST_F(MaskedButton, EmptyMaskIsRefusedAndTheRectangleDecides)
{
    cLogCapture log;
    cFaceButton button(nullptr, Vector2(100, 100), Vector2(80, 40));
    button.setTextureMask(cornerMask());
    // A good mask is in place first, so the refusal must also drop it; keeping the old one would
    // fail the next check.
    button.setTextureMask(cornerMask(0, 2));
    EXPECT_FALSE(button.getTextureMask());
    EXPECT_TRUE(log.contains("Error: Mask 'corners' has no pixels; the button uses its rectangle"));
    // In the corner mask (100, 100) is a clear pixel, so a hit here proves that the mask is no
    // longer used.
    EXPECT_TRUE(button.pointInRect(Vector2(100, 100)));
    EXPECT_FALSE(button.pointInRect(Vector2(150, 100)));

    button.setTextureMask(cornerMask(4, 0));
    EXPECT_FALSE(button.getTextureMask());
}

TEST_F(MaskedButton, ZeroSizedButtonHitsOnlyItsCentrePixel)
{
    cFaceButton button(nullptr, Vector2(100, 100), Vector2(0, 0));
    button.setTextureMask(cornerMask());
    // There is no width or height to divide by, yet the point must still map to a valid pixel; the
    // centre is the one point the rectangle contains.
    EXPECT_TRUE(button.pointInRect(Vector2(100, 100)));
    EXPECT_FALSE(button.pointInRect(Vector2(100, 101)));
}

TEST_F(MaskedButton, EmptyNameReleasesTheMaskAndMaskedCopiesShareIt)
{
    cFaceButton button(nullptr, Vector2(100, 100), Vector2(80, 40));
    button.setTextureMask(cornerMask());
    cButtonPrototype copy(button);
    EXPECT_EQ(copy.getTextureMask(), button.getTextureMask());
    button.setTextureMask(ruk::String());
    EXPECT_FALSE(button.getTextureMask());
    // Again a clear pixel of the released mask, so the hit comes from the rectangle.
    EXPECT_TRUE(button.pointInRect(Vector2(100, 100)));
}
}
