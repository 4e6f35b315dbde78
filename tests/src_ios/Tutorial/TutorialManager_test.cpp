#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cUGameMenu.h"
#include "cAppDelegate.h"
#include "src_ios/pauseRoads.h"
#include "tutorialFixture.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"

using namespace ruk;

namespace
{
typedef cTutorialFixture TutorialManager;

TEST_F(TutorialManager, TheGatesRefuseATipUntilItsTurn)
{
    writeTips({"<Tip Level='-1'/>", "<Tip Level='-1' Previous='0'/>", "<Tip Level='0'/>", "<Tip Level='2'/>"});
    makeManager();
    // Ids outside the table are refused with a warning and change nothing.
    m_log.clear();
    for (Int tip : {-1, 37})
    {
        EXPECT_FALSE(show(tip)) << tip;
        EXPECT_FALSE(manager().isTipDone(tip)) << tip;
        manager().setDone(tip);
        manager().setTipPending(tip, 0);
    }
    EXPECT_TRUE(m_log.contains("Warning: cTutorialManager::checkAndShow: there is no tip 37"));
    EXPECT_EQ(manager().currentTipId(), -1);

    // A tip whose previous tip is not done waits for it.
    EXPECT_FALSE(show(1));
    manager().setDone(0);
    // A done tip never shows again.
    EXPECT_FALSE(show(0));
    // The global delay holds every tip back while it runs.
    manager().setDelay(0.3f);
    EXPECT_FALSE(show(1));
    frames(2);
    ASSERT_TRUE(show(1));
    // While a tip shows, another one is refused and not armed.
    EXPECT_FALSE(show(2));
    EXPECT_FALSE(manager().getTip(2).pending);
    manager().stopCurrentTip();
    EXPECT_TRUE(manager().isTipDone(1));

    // Without a level, the level test passes; with level 2, only tips of -1 and 2 pass.
    for (Int tip : {2, 3})
    {
        EXPECT_TRUE(show(tip)) << tip;
        manager().cancelActiveTip();
    }
    makeLevel(2);
    EXPECT_FALSE(show(2));
    EXPECT_TRUE(show(3));
    manager().cancelActiveTip();
    EXPECT_NE(failure([&] { show(4, 7); }).find("cTutorialManager::checkAndShow(): unknown type of tip"),
              std::string::npos);
}

TEST_F(TutorialManager, WhileAHouseIsDraggedOnlyTheDragsTipsShow)
{
    makeManager();
    makeLevel().m_dragging = true;
    std::vector<Int> shown;
    for (Int tip = 0; tip < TIPS_COUNT; ++tip)
        if (show(tip))
        {
            shown.push_back(tip);
            manager().cancelActiveTip();
        }
    EXPECT_EQ(shown, (std::vector<Int>{3, 5, 9, 26, 30, 36}));
}

TEST_F(TutorialManager, NoTipShowsOnceTheGoalsAreMet)
{
    makeManager();
    cGame& level = makeLevel();
    for (Int state : {LEVEL_COMPLETE, LEVEL_AWARDS, LEVEL_FINAL_COMICS, LEVEL_ACHIEVEMENTS, LEVEL_FINISHED})
    {
        level.m_level_state = state;
        EXPECT_FALSE(show(0)) << state;
    }
    level.m_level_state = LEVEL_RUNNING;
    EXPECT_TRUE(show(0));
}

TEST_F(TutorialManager, TipsAreOffForAPlayerWhoDidThemAllOrWhenSwitchedOff)
{
    for (Int tip = 0; tip < TIPS_COUNT; ++tip)
        cProfile::setInt("tut_" + std::to_string(tip), 1);
    makeManager();
    EXPECT_FALSE(manager().isTutorialOn());
    EXPECT_EQ(manager().getBriefTip(), nullptr);
    EXPECT_FALSE(show(3));
    cZoomObj::s_enabled = false;
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    manager().setDone(3);
    EXPECT_FALSE(cZoomObj::s_enabled) << "an inert tutorial leaves the zoom alone";

    // Another player who has done none: reset makes the tutorial run for them.
    cProfile::clearProperties();
    manager().reset();
    EXPECT_TRUE(manager().isTutorialOn());
    ASSERT_NE(manager().getBriefTip(), nullptr);
    EXPECT_TRUE(show(3));
    manager().cancelActiveTip();

    cGameConfig::getSingletonPtr()->disable_tutor_tips = true;
    EXPECT_FALSE(show(3));
    makeManager();
    EXPECT_FALSE(manager().isTutorialOn());
}

TEST_F(TutorialManager, ATimedTipShowsOnceItsCountdownRanWhileNoOtherTipShowed)
{
    writeTips({"<Tip Level='-1' Timer='3'/>", "<Tip Level='-1'/>"});
    makeManager();
    EXPECT_FALSE(show(0));
    EXPECT_TRUE(manager().getTip(0).pending);
    frames(11);
    EXPECT_FALSE(show(0));
    frames(1);
    ASSERT_TRUE(show(0));
    manager().cancelActiveTip();

    // Once more, with another tip shown for a second in between: the countdown stands still.
    manager().setTipPending(0, 3);
    frames(4);
    ASSERT_TRUE(show(1));
    frames(4);
    manager().stopCurrentTip();
    frames(7);
    EXPECT_FALSE(show(0));
    frames(1);
    EXPECT_TRUE(show(0));
}

TEST_F(TutorialManager, APausingTipHoldsTheLevelUntilOkAndStaysDone)
{
    writeTips({});
    makeManager();
    cAppDelegate delegate;
    cGame& game = makeLevel();
    cPicture target(nullptr);
    ASSERT_TRUE(show(TIP_ECOLOGY, TIP_TYPE_PAUSING, true, &target));
    EXPECT_FALSE(game.isActive());
    EXPECT_TRUE(manager().isPausedByTip());
    EXPECT_EQ(delegate.m_activeView, manager().getBriefTip());
    addEnabledView(&target);
    addEnabledUnit(game.m_tutor_unit);

    cArrowHelpTip::onOk(manager().getBriefTip()->m_ok_btn);
    EXPECT_TRUE(game.isActive());
    EXPECT_FALSE(manager().isPausedByTip());
    EXPECT_EQ(manager().currentTipId(), -1);
    EXPECT_EQ(cProfile::getInt("tut_6"), 1);
    EXPECT_TRUE(s_enabledViews.empty());
    EXPECT_TRUE(s_enabledUnits.empty());
    EXPECT_EQ(delegate.m_activeView, &game);
    // OK again during the fade-out changes nothing.
    cArrowHelpTip::onOk(manager().getBriefTip()->m_ok_btn);
    EXPECT_TRUE(game.isActive());
    EXPECT_FALSE(manager().isPausedByTip());
    EXPECT_EQ(manager().currentTipId(), -1);
    EXPECT_EQ(delegate.m_activeView, &game);

    makeManager();
    EXPECT_TRUE(manager().isTipDone(TIP_ECOLOGY));
    EXPECT_FALSE(show(TIP_ECOLOGY, TIP_TYPE_PAUSING, true));
}

// The window closed while a tip is in front: the level waits under the question whether or
// not the tip paused it; "no" lets it run again only when the tip had let it run, and
// leaves no darkening over the level.
TEST_F(TutorialManager, TheExitQuestionHoldsTheLevelBehindATipAndGivesBackWhatTheTipLeft)
{
    makeManager();
    cAppDelegate delegate;
    cGame& game = makeLevel();
    cFadeScreen* fade = makeExitQuestion();
    const auto escape = [&] { m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); };
    for (const bool pausing : {false, true})
    {
        SCOPED_TRACE(pausing);
        ASSERT_TRUE(show(pausing ? TIP_ECOLOGY : TIP_SELL, pausing ? TIP_TYPE_PAUSING : TIP_TYPE_POINTER, pausing));
        ASSERT_EQ(delegate.m_activeView, manager().getBriefTip());
        EXPECT_EQ(game.isActive(), !pausing);
        EXPECT_FALSE(delegate.onClose());
        EXPECT_FALSE(game.isActive()) << "the clock stops under the question";
        escape();
        EXPECT_EQ(game.isActive(), !pausing);
        EXPECT_TRUE(manager().isTipShown());
        EXPECT_FALSE(fade->isVisible()) << "the level is not left darkened";
        manager().stopCurrentTip();
        EXPECT_TRUE(game.isActive());
        frames(4);
    }
    cScavenger::discard(fade);
}

