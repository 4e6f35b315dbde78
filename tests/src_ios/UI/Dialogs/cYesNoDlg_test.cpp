/*
 * Plays short scripts of presses, keys and waits against a cYesNoDlg and checks which answer comes
 * out and when. The dialog fades in, takes one answer, fades out and only then calls the answer
 * function. Frames advance the time first and the UI logic second, with the input dispatcher in
 * place so that Escape takes its real route. Other tests cover swapped buttons, deletion while the
 * dialog waits and the layout of its text.
 */
#include "UI/Dialogs/cYesNoDlg.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace ruk;

namespace
{
// The answer functions are free functions without access to the fixture, so they write to a
// global. The space after each word keeps a sequence readable, as in "yes no ".
std::string g_answers;
void onYes(cView*) { g_answers += "yes "; }
void onNo(cView*) { g_answers += "no "; }

// The two buttons differ in both coordinates, so a swap that moved only x or only y would be
// noticed. Each fade of 0.5 s takes four of the default frames.
const char* const YES_NO_LAYOUT = "<YesNo Enable='true' ShowTime='0.5' HideTime='0.5'>"
                           "<YesButton type='tabtn' Position='-50 10'><Text Localized='false'/></YesButton>"
                           "<NoButton type='tabtn' Position='50 20'><Text Localized='false'/></NoButton>"
                           "<Text type='mtxt' Localized='false' Size='200 100'/>"
                           "</YesNo>";

// A dialog read from the shipped layout's form, run frame by frame through the UI logic
// with the UI input dispatcher in place.
class YesNoDlg : public ::testing::Test
{
protected:
    YesNoDlg()
    {
        g_answers.clear();
        m_files.write(cYesNoDlg::LAYOUT, YES_NO_LAYOUT);
        m_files.index();
        // Comes after writing and indexing the file, because the constructor reads the layout: the
        // buttons have their positions before open() is called.
        m_dialog = new cYesNoDlg();
    }
    ~YesNoDlg() override
    {
        // Deleted in the destructor's body, while the dispatcher and the log are still alive. The
        // dialog removes its Escape binding as it goes and needs the dispatcher for that.
        delete m_dialog;
        cScavenger::freeAll();
    }

    void run(Float seconds, Float dt = 0.125f)
    {
        // The small margin keeps rounding from adding a frame. With the default step, 0.5 s gives
        // frames at 0, 0.125, 0.25 and 0.375, which makes four.
        for (Float t = 0; t < seconds - 1e-4f; t += dt)
        {
            m_time.update(dt);
            m_logic.process(dt);
        }
    }
    // A press on the button reaches its click callback, when it has one.
    void press(cButtonPrototype* button)
    {
        if (cButtonPrototype::tCallback click = button->getOnClick())
            click(button);
    }
    void key(OIS::KeyCode code) { m_input.keyPressed(OIS::KeyEvent(nullptr, code, 0)); }

    // Runs the words of a script: "open", "yes", "no", "esc",
    // "key" (any key but Escape), "wait:<seconds>".
    void play(const std::string& script)
    {
        // An unknown word fails the test and leaves only this function, so the caller still makes
        // its checks afterwards. FAIL needs a function that returns void.
        std::istringstream words(script);
        std::string word;
        while (words >> word)
        {
            if (word == "open")
                m_dialog->open(false);
            else if (word == "yes")
                press(m_dialog->yesButton());
            else if (word == "no")
                press(m_dialog->noButton());
            else if (word == "esc")
                key(OIS::KC_ESCAPE);
            else if (word == "key")
                key(OIS::KC_SPACE);
            else if (word.rfind("wait:", 0) == 0)
                run(std::stof(word.substr(5)));
            else
                FAIL() << "unknown word " << word;
        }
    }

