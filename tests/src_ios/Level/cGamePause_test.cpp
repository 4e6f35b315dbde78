// Every road of the player's that pauses a running level pauses it, and its HUD, once, and
// resumes it once or leaves it paused for the screen that follows.
#include "UI/Comics/cComics.h"
#include "UI/Menus/cUGameMenu.h"
#include "core/cProfile.h"
#include "src_ios/UI/Hud/cHudFixture.h"
#include "src_ios/pauseRoads.h"
#include "support/cTempDir.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

namespace
{
// The level of the HUD fixture in play as its start leaves it, with the player's profile, the
// application's delegate, its darkening and its exit question, and the pauses logged from the
// start of play on.
class GamePause : public cHudFixture, public sPauseWatch
{
public:
    GamePause()
    {
        m_engine.mWritableDir = m_dir.path();
        new cProfile(UTFString("Anna"));
        write(cComics::LAYOUT,
              "<Comics FadeInTime='0' FadeOutTime='0'><Comics4><Scene1 TimeShowing='5'/></Comics4></Comics>");
        m_fade = makeExitQuestion();
        cGame& game = startLevel();
        // The menu button in a corner of its own, as the game's layout has it.
        game.m_menu_button->setPosition(Vector2(1000, 740));
        cGameConfig::getSingletonPtr()->m_lvl_mcoins.resize(1);
        game.onLoadFinish();
        game.runLevel();
        m_tips.pauses.clear();
    }
    ~GamePause() override
    {
        m_game.reset();
        cScavenger::discard(m_fade);
        delete cProfile::getSingletonPtr();
    }

    cGame& game() { return *m_game; }
    void escape() { m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); }
    void pressGoal(size_t index) { click(goals().m_goal_items.at(index)); }
    cGoalBrief& brief() { return *goals().m_brief; }
    // The goals are met, and the frame after shows what follows.
    void reachTheEnd()
    {
        game().checkShowRateMeDlg();
        frames(1, 0.05f);
    }
    using cHudFixture::click;
    using cHudFixture::frames;

    cTempDir m_dir;
    cFadeScreen* m_fade = nullptr;
};

const sPauseRoad<GamePause> ROADS[] = {
    {"TheMenuButtonThenContinue",
     [](GamePause& t) {
         t.click(t.game().m_menu_button);
         cUGameMenu::onContinue(nullptr);
     },
     "PR", true},
    {"EscapeOpensTheMenuAndEscapeLeavesIt",
     [](GamePause& t) {
         t.escape();
         t.escape();
     },
     "PR", true},
    {"TheWindowLosesItsFocusTwiceBehindTheMenu",
     [](GamePause& t) {
         t.m_delegate.onFocusChanged(false);
         t.m_delegate.onFocusChanged(true);
         t.m_delegate.onFocusChanged(false);
         cUGameMenu::onContinue(nullptr);
     },
     "PR", true},
    {"TheExitQuestionDeclined",
     [](GamePause& t) {
         t.m_delegate.onClose();
         t.escape();
     },
     "PR", true},
    {"TheExitQuestionOverTheMenuDeclined",
     [](GamePause& t) {
         t.escape();
         t.m_delegate.onClose();
         t.escape();
         cUGameMenu::onContinue(nullptr);
     },
     "PR", true},
    {"AGoalsBriefClosedWithOk",
     [](GamePause& t) {
         t.pressGoal(0);
         cGoalBrief::onOk(t.brief().m_ok_btn);
     },
     "PR", true},
    {"AGoalsBriefClosedWithEscape",
     [](GamePause& t) {
         t.pressGoal(0);
         t.escape();
     },
     "PR", true},
    {"AnotherGoalPressedWhileABriefIsOpenThenClosedByItsGoal",
     [](GamePause& t) {
         t.pressGoal(0);
         t.pressGoal(1);
         t.pressGoal(2);
         t.pressGoal(2);
     },
     "PR", true},
    {"TheExitQuestionOverABriefDeclined",
     [](GamePause& t) {
         t.pressGoal(0);
         t.m_delegate.onClose();
         t.escape();
         t.frames(1, 0.05f);
         t.escape();
     },
     "PR", true},
    {"TheResults",
     [](GamePause& t) {
         t.reachTheEnd();
         ASSERT_EQ(t.game().m_level_state, LEVEL_ACHIEVEMENTS);
     },
     "P", false},
    {"TheExitQuestionOverTheResultsDeclined",
     [](GamePause& t) {
         t.reachTheEnd();
         t.m_delegate.onClose();
         t.escape();
     },
     "P", false},
    {"TheFinalComicThenTheResults",
     [](GamePause& t) {
         t.game().m_lvl_info.last_level = t.game().m_level;
         t.reachTheEnd();
         ASSERT_TRUE(cComics::getSingletonPtr());
         cComics::getSingletonPtr()->startHiding();
         t.frames(3, 0.05f);
         ASSERT_EQ(t.game().m_level_state, LEVEL_ACHIEVEMENTS);
     },
     "P", false},
};

class GamePauseRoads : public GamePause, public ::testing::WithParamInterface<sPauseRoad<GamePause>>
{
};

TEST_P(GamePauseRoads, PauseTheLevelAndItsHudOnceAndResumeItOnce)
{
    ASSERT_EQ(game().m_level_state, LEVEL_RUNNING);
    GetParam().walk(*this);
    EXPECT_EQ(m_tips.pauses, GetParam().pauses);
    EXPECT_EQ(game().isActive(), GetParam().running_after);
    EXPECT_EQ(hud().isEnabled(), GetParam().running_after);
}

INSTANTIATE_TEST_SUITE_P(Roads, GamePauseRoads, ::testing::ValuesIn(ROADS), roadName<GamePause>);
}
