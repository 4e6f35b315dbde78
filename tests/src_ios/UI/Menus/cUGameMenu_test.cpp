/*
 * Runs the in-game menu over a real level and follows each way out of it: continue, restart, map,
 * focus loss and application exit. Restart and map first put up a yes/no question, whose answer
 * arrives only after fade frames, so the tests step frames by hand and read the level's end from
 * the log. Levels may delete themselves, so the fixture's owning pointer has to be released
 * whenever that happens. Save counts outlive their level in a static.
 */
#include "UI/Menus/cUGameMenu.h"
#include "Awards/cAwardScreen.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Loading/cPreloader.h"
#include "cAppDelegate.h"
#include "src_ios/cRunningGameFixture.h"
#include "support/cQuietSoundManager.h"
#include "ui/utils/cUI.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include "ui/views/widgets/cMultilineText.h"
#include <OIS/OISKeyboard.h>
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
// Sounds paused and resumed as a whole are counted.
class cCountedSounds : public cQuietSoundManager
{
public:
    // Only the calls are counted and nothing is paused, so a test can tell how often the delegate
    // asked for it.
    void pauseAll() override { ++paused; }
    void resumeAll() override { ++resumed; }
    int paused = 0;
    int resumed = 0;
};

// A tutorial showing tip 5, which paused the level itself.
class cPausingTip : public cNullTutorialManager
{
public:
    // The tip installs itself for its own lifetime, so a local variable is enough and the next
    // test finds no tutorial manager left.
    cPausingTip() { install(this); }
    ~cPausingTip() override { install(nullptr); }
    Int currentTipId() const override { return 5; }
    Bool getTipPausedGame() const override { return true; }
    void showActiveTip(Bool show) override { shown.push_back(show); }
    std::vector<Bool> shown;
};

// A level that tells how often it was saved when it goes.
class cSaveLog : public cCountingGame
{
public:
    using cCountingGame::cCountingGame;
    // The count is copied out at destruction because the tests compare it after the level is gone,
    // when its own counter can no longer be read.
    ~cSaveLog() override { s_saves = m_saves; }
    static int s_saves;
};
int cSaveLog::s_saves = 0;

// A running level of the fixture's data with the delegate, whose in-game menu is opened as
// the level opens it.
class GameMenu : public cRunningGameFixture
{
protected:
    GameMenu()
    {
        // A restart opens the preloader, which needs a layout even though nothing in it is tested.
        write(cPreloader::LAYOUT, "<Preloader/>");
        writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells>");
    }
    ~GameMenu() override
    {
        // A level the menu ended has gone by itself.
        if (cGame::getSingletonPtr() != m_game.get())
            (void)m_game.release();
        // A restart leaves a preloader among the root views. It is discarded here unless it is
        // garbage already, so that it does not reach the next test.
        for (cView* root : cUI::getRoots())
            if (dynamic_cast<cPreloader*>(root) && !cScavenger::isInGarbage(root))
                cScavenger::discard(root);
    }

    cCountingGame& running()
    {
        cCountingGame& game = playGame();
        game.runLevel();
        return game;
    }
    // Opens the menu through the level's own handler, so the pause and the change of active view
    // happen as in play. The menu itself exists once the level is loaded.
    cUGameMenu* openMenu()
    {
        cGame::onShowGameMenu_mouse(nullptr);
        return cUGameMenu::getSingletonPtr();
    }
    bool key(OIS::KeyCode code) { return m_input.keyPressed(OIS::KeyEvent(nullptr, code, 0)); }
    static bool escapeBound(cUGameMenu* menu)
    {
        return cInputManagerUI::getSingletonPtr()->isBindedKeyPress(menu, cUGameMenu::onEscapeKey);
    }
    static void release(cButtonPrototype* button) { button->getOnRelease()(button); }
    // The question's answer, after its fade-in, and the fade-out that delivers it.
    void answer(cUGameMenu* menu, bool yes)
    {
        // Two frames finish the fade-in, after which the button has its click handler; the
        // assertion stops the helper if it does not. Two more frames finish the fade-out, and only
        // then does the menu receive the answer.
        m_frames.frames(2, FRAME);
        cTextAnimButton* button = yes ? menu->m_confirm->yesButton() : menu->m_confirm->noButton();
        ASSERT_TRUE(button->getOnClick());
        button->getOnClick()(button);
        m_frames.frames(2, FRAME);
    }
    // The level logs its end with a code: the tests see 1 after the map answer and 2 after a
    // restart. Exactly one such line must exist, so a level that ended twice fails as well.
    bool ended(int code) { return logged("cGame: level 1 ends (" + std::to_string(code) + ")") == 1; }
    // Level 1 that counts its saves, loaded and, when asked, running.
    cSaveLog* savingLevel(bool run)
    {
        sLevelInfo info;
        info.level = 1;
        // The new level is constructed before the reset deletes any level still held, so a caller
        // that builds levels in turn must empty the pointer first.
        cSaveLog* game = new cSaveLog(info, nullptr);
        m_game.reset(game);
        loadSteps();
        game->onLoadFinish();
        if (run)
            game->runLevel();
        return game;
    }