// The in-game menu opened over a tip and left with Continue: a tip that paused the level
// keeps it paused until the player answers the tip; a tip that let it run lets it run again.
TEST_F(TutorialManager, TheInGameMenusContinueLeavesALevelThatATipPausedPausedUntilTheTipIsAnswered)
{
    makeManager();
    cAppDelegate delegate;
    cGame& game = makeLevel();
    for (const bool pausing : {false, true})
    {
        SCOPED_TRACE(pausing);
        ASSERT_TRUE(show(pausing ? TIP_ECOLOGY : TIP_SELL, pausing ? TIP_TYPE_PAUSING : TIP_TYPE_POINTER, pausing));
        cGame::onShowGameMenu_mouse(nullptr);
        ASSERT_TRUE(cUGameMenu::getSingletonPtr() && cUGameMenu::getSingletonPtr()->isVisible());
        EXPECT_FALSE(game.isActive());
        cUGameMenu::onContinue(nullptr);
        frames(4);
        EXPECT_EQ(game.isActive(), !pausing) << "the clock runs behind the tip";
        EXPECT_TRUE(manager().isTipShown());
        EXPECT_EQ(delegate.m_activeView, manager().getBriefTip());
        cArrowHelpTip::onOk(manager().getBriefTip()->m_ok_btn);
        EXPECT_TRUE(game.isActive());
        EXPECT_EQ(delegate.m_activeView, &game);
        frames(4);
    }
}

