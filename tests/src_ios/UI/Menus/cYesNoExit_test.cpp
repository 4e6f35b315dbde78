/*
 * Tests the exit question with real pointer and key events against a layout whose button positions
 * are known. Events pass through the input manager to the buttons or the Escape binding, and the
 * answer functions log a word and hide the dialog. The bee pictures show which button the pointer
 * is over. Tests that need a dialog of their own first put the fixture's one away, since both
 * occupy the same place on the screen.
 */
#include "UI/Menus/cYesNoExit.h"
#include "support/cFakeStrings.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// The answer functions are plain functions, so they share this global list, which is emptied
// before each test and each case.
std::vector<std::string> g_exitAnswers;
// The function hides the dialog itself.
void onExitYes(cView* dialog)
{
    g_exitAnswers.push_back("yes");
    dialog->hide();
}
void onExitNo(cView* dialog)
{
    g_exitAnswers.push_back("no");
    dialog->hide();
}

// The dialog from a layout without textures: "yes" spans x 100..200, "no" x 300..400,
// both y 80..120; the dialog is shown and enabled as its creator does.
class YesNoExit : public ::testing::Test
{
protected:
    YesNoExit()
    {
        g_exitAnswers.clear();
        // The topmost button is static state shared by all buttons. It is reset before and after
        // each test, and after each pointer event, so that one event's choice does not block the
        // next.
        cButtonPrototype::resetTopDeepButton();
        m_data.write("UI/YesNoExit.xml",
                     "<YesNoExit Visible='false' Enable='false'>"
                     "<YesButton Visible='true' Enable='true' Position='150 100' Size='100 40' Deep='2'>"
                     "<Text Localized='false' String='Quit'/></YesButton>"
                     "<NoButton Visible='true' Enable='true' Position='350 100' Size='100 40' Deep='2'>"
                     "<Text Localized='false' String='Stay'/></NoButton>"
                     "<Text Visible='true' Enable='true' Position='250 40' Size='300 40' String='Leave?'/>"
                     "<Bee0 Visible='true' Position='20 20' Size='10 10'/>"
                     "<Bee1 Visible='true' Position='20 20' Size='10 10'/>"
                     "<Bee2 Visible='true' Position='20 20' Size='10 10'/>"
                     "</YesNoExit>");
        m_data.index();
        // The pointer is parked far from both buttons before the dialog exists, so no button
        // starts out hovered and the resting bee shows first.
        move(-1000, -1000);
        m_dialog = new cYesNoExit();
        m_dialog->show();
        m_dialog->enable();
    }
    ~YesNoExit() override
    {
        cScavenger::discard(m_dialog);
        cScavenger::freeAll();
        cButtonPrototype::resetTopDeepButton();
    }

    // Coordinates are cut to whole pixels. The state is kept in a member, so it outlasts the event
    // built from it.
    OIS::MouseEvent event(float x, float y)
    {
        m_mouse.X.abs = int(x);
        m_mouse.Y.abs = int(y);
        return OIS::MouseEvent(nullptr, m_mouse);
    }
    void move(float x, float y)
    {
        m_input.mouseMoved(event(x, y));
        cButtonPrototype::resetTopDeepButton();
    }
    void press(float x, float y)
    {
        m_input.mousePressed(event(x, y), OIS::MB_Left);
        cButtonPrototype::resetTopDeepButton();
    }
    void release(float x, float y)
    {
        m_input.mouseReleased(event(x, y), OIS::MB_Left);
        cButtonPrototype::resetTopDeepButton();
    }
    bool key(OIS::KeyCode code) { return m_input.keyPressed(OIS::KeyEvent(nullptr, code, 0)); }
    // Which bee shows: 0, 1, 2, or -1 unless exactly one does.
    int bee() const
    {
        const bool shown[] = {m_dialog->m_bee0->isVisible(), m_dialog->m_bee1->isVisible(),
                              m_dialog->m_bee2->isVisible()};
        int which = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (shown[i])
            {
                which = i;
                ++count;
            }
        // The count matters as much as the index: with bees 1 and 2 both shown, the index ends at
        // 2 but the count is 2, so the result is -1 and the test fails.
        return count == 1 ? which : -1;
    }

    cLogCapture m_log;
    cFakeStrings m_strings;
    cResourceTestRoot m_data;
    cQuietSoundManager m_sound;
    cInputManagerUI m_input;
    OIS::MouseState m_mouse;
    cYesNoExit* m_dialog;
};

TEST_F(YesNoExit, BuildsItsControlsFromTheLayout)
{
    EXPECT_EQ(m_dialog->m_yes_btn->getParent(), m_dialog);
    EXPECT_EQ(m_dialog->m_text->getText(), UTFString("Leave?"));
    EXPECT_FLOAT_EQ(m_dialog->m_no_btn->getPosition().x, 350);
    EXPECT_EQ(m_dialog->m_yes_btn->getCaption()->m_text, UTFString("Quit"));
    EXPECT_EQ(m_dialog->m_no_btn->getCaption()->m_text, UTFString("Stay"));
    EXPECT_EQ(bee(), 0) << "only the resting bee shows at first";
}