    cAppDelegate m_delegate;
};

TEST_F(GameMenu, OpensOverThePausedLevelAndEscapeContinuesWhileOtherKeysPass)
{
    cCountingGame& game = running();
    cUGameMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(game.isActive());
    EXPECT_EQ(m_delegate.m_activeView, menu);
    // The handler is called directly with another key: false means the key is passed on, and the
    // menu stays open.
    EXPECT_FALSE(cUGameMenu::onEscapeKey(menu, OIS::KeyEvent(nullptr, OIS::KC_A, 0)));
    EXPECT_TRUE(menu->isVisible());

    EXPECT_TRUE(key(OIS::KC_ESCAPE));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(escapeBound(menu));
    EXPECT_TRUE(game.isActive());
    EXPECT_EQ(m_delegate.m_activeView, &game);
}

TEST_F(GameMenu, NoBringsTheMenuBackAndTheMenuIgnoresEscapeWhileAway)
{
    running();
    // Both questions share one path back. Continuing at the end of each round closes the menu, so
    // the next round opens it again over a running level.
    for (auto ask : {cUGameMenu::onRestart, cUGameMenu::onMap})
    {
        cUGameMenu* menu = openMenu();
        ask(nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(escapeBound(menu)) << "the question has Escape";
        EXPECT_EQ(m_delegate.m_activeView, menu->m_confirm);
        answer(menu, false);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(escapeBound(menu));
        EXPECT_EQ(m_delegate.m_activeView, menu);
        cUGameMenu::onContinue(nullptr);
    }
    EXPECT_FALSE(ended(1));
    EXPECT_FALSE(ended(2));
}

TEST_F(GameMenu, ARestartWaitsATenthOfASecondOfFramesAndTheMapLeavesAtOnce)
{
    running();
    cUGameMenu* menu = openMenu();
    cUGameMenu::onRestart(nullptr);
    // The answer already runs the two fade-out frames, which start the countdown. The level is
    // still there after one further frame and ends in the second.
    answer(menu, true);
    EXPECT_FALSE(ended(2)) << "the countdown has begun";
    m_frames.frame(FRAME);
    EXPECT_FALSE(ended(2));
    m_frames.frame(FRAME);
    EXPECT_TRUE(ended(2));
    (void)m_game.release();
    // The released level is no longer the fixture's to delete. One preloader among the roots shows
    // that loading has started, and exactly one that it was not opened twice.
    size_t screens = 0;
    for (cView* root : cUI::getRoots())
        screens += dynamic_cast<cPreloader*>(root) != nullptr;
    EXPECT_EQ(screens, 1u) << "the level loads again";
}

TEST_F(GameMenu, TheMapAnswerEndsTheLevelInItsFrame)
{
    running();
    cUGameMenu* menu = openMenu();
    cUGameMenu::onMap(nullptr);
    // The steps of the answer helper are written out here to look between the two fade-out frames:
    // nothing has ended after the first, and the level ends in the second.
    m_frames.frames(2, FRAME);
    menu->m_confirm->yesButton()->getOnClick()(menu->m_confirm->yesButton());
    m_frames.frame(FRAME);
    EXPECT_FALSE(ended(1));
    m_frames.frame(FRAME); // the question's fade-out ends
    EXPECT_TRUE(ended(1));
    // The level goes by itself after its countdown; none is left behind for the next test.
    for (int frame = 0; frame < 100 && cGame::getSingletonPtr(); ++frame)
        m_frames.frame(FRAME);
    // The wait is limited to 100 frames, so a level that never goes fails here instead of hanging
    // the test.
    EXPECT_FALSE(cGame::getSingletonPtr());
    (void)m_game.release();
}

// The map question promises a save only of a level that runs: before the player's first
// command the level writes none.
TEST_F(GameMenu, TheMapQuestionSaysTheLevelIsSavedOnlyOnceItRuns)
{
    // The two map texts differ so that the question shows which one was chosen. The layout is
    // replaced before the levels are built, because their menu reads it.
    rewrite(cUGameMenu::LAYOUT, "<GameMenu><LvlText String='Level' Localized='false'/><MapTxt>Saved</MapTxt>"
                                "<MapTxtUnsaved>Not saved</MapTxtUnsaved><Replay>Again?</Replay></GameMenu>");
    for (const bool run : {false, true})
    {
        SCOPED_TRACE(run ? "running" : "waiting for the first command");
        // The previous level is deleted before the next is constructed, so that two levels never
        // exist at once.
        m_game.reset();
        savingLevel(run);
        cUGameMenu* menu = openMenu();
        cUGameMenu::onMap(nullptr);
        ASSERT_TRUE(menu->m_confirm->getMultiText("Text"));
        EXPECT_EQ(menu->m_confirm->getMultiText("Text")->getText(), run ? "Saved" : "Not saved");
        answer(menu, false);
        cUGameMenu::onContinue(nullptr);
    }
}

// Leaving for the map keeps the level as the player left it, so that the map's offer to
// continue it resumes that very moment; the map comes without the question's darkening.
TEST_F(GameMenu, TheMapAnswerSavesTheLevelItLeavesAndTakesTheDarkeningAlong)
{
    write("UI/FadeScreen.xml", "<Fade Enable='true' Alpha='0.5'/>");
    cFadeScreen* fade = new cFadeScreen();
    cSaveLog* game = savingLevel(true);
    cUGameMenu* menu = openMenu();
    cUGameMenu::onMap(nullptr);
    // The count is taken with the question already open, so the difference below covers only the
    // saves caused by the answer and the leaving.
    const int before = game->m_saves;
    m_frames.frames(2, FRAME);
    EXPECT_TRUE(fade->isVisible()) << "the question is darkened";
    answer(menu, true);
    EXPECT_FALSE(fade->isVisible());
    (void)m_game.release(); // the level goes by itself
    for (int frame = 0; frame < 100 && cGame::getSingletonPtr(); ++frame)
        m_frames.frame(FRAME);
    ASSERT_FALSE(cGame::getSingletonPtr());
    // The static was filled by the level's destructor, so it can be compared only after the level
    // has gone. A difference of 1 means leaving saved once, not once for the answer and again at
    // the end.
    EXPECT_EQ(cSaveLog::s_saves - before, 1);
    EXPECT_FALSE(fade->isVisible());
    cScavenger::discard(fade);
}

TEST_F(GameMenu, ContinuingUnderATipThatPausedTheLevelKeepsThePause)
{
    cCountingGame& game = running();
    cPausingTip tip;
    openMenu();
    cUGameMenu::onContinue(nullptr);
    EXPECT_FALSE(game.isActive());
    // Opening the menu hides the tip and continuing shows it again, in that order. The level stays
    // inactive because the tip holds a pause of its own.
    EXPECT_EQ(tip.shown, (std::vector<Bool>{false, true}));
}

TEST_F(GameMenu, ShowsTheLevelNumber)
{
    writeLevel("", "", 12);
    makeGame(12);
    EXPECT_EQ(cUGameMenu::getSingletonPtr()->m_lvl_text->m_text.asUTF8(), "Level 12");
}

TEST_F(GameMenu, FocusLossOpensTheMenuOnlyOverARunningLevelAndAlwaysPausesTheSounds)
{
    cCountedSounds sounds;
    cCountingGame& game = playGame();
    struct
    {
        bool running;
        bool question;
        bool opened;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    // The cases build on each other: the level is not yet running in the first, runs behind the
    // exit question in the second, and runs freely in the third. The third leaves the menu open,
    // which the restart question below needs.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.running) + std::to_string(c.question));
        if (c.running)
            game.runLevel();
        m_delegate.m_exitDialogShown = c.question;
        // Pauses are counted afresh for each case. Resumes are not reset, so the single one
        // expected at the end covers the whole test.
        sounds.paused = 0;
        m_delegate.onFocusChanged(false);
        EXPECT_EQ(cUGameMenu::getSingletonPtr()->isVisible(), c.opened);
        EXPECT_EQ(sounds.paused, 1);
    }
    m_delegate.m_exitDialogShown = false;
    // Behind the menu's question the level stays paused and the question in front.
    cUGameMenu::onRestart(nullptr);
    m_delegate.onFocusChanged(false);
    EXPECT_FALSE(cUGameMenu::getSingletonPtr()->isVisible());
    m_delegate.onFocusChanged(true);
    EXPECT_EQ(sounds.resumed, 1);
    EXPECT_FALSE(game.isActive()) << "the level waits behind its menu";
}

TEST_F(GameMenu, TheExitSavesOnlyARunningLevel)
{
    for (bool run : {false, true})
    {
        SCOPED_TRACE(run);
        cSaveLog* game = savingLevel(run);
        const int before = game->m_saves;
        (void)m_game.release(); // the exit deletes the level
        cAppDelegate::onExitConfirm(new cView(nullptr));
        EXPECT_EQ(cGame::getSingletonPtr(), nullptr);
        // A running level adds one save on exit, while one still waiting for its first command
        // adds none.
        EXPECT_EQ(cSaveLog::s_saves - before, run ? 1 : 0);
        m_frames.frame(FRAME);
    }
}
}
