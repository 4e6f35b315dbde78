/*
 * Drives a notice with one OK button through its close paths: a click, Escape, and no close
 * function at all. The fixture writes a small layout, builds the notice on it and feeds keys
 * through a real input manager, while the close function records its argument in a global list.
 * Closing puts the notice in the scavenger's garbage but does not free it, which lets the tests
 * read its state afterwards.
 */
#include "UI/Menus/cSystemMessage.h"
#include "support/cFakeStrings.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace ruk;

// The close function is a plain function without a test object, so its calls are recorded in a
// global that the fixture clears for each test.
std::vector<cView*> g_closed;
void onMessageClose(cView* arg) { g_closed.push_back(arg); }

// The notice from a layout without textures, shown and enabled as its opener does.
class SystemMessage : public ::testing::Test
{
protected:
    SystemMessage()
    {
        g_closed.clear();
        m_data.write("UI/SystemMessage.xml",
                     "<SystemMessage Visible='false' Enable='false'>"
                     "<Msg Visible='true' Enable='true' Position='512 350' Size='400 120' Localized='false'"
                     " String='Too big'/>"
                     "<OkButton Visible='true' Enable='false' Position='512 450' Size='100 40' Deep='2'>"
                     "<Text Localized='false' String='OK'/></OkButton>"
                     "</SystemMessage>");
        // The layout has to be written and indexed before the notice is constructed, because the
        // notice reads it then.
        m_data.index();
        m_message = new cSystemMessage();
        m_message->show();
        m_message->enable();
    }
    ~SystemMessage() override
    {
        // A notice that a test closed is already garbage, so only one left open is discarded here.
        // Freeing happens while the input manager, a member, still exists.
        if (!cScavenger::isInGarbage(m_message))
            cScavenger::discard(m_message);
        cScavenger::freeAll();
    }

    // The release of a press inside the button.
    void clickOk() { m_message->m_ok_btn->getOnUnclick()(m_message->m_ok_btn); }
    bool key(OIS::KeyCode code) { return m_input.keyPressed(OIS::KeyEvent(nullptr, code, 0)); }
    bool escapeBound() { return m_input.isBindedKeyPress(m_message, cSystemMessage::onEscapeKey); }
    void expectClosed()
    {
        EXPECT_TRUE(m_message->m_closed);
        EXPECT_FALSE(m_message->isVisible());
        EXPECT_FALSE(m_message->isEnabled());
        EXPECT_TRUE(cScavenger::isInGarbage(m_message));
        EXPECT_FALSE(escapeBound());
    }

    cLogCapture m_log;
    cFakeStrings m_strings;
    cResourceTestRoot m_data;
    cQuietSoundManager m_sound;
    cInputManagerUI m_input;
    cSystemMessage* m_message;
};

TEST_F(SystemMessage, ShowsTheLayoutsTextWithAnEnabledOkButton)
{
    EXPECT_EQ(UTFString("Too big"), m_message->m_text->getText());
    EXPECT_EQ(m_message, m_message->m_ok_btn->getParent());
    EXPECT_TRUE(m_message->m_ok_btn->isEnabled());
    EXPECT_TRUE(escapeBound());
}

TEST_F(SystemMessage, OkTwiceRunsTheCloseFunctionOnceWithItsArgument)
{
    m_message->m_on_close = onMessageClose;
    m_message->m_close_arg = m_message->m_text;
    clickOk();
    // The handler is called directly a second time, and the list must still hold one entry.
    cSystemMessage::onOkButton(m_message->m_ok_btn);
    ASSERT_EQ(1u, g_closed.size());
    EXPECT_EQ(m_message->m_text, g_closed[0]);
    expectClosed();
    EXPECT_FALSE(m_log.contains("Discard error"));
}

TEST_F(SystemMessage, EscapeActsAsOkAndOtherKeysPass)
{
    m_message->m_on_close = onMessageClose;
    EXPECT_FALSE(key(OIS::KC_RETURN));
    EXPECT_TRUE(g_closed.empty());
    EXPECT_TRUE(key(OIS::KC_ESCAPE));
    ASSERT_EQ(1u, g_closed.size());
    // No close argument was set here, so the function receives null.
    EXPECT_EQ(nullptr, g_closed[0]);
    expectClosed();
    EXPECT_FALSE(key(OIS::KC_ESCAPE)) << "a closed notice takes no more keys";
    EXPECT_EQ(1u, g_closed.size());
}

TEST_F(SystemMessage, WithoutCloseFunctionItOnlyCloses)
{
    clickOk();
    expectClosed();
}

TEST_F(SystemMessage, DisabledItDropsEscapeAndTakesItBackWhenEnabled)
{
    m_message->m_on_close = onMessageClose;
    m_message->disable();
    EXPECT_FALSE(escapeBound());
    EXPECT_FALSE(key(OIS::KC_ESCAPE));
    EXPECT_TRUE(g_closed.empty());
    m_message->enable();
    EXPECT_TRUE(escapeBound());
    EXPECT_TRUE(key(OIS::KC_ESCAPE));
    EXPECT_EQ(1u, g_closed.size());
}
}
