/*
 * Hands made-up OIS events to an input manager and checks what its listeners receive. Recorders
 * note their calls in order, so a test can tell an extra, missing or misplaced call from the right
 * sequence. The cases cover registration, changes to the listeners during an event, repeated key
 * presses, touches that act as the mouse, moves put in before button changes, and key text in
 * several locales. Nothing here needs a window or a real device.
 */
#include "input/cInputManager.h"
#include "input/sTouchEvent.h"
#include "input/ZoomListener.h"
#include "support/thrownDescription.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// One mouse call with its values copied out of the event, which only refers to its state and need
// not outlive the call.
struct sMouseCall
{
    std::string kind;
    int x, y, width, height, buttons;
    bool hasDevice;
    int button;
};

class cMouseRecorder : public OIS::MouseListener
{
public:
    // A move has no button, and -1 marks that, since 0 is the number of the left button.
    bool mouseMoved(const OIS::MouseEvent& arg) override { return note("moved", arg, -1); }
    bool mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override { return note("pressed", arg, id); }
    bool mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override
    {
        return note("released", arg, id);
    }
    std::vector<sMouseCall> calls;
    std::function<void()> onCall;

private:
    bool note(const std::string& kind, const OIS::MouseEvent& arg, int button)
    {
        calls.push_back({kind, arg.state.X.abs, arg.state.Y.abs, arg.state.width, arg.state.height,
                         arg.state.buttons, arg.device != nullptr, button});
        if (onCall)
            onCall();
        return true;
    }
};

// Notes each touch as its kind and id, such as "pressed 7".
class cTouchRecorder : public OIS::MultiTouchListener
{
public:
    bool touchMoved(const OIS::MultiTouchEvent& arg) override { return note("moved", arg); }
    bool touchPressed(const OIS::MultiTouchEvent& arg) override { return note("pressed", arg); }
    bool touchReleased(const OIS::MultiTouchEvent& arg) override { return note("released", arg); }
    bool touchCancelled(const OIS::MultiTouchEvent& arg) override { return note("cancelled", arg); }
    std::vector<std::string> calls;

private:
    bool note(const std::string& kind, const OIS::MultiTouchEvent& arg)
    {
        calls.push_back(kind + " " + std::to_string(touchIdOf(arg)));
        return true;
    }
};

// Recorders that share one journal show the order of calls across listeners, not just within one.
// Releases are not noted.
class cKeyRecorder : public OIS::KeyListener
{
public:
    cKeyRecorder(const std::string& name, std::vector<std::string>& journal) : m_name(name), m_journal(journal) {}
    bool keyPressed(const OIS::KeyEvent& arg) override
    {
        m_journal.push_back(m_name + " " + std::to_string(arg.key));
        // Runs after the entry is written, so a listener that changes the registrations here has
        // already been noted for this event.
        if (onCall)
            onCall();
        // False does not hold the key back from the others: b still gets the key that a has
        // returned false for.
        return false;
    }
    bool keyReleased(const OIS::KeyEvent&) override { return true; }
    std::function<void()> onCall;

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// Adds nothing of its own, as the tests only register and unregister it.
struct cZoom : ZoomListener
{
};

OIS::KeyEvent key(OIS::KeyCode code) { return OIS::KeyEvent(nullptr, code, 0); }


class InputManager : public ::testing::Test
{
protected:
    // The last parameter picks one of the input manager's touch methods, so one helper serves
    // press, move, release and cancel.
    void touchEvent(int id, int x, int y, bool (cInputManager::*call)(const OIS::MultiTouchEvent&))
    {
        sTouchState state;
        state.touchId = id;
        state.X.abs = x;
        state.Y.abs = y;
        sTouchEvent event(nullptr, state);
        (m_input.*call)(event);
    }