TEST_F(TutorialManager, ACancelledTipIsNotDoneAndLiftsTheGates)
{
    makeManager();
    cGame& game = makeLevel();
    ASSERT_TRUE(show(TIP_ECOLOGY, TIP_TYPE_PAUSING, true));
    addEnabledView(game.m_menu_button);
    manager().cancelActiveTip();
    EXPECT_FALSE(manager().isTipDone(TIP_ECOLOGY));
    EXPECT_FALSE(manager().getTip(TIP_ECOLOGY).pending);
    EXPECT_FALSE(cProfile::hasInt("tut_6"));
    EXPECT_TRUE(s_enabledViews.empty());
    EXPECT_TRUE(s_enabledUnits.empty());
    EXPECT_TRUE(game.isActive());
    EXPECT_EQ(manager().currentTipId(), -1);
}

TEST_F(TutorialManager, TheDragsIdleTipStartsOverWhenThePlayerMoves)
{
    writeTips(std::vector<std::string>(TIP_DRAG_IDLE + 1, "<Tip Level='-1' Timer='2'/>"));
    makeManager();
    manager().setTipPending(TIP_DRAG_IDLE, 0);
    ASSERT_TRUE(show(TIP_DRAG_IDLE));
    manager().resetDragUnitIdleTip();
    const cTutorialManager::sTipData& tip = manager().getTip(TIP_DRAG_IDLE);
    EXPECT_FALSE(manager().isTipDone(TIP_DRAG_IDLE));
    EXPECT_TRUE(tip.pending);
    EXPECT_FLOAT_EQ(tip.countdown, 2);
    EXPECT_EQ(manager().currentTipId(), -1);
}

