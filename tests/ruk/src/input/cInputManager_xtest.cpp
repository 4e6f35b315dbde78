/*
 * Drives a live game window with the xdotool command and checks what the input manager passes on.
 * The fixture starts the application and registers two recorders for both keyboard and mouse; a
 * test then injects events, runs some frames so they are captured, and compares the outcome. Both
 * recorders write into one journal, so the order of its entries is the order in which the
 * listeners were called. Tests that compare the journal move the pointer and focus the window
 * first and clear the journal afterwards, because that preparation can add entries of its own.
 */
#include "core/cEngine.h"
#include "input/cInputManager.h"
#include "support/cTestApplication.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// Writes every event it hears into a shared journal under its own name.
class cRecorder : public OIS::KeyListener, public OIS::MouseListener
{
public:
    cRecorder(const std::string& name, std::vector<std::string>& journal) : m_name(name), m_journal(journal) {}

    bool keyPressed(const OIS::KeyEvent& arg) override { return note("press " + std::to_string(arg.key)); }
    bool keyReleased(const OIS::KeyEvent& arg) override { return note("release " + std::to_string(arg.key)); }
    bool mouseMoved(const OIS::MouseEvent& arg) override
    {
        x = arg.state.X.abs;
        y = arg.state.Y.abs;
        return note("move");
    }
    bool mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID id) override
    {
        return note("mouse press " + std::to_string(id));
    }
    bool mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID id) override
    {
        return note("mouse release " + std::to_string(id));
    }

    // Last absolute position heard. It stays -1 until a move arrives, so a missing event cannot
    // pass for a real coordinate.
    int x = -1, y = -1;

private:
    bool note(const std::string& what)
    {
        m_journal.push_back(m_name + ": " + what);
        // The answer must not stop the fan-out.
        return false;
    }
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class InputManagerWindow : public ::testing::Test
{
protected:
    InputManagerWindow() : m_app(false), m_first("A", m_journal), m_second("B", m_journal)
    {
        m_input = m_app.engine()->mInputManager;
        m_input->registerKeyListener(&m_first);
        m_input->registerKeyListener(&m_second);
        m_input->registerMouseListener(&m_first);
        m_input->registerMouseListener(&m_second);
        // The native window id is written through the pointer; xdotool needs it as decimal text to
        // address this window.
        m_app.engine()->mWindow->getCustomAttribute("WINDOW", &m_window);
        m_app.frames(2);
    }
    // The recorders are members and die after this body, so they are taken off the manager while
    // they still exist. m_app is declared first and therefore destroyed last.
    ~InputManagerWindow() override
    {
        m_input->unregisterKeyListener(&m_first);
        m_input->unregisterKeyListener(&m_second);
        m_input->unregisterMouseListener(&m_first);
        m_input->unregisterMouseListener(&m_second);
    }

    // ASSERT_EQ leaves only this helper: after a failed command the test counts as failed but
    // carries on.
    void xdotool(const std::string& arguments)
    {
        const std::string command = "xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::string window() const { return std::to_string(m_window); }
    // Lets the events arrive and be captured.
    void settle() { m_app.frames(5); }

    cTestApplication m_app;
    cInputManager* m_input = nullptr;
    unsigned long m_window = 0;
    // Must be declared before the recorders, which hold a reference to it.
    std::vector<std::string> m_journal;
    cRecorder m_first, m_second;
};

TEST_F(InputManagerWindow, KeysAndMouseReachTheListenersInRegistrationOrder)
{
    xdotool("mousemove --window " + window() + " 300 200");
    xdotool("windowfocus --sync " + window());
    settle();
    m_journal.clear();
    xdotool("key a");
    settle();
    xdotool("click 1");
    settle();
    // The key numbers are OIS key codes, 30 for the A key. Button 0 is the left one, which xdotool
    // counts as 1.
    const std::vector<std::string> expected = {
        "A: press 30", "B: press 30", "A: release 30", "B: release 30",
        "A: mouse press 0", "B: mouse press 0", "A: mouse release 0", "B: mouse release 0"};
    EXPECT_EQ(m_journal, expected);
}

TEST_F(InputManagerWindow, TheAbsolutePositionIsTheCursorInTheWindow)
{
    // Two different targets make sure the pointer really moves, wherever it stood before; without
    // movement there would be no event to record.
    xdotool("mousemove --window " + window() + " 300 200");
    settle();
    xdotool("mousemove --window " + window() + " 320 250");
    settle();
    EXPECT_EQ(m_first.x, 320);
    EXPECT_EQ(m_first.y, 250);
    EXPECT_EQ(m_second.x, 320);
}

TEST_F(InputManagerWindow, TheMouseAreaFollowsTheWindowSize)
{
    // Held by reference, so the checks after the resize read the updated area without fetching the
    // state again.
    const OIS::MouseState& state = m_input->getMouse()->getMouseState();
    EXPECT_EQ(state.width, 1024);
    EXPECT_EQ(state.height, 768);
    xdotool("windowsize --sync " + window() + " 800 600");
    settle();
    EXPECT_EQ(state.width, 800);
    EXPECT_EQ(state.height, 600);
}

TEST_F(InputManagerWindow, AHeldKeyIsPressedOnce)
{
    xdotool("mousemove --window " + window() + " 300 200");
    xdotool("windowfocus --sync " + window());
    settle();
    m_journal.clear();
    // Holding the key for 0.8 seconds gives the keyboard's auto-repeat time to set in; repeated
    // presses would show up as extra entries.
    xdotool("keydown b sleep 0.8 keyup b");
    settle();
    const std::vector<std::string> expected = {"A: press 48", "B: press 48", "A: release 48", "B: release 48"};
    EXPECT_EQ(m_journal, expected);
}

TEST_F(InputManagerWindow, TheCursorIsShownUntilTheEngineHidesIt)
{
    EXPECT_TRUE(m_input->isCursorVisible());
    m_input->setCursorVisible(false);
    EXPECT_FALSE(m_input->isCursorVisible());
    m_input->setCursorVisible(true);
    EXPECT_TRUE(m_input->isCursorVisible());
}
}