TEST_F(YesNoExit, DefaultAnswersOnlyHideTheDialog)
{
    // The three roads are a click on yes, a click on no, and Escape. No answer functions are set,
    // so what hides the dialog here is its default behaviour.
    for (int road = 0; road < 3; ++road)
    {
        SCOPED_TRACE(road);
        cYesNoExit* dialog = new cYesNoExit();
        dialog->show();
        dialog->enable();
        // The fixture's dialog has its buttons at the same coordinates, so it is hidden to leave
        // the clicks to the new one.
        m_dialog->hide();
        if (road == 0)
        {
            press(150, 100);
            release(150, 100);
        }
        else if (road == 1)
        {
            press(350, 100);
            release(350, 100);
        }
        else
            EXPECT_TRUE(key(OIS::KC_ESCAPE));
        EXPECT_FALSE(dialog->isVisible());
        cScavenger::discard(dialog);
        cScavenger::freeAll();
        // The pointer is moved away again so that the next dialog does not begin with it over a
        // button.
        move(-1000, -1000);
    }
}

TEST_F(YesNoExit, ButtonsAndEscapeAnswer)
{
    struct sCase
    {
        const char* name;
        float x;  // the button pressed and released; 0: Escape
        const char* answer;
    };
    // At y 100, x 150 lies within yes (100 to 200) and x 350 within no (300 to 400). Escape must
    // give the same answer as no.
    for (const sCase& c : {sCase{"yes", 150, "yes"}, sCase{"no", 350, "no"}, sCase{"Escape", 0, "no"}})
    {
        SCOPED_TRACE(c.name);
        g_exitAnswers.clear();
        cYesNoExit* dialog = new cYesNoExit();
        dialog->m_on_yes = onExitYes;
        dialog->m_on_no = onExitNo;
        dialog->show();
        dialog->enable();
        m_dialog->hide();
        // The fixture's dialog is disabled as well as hidden, which leaves the keys to the new
        // one.
        m_dialog->disable();
        if (c.x > 0)
        {
            press(c.x, 100);
            release(c.x, 100);
        }
        else
            key(OIS::KC_ESCAPE);
        EXPECT_EQ(g_exitAnswers, std::vector<std::string>{c.answer});
        // The Escape binding went with the answer: a second Escape reaches nobody.
        EXPECT_FALSE(m_input.isBindedKeyPress(dialog, cYesNoExit::onEscapeKey));
        key(OIS::KC_ESCAPE);
        // The size is still 1 after the second Escape, so one question gives one answer.
        EXPECT_EQ(g_exitAnswers.size(), 1u);
        cScavenger::discard(dialog);
        cScavenger::freeAll();
        move(-1000, -1000);
    }
}

TEST_F(YesNoExit, OtherKeysDoNothing)
{
    m_dialog->m_on_no = onExitNo;
    // A false result means the key was not taken, so Enter does not confirm the exit by accident.
    EXPECT_FALSE(key(OIS::KC_RETURN));
    EXPECT_FALSE(key(OIS::KC_A));
    EXPECT_TRUE(g_exitAnswers.empty());
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(m_input.isBindedKeyPress(m_dialog, cYesNoExit::onEscapeKey));
}

TEST_F(YesNoExit, BeesFollowThePointer)
{
    // Bee 2 belongs to yes, bee 1 to no and bee 0 to neither. The direct move from yes to no
    // checks that leaving one button does not override entering the other.
    move(150, 100);
    EXPECT_EQ(bee(), 2) << "over yes";
    move(350, 100);
    EXPECT_EQ(bee(), 1) << "from yes onto no";
    move(250, 300);
    EXPECT_EQ(bee(), 0) << "off both";
    move(350, 100);
    press(350, 100);
    EXPECT_EQ(bee(), 1) << "a press keeps the pose";
}

TEST_F(YesNoExit, PressOnYesReleasedOutsideGivesNoAnswer)
{
    m_dialog->m_on_yes = onExitYes;
    m_dialog->m_on_no = onExitNo;
    move(150, 100);
    press(150, 100);
    // The point (250, 300) is below both buttons, which end at y 120. Since the release happens
    // there, the press on yes does not count as a click.
    move(250, 300);
    release(250, 300);
    EXPECT_TRUE(g_exitAnswers.empty());
    EXPECT_EQ(bee(), 0);
    EXPECT_TRUE(m_input.isBindedKeyPress(m_dialog, cYesNoExit::onEscapeKey));
}

TEST_F(YesNoExit, DeletionUnbindsEscape)
{
    cYesNoExit* dialog = new cYesNoExit();
    // The binding exists straight after construction, before the dialog is shown or enabled.
    // Deleting it directly, without the scavenger, shows that destruction alone removes the
    // binding.
    EXPECT_TRUE(m_input.isBindedKeyPress(dialog, cYesNoExit::onEscapeKey));
    delete dialog;
    EXPECT_FALSE(m_input.isBindedKeyPress(dialog, cYesNoExit::onEscapeKey));
}
}
