#include "UI/Comics/cComics.h"
#include "UI/Menus/cFadeScreen.h"
#include "core/cProfile.h"
#include "core/cEngine.h"
#include "cAppDelegate.h"
#include "support/cHeadlessUi.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <filesystem>

namespace
{
using namespace ruk;

// The delegate's exit road up to the answer, with the fade screen and the question's
// layout from test files, run frame by frame through the UI logic.
class AppDelegateExit : public ::testing::Test, protected cHeadlessUi
{
protected:
    AppDelegateExit()
    {
        m_data.write("UI/FadeScreen.xml", "<Fade Enable='true' Alpha='0.5'/>");
        m_data.write("UI/YesNoExit.xml",
                     "<Q><YesButton Visible='true' Enable='true' Position='10 10' Size='5 5' Deep='40'/></Q>");
        m_data.write(cComics::LAYOUT, "<Comics FadeInTime='0.5' FadeOutTime='0.5'><Comics1>"
                                      "<Scene1 TimeShowing='100'/></Comics1></Comics>");
        m_data.index();
        m_fade = new cFadeScreen();
        m_dialog = new cView(nullptr);
        m_dialog->show();
        m_dialog->enable();
        (new cPicture(m_dialog))->setDeep(30);
    }
    ~AppDelegateExit() override
    {
        frames(3);  // a declined question fades away and is deleted
        cScavenger::discard(m_fade);
        cScavenger::discard(m_dialog);
        cScavenger::freeAll();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_time.update(1);
            m_logic.process(1);
        }
    }
    void close() { EXPECT_FALSE(m_delegate.onClose()) << "the window's own close request is always refused"; }
    void escape() { EXPECT_TRUE(m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0))); }

    cAppDelegate m_delegate;
    cFadeScreen* m_fade;
    cView* m_dialog;
};

TEST_F(AppDelegateExit, QuestionOverTheDisabledActiveView)
{
    m_delegate.m_activeView = m_dialog;
    close();
    EXPECT_TRUE(m_delegate.m_exitDialogShown);
    EXPECT_FALSE(m_dialog->isEnabled()) << "the view under the question takes no input";
    EXPECT_TRUE(m_fade->isVisible());
    EXPECT_FLOAT_EQ(m_fade->getDeep(), 39.99f) << "the darkening lies directly under the question";

    close();
    EXPECT_EQ(m_log.count("onClose(): exit requested"), 1u)
        << "a second request while the question is up changes nothing";
    escape();
}

TEST_F(AppDelegateExit, DecliningOverADialogPutsTheDarkeningBackUnderIt)
{
    m_delegate.m_activeView = m_dialog;
    m_fade->show(m_dialog);
    close();
    escape();
    EXPECT_FALSE(m_delegate.m_exitDialogShown);
    EXPECT_TRUE(m_dialog->isEnabled());
    EXPECT_TRUE(m_fade->isVisible());
    EXPECT_FLOAT_EQ(m_fade->getDeep(), 29.99f);
    EXPECT_EQ(m_log.count("onExitDecline(): the game goes on"), 1u);
    close();
    EXPECT_EQ(m_log.count("onClose(): exit requested"), 2u) << "after an answer the window may ask again";
    escape();
}

// A view that came over the lit screen, such as a goal's brief, is not left darkened.
TEST_F(AppDelegateExit, DecliningOverAViewShownWithoutDarkeningLeavesItLit)
{
    m_delegate.m_activeView = m_dialog;
    close();
    EXPECT_TRUE(m_fade->isVisible());
    escape();
    EXPECT_TRUE(m_dialog->isEnabled());
    EXPECT_FALSE(m_fade->isVisible());
}

// A comic in front is paused under the question, takes none of its keys, and goes on
// when the player stays; one that was closing keeps closing.
class AppDelegateExitOverComic : public AppDelegateExit
{
protected:
    AppDelegateExitOverComic()
    {
        m_comic = new cComics(1);
        m_comic->showComics();
        frames(1);
    }
    ~AppDelegateExitOverComic() override
    {
        if (cComics::getSingletonPtr() && !cScavenger::isInGarbage(m_comic))
            cScavenger::discard(m_comic);
    }
    cComics* m_comic;
};

TEST_F(AppDelegateExitOverComic, TheComicWaitsUnderTheQuestionAndGoesOnWhenThePlayerStays)
{
    EXPECT_EQ(m_delegate.m_activeView, m_comic);
    close();
    EXPECT_FALSE(m_comic->isEnabled());
    const Float time = m_comic->m_time;
    frames(2);
    EXPECT_FLOAT_EQ(m_comic->m_time, time);
    escape();
    EXPECT_FALSE(m_log.contains("cComics: comic 1 ends")) << "the question's Escape is not the comic's";
    EXPECT_TRUE(m_comic->isEnabled());
    EXPECT_FALSE(m_fade->isVisible());
    // A view enabled again is processed from the next frame of the UI logic.
    frames(2);
    EXPECT_GT(m_comic->m_time, time);
}

TEST_F(AppDelegateExitOverComic, AClosingComicKeepsClosingAfterTheQuestion)
{
    m_comic->startHiding();
    close();
    escape();
    EXPECT_FALSE(m_comic->isEnabled());
    frames(3);
    EXPECT_EQ(m_log.count("cComics: comic 1 ends"), 1u);
    EXPECT_EQ(m_delegate.m_activeView, nullptr);
}

TEST_F(AppDelegateExit, DecliningWithoutActiveViewLeavesNoDarkening)
{
    close();
    escape();
    EXPECT_FALSE(m_delegate.m_exitDialogShown);
    EXPECT_FALSE(m_fade->isVisible());
}

// What shut-down keeps of the player: the current profile is saved whatever its name,
// the editor's among them, and a link that can't be read stops none of the tear-down.
class AppDelegateShutdown : public ::testing::Test
{
protected:
    // The writable folder comes first, the game data's folder second.
    AppDelegateShutdown() : m_data(2)
    {
        m_data.index();
        m_engine.mWritableDir = m_data.folder(0);
        cProfile::clearProperties();
    }
    ~AppDelegateShutdown() override
    {
        delete cProfile::getSingletonPtr();
        cProfile::clearProperties();
    }

    cLogCapture m_log;
    cResourceTestRoot m_data;
    cEngine m_engine;
    cAppDelegate m_delegate;
};

TEST_F(AppDelegateShutdown, TheEditorsProfileIsSavedAndKept)
{
    new cProfile(UTFString("Editor_profile"));
    cProfile::setInt("Level", 3);
    m_delegate.onShutdown();
    EXPECT_EQ(cProfile::getSingletonPtr(), nullptr);
    new cProfile(UTFString("Editor_profile"));
    EXPECT_EQ(cProfile::getSingletonPtr()->getProfileID(), "00000001");
    EXPECT_EQ(cProfile::getInt("Level"), 3);
}

TEST_F(AppDelegateShutdown, ALinkThatCannotBeReadIsReportedAndTheTearDownGoesOn)
{
    // The link file is there but can't be opened: it points nowhere.
    std::filesystem::create_symlink(m_data.folder(1) + "absent.url", m_data.folder(1) + "play.url");
    new cProfile(UTFString("Anna"));
    m_delegate.onShutdown();
    EXPECT_EQ(m_log.count("Warning: can't open the link of play.url"), 1u);
    EXPECT_EQ(cProfile::getSingletonPtr(), nullptr) << "the profile was still saved and released";
}
}