    // Lives as long as the fixture, while the listeners are locals of the tests. Each test
    // therefore unregisters its listeners before they go out of scope.
    cInputManager m_input;
    std::vector<std::string> m_journal;
};

// Each kind of listener is added, refused a second time, removed, and refused a second removal.
// That the first removal works shows the refused call left the listener registered, and that the
// second fails shows it was not stored twice.
TEST_F(InputManager, RegistrationRefusesTheSameListenerTwicePerKind)
{
    cKeyRecorder keys("k", m_journal);
    cMouseRecorder mouse;
    cTouchRecorder touches;
    cZoom zoom;
    m_input.registerKeyListener(&keys);
    EXPECT_EQ(thrownDescription([&] { m_input.registerKeyListener(&keys); }), "Key listener already registered");
    m_input.registerMouseListener(&mouse);
    EXPECT_EQ(thrownDescription([&] { m_input.registerMouseListener(&mouse); }), "Mouse listener already registered");
    m_input.registerMultiTouchListener(&touches);
    EXPECT_EQ(thrownDescription([&] { m_input.registerMultiTouchListener(&touches); }),
              "MultiTouch listener already registered");
    m_input.registerZoomListener(&zoom);
    EXPECT_EQ(thrownDescription([&] { m_input.registerZoomListener(&zoom); }), "Zoom listener already registered");

    m_input.unregisterKeyListener(&keys);
    m_input.unregisterMouseListener(&mouse);
    m_input.unregisterMultiTouchListener(&touches);
    m_input.unregisterZoomListener(&zoom);
    EXPECT_EQ(thrownDescription([&] { m_input.unregisterKeyListener(&keys); }),
              "Specified key listener doesn't exist");
    EXPECT_EQ(thrownDescription([&] { m_input.unregisterMouseListener(&mouse); }),
              "Specified mouse listener doesn't exist");
    EXPECT_EQ(thrownDescription([&] { m_input.unregisterMultiTouchListener(&touches); }),
              "Specified multitouch listener doesn't exist");
    EXPECT_EQ(thrownDescription([&] { m_input.unregisterZoomListener(&zoom); }),
              "Specified zoom listener doesn't exist");
}

TEST_F(InputManager, ChangesDuringAnEventTakeEffectWithTheNextOne)
{
    cKeyRecorder a("a", m_journal), b("b", m_journal), c("c", m_journal);
    m_input.registerKeyListener(&a);
    m_input.registerKeyListener(&b);
    // a registers c and b unregisters itself while the first event runs.
    a.onCall = [&] {
        // a is called for the second key as well, and registering c again would throw.
        if (!m_input.isKeyListenerRegistered(&c))
            m_input.registerKeyListener(&c);
    };
    b.onCall = [&] { m_input.unregisterKeyListener(&b); };
    m_input.keyPressed(key(OIS::KC_A));
    m_input.keyReleased(key(OIS::KC_A));
    m_input.keyPressed(key(OIS::KC_B));
    // The numbers are OIS key codes, 30 for A and 48 for B. During the first event c is already
    // registered but not called; by the second one b has gone and c takes part.
    const std::vector<std::string> expected = {"a 30", "b 30", "a 48", "c 48"};
    EXPECT_EQ(m_journal, expected);
    // b has already taken itself out, and removing it again would throw.
    m_input.unregisterKeyListener(&a);
    m_input.unregisterKeyListener(&c);
}

TEST_F(InputManager, ARepeatedPressWithoutReleaseIsDropped)
{
    cKeyRecorder a("a", m_journal);
    m_input.registerKeyListener(&a);
    m_input.keyPressed(key(OIS::KC_BACK));
    m_input.keyPressed(key(OIS::KC_BACK));
    m_input.keyReleased(key(OIS::KC_BACK));
    m_input.keyPressed(key(OIS::KC_BACK));
    // Three presses of key 14, backspace, leave two entries: the second press came while the key
    // still counted as down, and the release made the third one new.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a 14", "a 14"}));
    m_input.unregisterKeyListener(&a);
}

TEST_F(InputManager, OneTouchAtATimeDrivesTheMouse)
{
    cMouseRecorder mouse;
    cTouchRecorder touches;
    m_input.registerMouseListener(&mouse);
    m_input.registerMultiTouchListener(&touches);

    // No touch drives the mouse yet, so touch 7 takes it over and arrives as a press of the left
    // button too.
    touchEvent(7, 10, 20, &cInputManager::touchPressed);
    EXPECT_EQ(m_input.getMouseTouch(), 7);
    // A second touch reaches the touch listeners only.
    touchEvent(8, 50, 60, &cInputManager::touchPressed);
    touchEvent(8, 55, 65, &cInputManager::touchMoved);
    touchEvent(7, 12, 22, &cInputManager::touchMoved);
    touchEvent(7, 12, 22, &cInputManager::touchReleased);
    // Back to 0 although touch 8 is still down: the mouse is not handed to a waiting touch by the
    // release itself.
    EXPECT_EQ(m_input.getMouseTouch(), 0);
    // A cancel of a touch that does not drive the mouse makes no mouse event.
    touchEvent(8, 55, 65, &cInputManager::touchCancelled);
    // The next touch to move takes over.
    touchEvent(9, 70, 80, &cInputManager::touchMoved);
    EXPECT_EQ(m_input.getMouseTouch(), 9);

    EXPECT_EQ(touches.calls, (std::vector<std::string>{"pressed 7", "pressed 8", "moved 8", "moved 7", "released 7",
                                                       "cancelled 8", "moved 9"}));
    // Seven touch calls make four mouse calls: the press, move and release of touch 7, and the
    // move of touch 9. Touch 9 took over by moving, so the mouse listeners get no press for it.
    ASSERT_EQ(mouse.calls.size(), 4u);
    EXPECT_EQ(mouse.calls[0].kind, "pressed");
    EXPECT_EQ(mouse.calls[0].button, int(OIS::MB_Left));
    EXPECT_EQ(mouse.calls[0].x, 10);
    EXPECT_EQ(mouse.calls[0].y, 20);
    EXPECT_EQ(mouse.calls[1].kind, "moved");
    EXPECT_EQ(mouse.calls[1].x, 12);
    EXPECT_EQ(mouse.calls[2].kind, "released");
    EXPECT_EQ(mouse.calls[2].button, int(OIS::MB_Left));
    EXPECT_EQ(mouse.calls[3].kind, "moved");
    EXPECT_EQ(mouse.calls[3].x, 70);
    for (const sMouseCall& call : mouse.calls)
    {
        // No mouse stands behind these events, so a listener must not rely on the device.
        EXPECT_FALSE(call.hasDevice);
        EXPECT_EQ(call.width, 50);
        EXPECT_EQ(call.height, 50);
        // The button bits stay 0 even for the press. A listener learns about the left button from
        // the id alone.
        EXPECT_EQ(call.buttons, 0);
    }
    m_input.unregisterMouseListener(&mouse);
    m_input.unregisterMultiTouchListener(&touches);
}

// A slow frame hands over a drag as press, release and then the motion: the listeners
// still see the pointer move before each button change.
TEST_F(InputManager, AButtonChangeAwayFromThePointerFollowsTheMoveToIt)
{
    cMouseRecorder mouse;
    m_input.registerMouseListener(&mouse);
    // An event only refers to its state, so each state outlives the call it is for.
    auto send = [this](bool (cInputManager::*call)(const OIS::MouseEvent&, OIS::MouseButtonID), int x, int y,
                       int buttons, OIS::MouseButtonID id) {
        OIS::MouseState state;
        state.X.abs = x;
        state.Y.abs = y;
        state.buttons = buttons;
        (m_input.*call)(OIS::MouseEvent(nullptr, state), id);
    };
    // OIS keeps one bit per button at the button's number. The left button is number 0, so its bit
    // has the value 1.
    const int left = 1 << OIS::MB_Left;
    // The first event has no earlier pointer position to differ from, so no move is put before it.
    send(&cInputManager::mousePressed, 560, 405, left, OIS::MB_Left);
    // The pointer was last seen at 560, so a move to 300 goes out first. It still carries the held
    // button, 1, and the release that follows carries 0.
    send(&cInputManager::mouseReleased, 300, 405, 0, OIS::MB_Left);
    OIS::MouseState moved;
    moved.X.abs = 300;
    moved.Y.abs = 405;
    // A real move is passed on even though the pointer is already at 300, 405.
    m_input.mouseMoved(OIS::MouseEvent(nullptr, moved));
    // This press is where the pointer already stands, so it goes out alone. The next one is at
    // 320, 410 and gets a move before it.
    send(&cInputManager::mousePressed, 300, 405, left, OIS::MB_Left);
    send(&cInputManager::mousePressed, 320, 410, left, OIS::MB_Right);

    std::vector<std::string> seen;
    for (const sMouseCall& call : mouse.calls)
        seen.push_back(call.kind + " " + std::to_string(call.x) + " " + std::to_string(call.y) + " " +
                       std::to_string(call.buttons));
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 560 405 1", "moved 300 405 1", "released 300 405 0",
                                              "moved 300 405 0", "pressed 300 405 1", "moved 320 410 1",
                                              "pressed 320 410 1"}));
    m_input.unregisterMouseListener(&mouse);
}