    cResourceTestRoot m_files;
    cLogCapture m_log;
    cInputManagerUI m_input;
    cTime m_time;
    cLogicUI m_logic;
    cYesNoDlg* m_dialog;
};

struct sDialogScript
{
    const char* script;
    const char* answers; // the answer functions called, in order
    bool visible;        // the dialog at the end
    bool bound;          // Escape still reaches it
};

TEST_F(YesNoDlg, AnswersFollowTheFadesAndTheFirstAnswerStands)
{
    // Escape is bound once the fade-in is over and stays bound until the fade-out ends. With a
    // HideTime of 0.5, "yes wait:0.25" is halfway through: no answer yet, still visible and still
    // bound. "yes wait:0.5" completes the fade, and the answer arrives as the dialog hides. A
    // second answer during the fade-out changes nothing, whether it comes from a button or from
    // Escape.
    const sDialogScript cases[] = {
        {"", "", false, false},
        {"open wait:0.25", "", true, false},
        {"open wait:1", "", true, true},
        {"open wait:0.25 yes no esc wait:2", "", true, true}, // inert while fading in
        {"open wait:1 yes wait:0.25", "", true, true},        // the answer waits for the fade-out
        {"open wait:1 yes wait:0.5", "yes ", false, false},
        {"open wait:1 no wait:1", "no ", false, false},
        {"open wait:1 esc wait:1", "no ", false, false},
        {"open wait:1 key wait:1", "", true, true},
        {"open wait:1 yes esc wait:1", "yes ", false, false},
        {"open wait:1 yes wait:0.25 esc wait:1", "yes ", false, false},
        {"open wait:1 yes no wait:1", "yes ", false, false},
        {"open wait:1 no yes wait:1", "no ", false, false},
        {"open wait:1 esc yes wait:1", "no ", false, false},
        {"open wait:1 yes wait:1 esc yes no wait:1", "yes ", false, false}, // closed: nothing answers
        {"open wait:1 yes wait:1 open wait:1 no wait:1", "yes no ", false, false},
    };
    for (const sDialogScript& c : cases)
    {
        SCOPED_TRACE(c.script);
        // A new dialog for each row, so that no fade, answer or binding carries over from the
        // script before.
        delete m_dialog;
        m_dialog = new cYesNoDlg();
        m_dialog->m_on_yes = onYes;
        m_dialog->m_on_no = onNo;
        g_answers.clear();
        play(c.script);
        EXPECT_EQ(g_answers, c.answers);
        EXPECT_EQ(m_dialog->isVisible(), c.visible);
        EXPECT_EQ(m_input.isBindedKeyPress(m_dialog, cYesNoDlg::onExit), c.bound);
    }
}

TEST_F(YesNoDlg, WithoutAnswerFunctionsTheDialogOnlyFadesOutAndHides)
{
    play("open wait:1 yes wait:1");
    EXPECT_FALSE(m_dialog->isVisible());
    // The choice is stored in the dialog even when no function is there to receive it.
    EXPECT_TRUE(m_dialog->m_result);
    EXPECT_EQ(g_answers, "");
}

TEST_F(YesNoDlg, SwappingExchangesTheButtonsAndASecondSwapRestoresThem)
{
    const Vector2 yes = m_dialog->yesButton()->getPosition();
    const Vector2 no = m_dialog->noButton()->getPosition();
    m_dialog->open(true);
    EXPECT_EQ(m_dialog->yesButton()->getPosition(), no);
    EXPECT_EQ(m_dialog->noButton()->getPosition(), yes);
    // Swapping works on the buttons' present positions and not on those of the layout, so the
    // effect of open(true) depends on how often it was called before.
    m_dialog->open(true);
    EXPECT_EQ(m_dialog->yesButton()->getPosition(), yes);
    EXPECT_EQ(m_dialog->noButton()->getPosition(), no);
}

TEST_F(YesNoDlg, DeletingAWaitingDialogRemovesItsEscapeBinding)
{
    play("open wait:1");
    ASSERT_TRUE(m_input.isBindedKeyPress(m_dialog, cYesNoDlg::onExit));
    // Kept only as a key for looking up the binding. The object behind it is deleted in the next
    // line and must not be used.
    cYesNoDlg* gone = m_dialog;
    delete m_dialog;
    m_dialog = nullptr;
    EXPECT_FALSE(m_input.isBindedKeyPress(gone, cYesNoDlg::onExit));
    key(OIS::KC_ESCAPE); // would reach the deleted dialog if the binding were left
    m_dialog = new cYesNoDlg();
}

TEST_F(YesNoDlg, TheTextIsLaidOutAtOnce)
{
    m_dialog->setText("Play the level again?");
    cMultilineText* text = m_dialog->getMultiText("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), UTFString("Play the level again?"));
    // No frame has run since setText, so the lines have to be made inside that call and not by a
    // later process step.
    EXPECT_FALSE(text->getLines().empty());
}
}
