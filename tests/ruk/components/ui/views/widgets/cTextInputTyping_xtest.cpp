#include "core/cEngine.h"
#include "support/cKeyboardLetter.h"
#include "support/cTestApplication.h"
#include "support/xmlText.h"
#include "ui/cComponentUI.h"
#include "ui/views/widgets/cTextInput.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

// Keys typed into the window by the X server reach a focused text input.
namespace
{
using namespace ruk;

class TextInputTyping : public ::testing::Test
{
protected:
    // A UTF-8 locale, as players have: xdotool reads its text in it, and the X server
    // sends the key texts in it.
    static void SetUpTestSuite() { setenv("LC_ALL", "C.UTF-8", 1); }

    void SetUp() override
    {
        m_app.reset(new cTestApplication(false));
        m_ui = new cComponentUI();
        cEngine::getSingletonPtr()->installComponent(m_ui);
        m_screen.reset(new cView(nullptr));
        m_input = new cTextInput(m_screen.get());
        auto xml = xmlDocument("<e Font='Text' Align='1' Position='100 100' MaxLength='900' BackspacePeriod='0.3'/>");
        m_input->loadXML(xml.get());
        m_input->show();
        m_input->enable();
        m_screen->show();
        m_screen->enable();
        m_input->setFocus(true);
        m_app->frames(3);
        // Without a window manager the keyboard follows the pointer.
        ASSERT_GT(m_app->movePointer(300, 300).first, 0);
    }
    void TearDown() override
    {
        m_screen.reset();
        cEngine::getSingletonPtr()->uninstallComponent(m_ui);
        delete m_ui;
        m_app.reset();
    }

    std::unique_ptr<cTestApplication> m_app;
    cComponentUI* m_ui = nullptr;
    std::unique_ptr<cView> m_screen;
    cTextInput* m_input = nullptr;
};

TEST_F(TextInputTyping, TypedTextAppearsInTheFocusedField)
{
    // The letter has a key of its own, as on a player's keyboard with a layout that holds it.
    const cKeyboardLetter letter("odiaeresis");
    ASSERT_TRUE(letter.ok());
    bool typed = false;
    std::thread typing([&] { typed = m_app->xdotool("type --delay 400 'Hello, W\xc3\xb6rld'"); });
    const UTFString expected(L"Hello, W\u00f6rld");
    const bool arrived = m_app->runUntil([&] { return m_input->getText() == expected; });
    typing.join();
    ASSERT_TRUE(typed);
    EXPECT_TRUE(arrived) << m_input->getText().asUTF8();
}

// One deletion at the press, then one per 0.3 s of game time while held, however often
// the X server repeats the key meanwhile.
TEST_F(TextInputTyping, HeldBackspaceDeletesAtItsPeriod)
{
    m_input->setText(UTFString("abcdefghij"));
    ASSERT_TRUE(m_app->xdotool("keydown BackSpace"));
    ASSERT_TRUE(m_app->runUntil([&] { return m_input->getText().size() == 9; }));
    // A second of game time held, over more real time than X waits before repeating.
    for (int i = 0; i < 60; ++i)
    {
        m_app->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(m_app->xdotool("keyup BackSpace"));
    m_app->frames(5);
    EXPECT_EQ(m_input->getText(), UTFString("abcdef"));
    m_app->frames(60);
    EXPECT_EQ(m_input->getText(), UTFString("abcdef")) << "the release ends the repeat";
}
}