TEST_F(InputManager, WithoutAMouseTheCursorCannotBeShown)
{
    // The fixture only constructs the manager and never gives it a mouse, so the request has no
    // effect.
    m_input.setCursorVisible(true);
    EXPECT_FALSE(m_input.isCursorVisible());
}
}

namespace
{
// Keeps the text value of each press and leaves out the key code, as the locale cases are about
// the text alone.
class cTextRecorder : public OIS::KeyListener
{
public:
    bool keyPressed(const OIS::KeyEvent& arg) override
    {
        texts.push_back(arg.text);
        return true;
    }
    bool keyReleased(const OIS::KeyEvent&) override { return true; }
    std::vector<unsigned int> texts;
};
}

// X11 hands over a key's text as one Latin-1 byte, possibly sign-extended on the way.
// X11 sends a key's text in the locale's character set: one Latin-1 byte (possibly
// sign-extended) unless the locale is UTF-8, whose code points OIS has decoded.
struct sKeyTextCase
{
    const char* locale;
    // The value put into the event, and below it the code point the listener must see.
    unsigned int sent;
    unsigned int received;
};

class KeyText : public ::testing::TestWithParam<sKeyTextCase>
{
protected:
    void SetUp() override
    {
        const char* all = std::getenv("LC_ALL");
        // An unset variable is kept as no value, so TearDown can unset it again instead of leaving
        // it empty. The text is copied, since setenv may change what the pointer shows.
        m_saved = all ? std::optional<std::string>(all) : std::nullopt;
        // LC_ALL outranks LANG and the other locale variables, so the machine's own settings do
        // not matter. It is set before the test body constructs its input manager.
        setenv("LC_ALL", GetParam().locale, 1);
    }
    void TearDown() override
    {
        if (m_saved)
            setenv("LC_ALL", m_saved->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::optional<std::string> m_saved;
};

TEST_P(KeyText, ReachesListenersAsItsCodePoint)
{
    const sKeyTextCase& c = GetParam();
    cInputManager input;
    cTextRecorder recorder;
    input.registerKeyListener(&recorder);
    // Plain ASCII must come through unchanged in each locale. The two presses use different key
    // codes, so the second is not dropped as a repeat of a key still down.
    input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_A, 'a'));
    input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_UNASSIGNED, c.sent));
    EXPECT_EQ(recorder.texts, (std::vector<unsigned int>{'a', c.received}));
    input.unregisterKeyListener(&recorder);
}

// 0xF6 read as a signed char is -10, which widens to 0xFFFFFFF6; keeping the low byte gives 0xF6
// back. In a UTF-8 locale the same cut would turn 0x20AC, the euro sign, into 0xAC, so there the
// value has to pass whole. The last two cases spell the character set "UTF-8" and "utf8", and both
// must be recognised.
INSTANTIATE_TEST_SUITE_P(Locales, KeyText,
                         ::testing::Values(sKeyTextCase{"C", 0xFFFFFFF6u, 0xF6}, sKeyTextCase{"C", 0xE9, 0xE9},
                                           sKeyTextCase{"de_DE.ISO-8859-1", 0xFFFFFFE9u, 0xE9},
                                           sKeyTextCase{"C.UTF-8", 0xF6, 0xF6},
                                           sKeyTextCase{"en_US.utf8", 0x20AC, 0x20AC}));