TEST_F(TutorialManager, MarkingAnotherTipDoneLeavesTheShownTipItsHold)
{
    makeManager();
    cGame& game = makeLevel();
    ASSERT_TRUE(show(TIP_ECOLOGY, TIP_TYPE_PAUSING, true));
    addEnabledView(game.m_menu_button);
    manager().setDone(TIP_SELL);
    EXPECT_TRUE(manager().isTipDone(TIP_SELL));
    EXPECT_FALSE(game.isActive());
    EXPECT_TRUE(manager().isPausedByTip());
    EXPECT_FALSE(s_enabledViews.empty());
    EXPECT_EQ(manager().currentTipId(), TIP_ECOLOGY);
}

TEST_F(TutorialManager, ClearingALevelsTipsBringsThemBack)
{
    writeTips({"<Tip Level='1' Timer='1'/>", "<Tip Level='2'/>"});
    makeManager();
    manager().setDone(0);
    manager().setDone(1);
    manager().clearTipsForLevel(1);
    EXPECT_FALSE(manager().isTipDone(0));
    EXPECT_TRUE(manager().isTipDone(1));
    EXPECT_FLOAT_EQ(manager().getTip(0).countdown, 1);
    EXPECT_EQ(cProfile::getInt("tut_0"), 1) << "the profile keeps the flag";
}

// A level in play under the tutorial, with the application's delegate and its exit question,
// and the level's pauses logged from the start of play on.
class TipPause : public cTutorialFixture, public sPauseWatch
{
public:
    TipPause()
    {
        m_fade = makeExitQuestion();
        makeManager();
        makeLevel();
        m_tips.pauses.clear();
    }
    ~TipPause() override { cScavenger::discard(m_fade); }

    void showPointerTip() { ASSERT_TRUE(show(TIP_SELL)); }
    void showPausingTip() { ASSERT_TRUE(show(TIP_ECOLOGY, TIP_TYPE_PAUSING, true)); }
    void answerTip() { cArrowHelpTip::onOk(manager().getBriefTip()->m_ok_btn); }
    void escape() { m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); }
    using cTutorialFixture::frames;
    using cTutorialFixture::manager;

    cFadeScreen* m_fade = nullptr;
};

const sPauseRoad<TipPause> TIP_ROADS[] = {
    {"APausingTipAnswered",
     [](TipPause& t) {
         t.showPausingTip();
         t.answerTip();
     },
     "PR", true},
    {"APausingTipCancelled",
     [](TipPause& t) {
         t.showPausingTip();
         t.manager().cancelActiveTip();
     },
     "PR", true},
    {"TheMenuOverAPointerTipThenTheTipAnswered",
     [](TipPause& t) {
         t.showPointerTip();
         cGame::onShowGameMenu_mouse(nullptr);
         cUGameMenu::onContinue(nullptr);
         t.frames(4);
         t.answerTip();
     },
     "PR", true},
    {"TheMenuOverAPausingTipThenTheTipAnswered",
     [](TipPause& t) {
         t.showPausingTip();
         cGame::onShowGameMenu_mouse(nullptr);
         cUGameMenu::onContinue(nullptr);
         t.frames(4);
         t.answerTip();
     },
     "PR", true},
    {"TheExitQuestionOverAPointerTipDeclined",
     [](TipPause& t) {
         t.showPointerTip();
         t.m_delegate.onClose();
         t.escape();
         t.answerTip();
     },
     "PR", true},
    {"TheExitQuestionOverAPausingTipDeclined",
     [](TipPause& t) {
         t.showPausingTip();
         t.m_delegate.onClose();
         t.escape();
         t.answerTip();
     },
     "PR", true},
};

class TipPauseRoads : public TipPause, public ::testing::WithParamInterface<sPauseRoad<TipPause>>
{
};

// A tip, the menu and the exit question each hold the level once, and only the holder that
// paused it resumes it.
TEST_P(TipPauseRoads, PauseTheLevelOnceAndResumeItOnce)
{
    GetParam().walk(*this);
    EXPECT_EQ(m_tips.pauses, GetParam().pauses);
    EXPECT_EQ(m_game->isActive(), GetParam().running_after);
}

INSTANTIATE_TEST_SUITE_P(Roads, TipPauseRoads, ::testing::ValuesIn(TIP_ROADS), roadName<TipPause>);
}
