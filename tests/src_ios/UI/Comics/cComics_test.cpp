/*
 * Runs whole comics from layouts written in the test and checks the scene clock, clicks, camera
 * keys, pausing and closing. A test writes the layout, constructs the comic, shows it and then
 * steps the engine clock one frame at a time. Input goes through the UI dispatcher and results are
 * read from the comic's fields, the captured log and the profile flag. A comic that has closed is
 * gone a frame later, so checks made after the end use the log, the profile and the singleton
 * pointer instead of the comic.
 */
#include "comicsFixture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <vector>

using namespace ruk;

namespace
{
// Put in front of each comic by make(). The presses at (100, 100) lie outside it, while (900, 700)
// is its own position.
const char* const SKIP_BUTTON = "<SkipButton Position='900 700' Size='100 40'/>";

// Scene 1: two texts and a picture without camera keys; scene 2: no texts, two pictures and
// two camera keys.
const char* const TWO_SCENES =
    "<Comics1>"
    "<Scene1 TimeShowing='6'><MultilineTexts>"
    "<t1 Localized='false' String='One' TimeShow='1' TimeShowing='2'/>"
    "<t2 Localized='false' String='Two' TimeShow='2' TimeShowing='3'/></MultilineTexts>"
    "<Pictures><p1 Position='100 100' Size='10 10' TimeShowing='4'/></Pictures></Scene1>"
    "<Scene2 TimeShowing='5'><Pictures><p1 Position='100 50' Size='10 10'/>"
    "<p2 Position='200 100' Size='10 10' TimeShow='1' TimeShowing='7'/></Pictures>"
    "<Cameras><p1 time='0'/><p2 time='3' pos='10 10' scale='2'/></Cameras></Scene2>"
    "</Comics1>";

// Tests hold the comic by raw pointer and don't delete it: it either frees itself after closing or
// is discarded by the base fixture's destructor through the singleton.
class Comics : public cComicsFixture
{
protected:
    cComics* make(const std::string& comic, const std::string& root_attributes = "FadeInTime='0.1' FadeOutTime='0.5'")
    {
        // The layout has to be in place before the constructor runs, because the constructor
        // already reads it: the scene list has its size before the first processLoad().
        writeLayout(root_attributes, std::string(SKIP_BUTTON) + comic);
        return new cComics(1);
    }
    // The comic loaded, shown, past its opening fade.
    cComics* play(const std::string& comic, const std::string& root_attributes = "FadeInTime='0.1' FadeOutTime='0.5'")
    {
        cComics* comics = make(comic, root_attributes);
        comics->showComics();
        // Two frames of 0.1 s outlast the default FadeInTime of 0.1. A scene switch waits for that
        // fade, so a test that shortens this would see its switch come later.
        frames(2, 0.1f);
        return comics;
    }
    // Returns what the dispatcher returns: true when the press was taken, false when it is left
    // for others. Coordinates are cut to whole pixels.
    bool press(Float x, Float y, OIS::MouseButtonID id = OIS::MB_Left)
    {
        OIS::MouseState state;
        state.X.abs = int(x);
        state.Y.abs = int(y);
        return m_input.mousePressed(OIS::MouseEvent(nullptr, state), id);
    }
    bool escape() { return m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); }
    // Counts closings by their log line, which still works once the comic is deleted. A value of 2
    // would mean that the closing ran twice.
    size_t ends() const { return m_log.count("cComics: comic 1 ends"); }
};

TEST_F(Comics, LoadsOneElementPerCallAndClosesEachSceneAtItsLatestEnd)
{
    cComics* comics = make(TWO_SCENES);
    ASSERT_EQ(comics->m_scenes.size(), 2u);
    // Starts at 1 so that the call which finally returns true is counted too. The limit of 100
    // turns a load that does not finish into a failed check instead of a hang.
    int calls = 1;
    while (!comics->processLoad() && calls < 100)
        ++calls;
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(comics->processLoad()) << "a later call has nothing left to do";

    const sComicsScene& first = comics->m_scenes[0];
    EXPECT_EQ(first.texts.size(), 2u);
    EXPECT_EQ(first.pictures.size(), 1u);
    // The start times of the texts alone, in order. The picture adds none, so a click has only
    // texts to stop at.
    EXPECT_EQ(first.showTimes, (std::list<Float>{1, 2}));
    // A scene without camera keys gets two, at its start and its end. The end is the latest end of
    // an item: t1 gives 1 + 2 = 3, t2 gives 2 + 3 = 5 and p1 gives 0 + 4 = 4, so the second key
    // stands at 5. The scene's own TimeShowing of 6 does not move it.
    ASSERT_EQ(first.cameras.size(), 2u);
    EXPECT_FLOAT_EQ(first.cameras[0].m_time, 0);
    EXPECT_FLOAT_EQ(first.cameras[1].m_time, 5);
    EXPECT_FLOAT_EQ(first.cameras[1].m_scale, 1);

    const sComicsScene& second = comics->m_scenes[1];
    EXPECT_TRUE(second.texts.empty());
    EXPECT_EQ(second.pictures.size(), 2u);
    // Two keys come from the layout and one is added at the latest end, 1 + 7 = 8 for p2. The
    // added key repeats the position and scale of the last one, so the camera rests there from 3
    // to 8.
    ASSERT_EQ(second.cameras.size(), 3u);
    EXPECT_FLOAT_EQ(second.cameras[2].m_time, 8);
    EXPECT_EQ(second.cameras[2].m_pos, Vector2(10, 10));
    EXPECT_FLOAT_EQ(second.cameras[2].m_scale, 2);
    // The comic works on the pending times of its current scene, and after loading that is the
    // first one.
    EXPECT_EQ(comics->m_showTimes, first.showTimes);
    for (iComicsItem* picture : second.pictures)
        EXPECT_FALSE(picture->getControl()->isVisible());
    EXPECT_FALSE(comics->isVisible());
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(Comics, DamagedDataGivesOneErrorAndAComicThatClosesAtOnce)
{
    // A valid scene, used in the last case to show that one damaged scene empties the whole comic,
    // good scenes included.
    const std::string scene = "<Pictures><p1 Size='10 10'/></Pictures>";
    struct sCase
    {
        const char* name;
        std::string comic;
        const char* named;
    } cases[] = {
        {"no comic", "<Comics2><Scene1/></Comics2>", "element Comics1"},
        {"no second scene", "<Comics1><Scene1/><Scene3/></Comics1>", "element Scene2"},
        {"p3 named p4", "<Comics1><Scene1><Pictures><p1/><p2/><p4/></Pictures></Scene1></Comics1>",
         "element Pictures/p3"},
        {"an empty list", "<Comics1><Scene1>" + scene + "</Scene1><Scene2><Pictures/></Scene2></Comics1>",
         "empty element Pictures"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Log and profile outlive a single case. Without clearing both, the error count would add
        // up and the ComicsShowed1 flag of the case before would satisfy the check below.
        m_log.clear();
        cProfile::clearProperties();
        cComics* comics = make(c.comic);
        int calls = 1;
        while (!comics->processLoad() && calls < 100)
            ++calls;
        EXPECT_LT(calls, 100);
        EXPECT_TRUE(comics->m_scenes.empty());
        // The semicolon closes the element's name, so a message that names a longer path does not
        // match.
        EXPECT_EQ(m_log.count("Error: cComics: comic 1 lacks its " + std::string(c.named) + ";"), 1u)
            << m_log.problems();
        EXPECT_EQ(m_log.count("Error:"), 1u) << "one error only";
        comics->showComics();
        // A damaged comic still counts as shown, and its end is logged inside showComics() before
        // any frame has run. The frame after that frees it, which also lets the next case
        // construct its own.
        EXPECT_TRUE(cProfile::getBool("ComicsShowed1"));
        EXPECT_EQ(ends(), 1u);
        EXPECT_FALSE(m_log.contains("comic 1 starts"));
        frame(0.1f);
        EXPECT_EQ(cComics::getSingletonPtr(), nullptr);
    }
}

TEST_F(Comics, AClickFastForwardsToTheNextTextThenTheClockRunsAtItsPace)
{
    cComics* comics = play(TWO_SCENES);
    EXPECT_TRUE(press(100, 100));
    // At speed 100 a frame of 0.01 s is worth a full second, enough to pass the first text's time
    // of 1. The clock is cut back to exactly 1, that time leaves the pending list and the speed
    // returns to 1.
    EXPECT_FLOAT_EQ(comics->m_timeSpeed, 100);
    frame(0.01f);
    EXPECT_FLOAT_EQ(comics->m_time, 1) << "the clock stops at the next text's time";
    EXPECT_EQ(comics->m_showTimes, (std::list<Float>{2}));
    EXPECT_FLOAT_EQ(comics->m_timeSpeed, 1);
    EXPECT_TRUE(comics->m_scenes[0].texts[0]->isStarted() || comics->m_time >= 1);
    frame(0.01f);
    EXPECT_TRUE(comics->m_scenes[0].texts[0]->isVisible());
    EXPECT_FALSE(comics->m_scenes[0].texts[1]->isStarted());
    EXPECT_TRUE(m_log.contains("cComics: comic 1 scene 1 shows text 1"));
    EXPECT_FALSE(m_log.contains("cComics: comic 1 scene 1 shows text 2"));
}

TEST_F(Comics, AClickOnASlowFrameStopsAtTheNextTextAndKeepsTheScene)
{
    cComics* comics = play(TWO_SCENES);
    press(100, 100);
    frame(0.1f); // 100 x 0.1 s would run ten seconds past a scene of six
    EXPECT_FLOAT_EQ(comics->m_time, 1);
    EXPECT_EQ(comics->m_currentScene, 0u);
    EXPECT_FALSE(comics->m_changeScene);
    frame(0.1f);
    EXPECT_TRUE(comics->m_scenes[0].texts[0]->isStarted());
    EXPECT_FALSE(comics->m_scenes[0].texts[1]->isStarted());
}

// Frames that come late (the one that put the level behind the comic, or each on a machine
// busy with other work) must not carry the scene past texts the player has not seen: each
// text of the first scene comes in before the second scene shows.
TEST_F(Comics, LateFramesLeaveNoTextOfTheSceneUnseen)
{
    play(TWO_SCENES);
    // Nothing is clicked here, so the order comes from the clock alone. The loop ends at the log
    // line of scene 2, and the limit of 200 frames keeps a stuck comic from hanging the test.
    for (int i = 0; i < 200 && !m_log.contains("cComics: comic 1 shows scene 2"); ++i)
        frame(10.0f); // longer than the scene
    std::vector<std::string> order;
    for (const std::string& line : m_log.lines())
        if (line.find("cComics: comic 1 s") == 0)
            order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"cComics: comic 1 starts", "cComics: comic 1 scene 1 shows text 1",
                                               "cComics: comic 1 scene 1 shows text 2",
                                               "cComics: comic 1 shows scene 2"}));
}

TEST_F(Comics, AClickWithNoTextPendingSwitchesSceneBehindTheCover)
{
    cComics* comics = play(TWO_SCENES);
    // The first click runs the clock to 1 and the second to 2, which uses up both text times. Only
    // with the list empty does a click ask for the next scene.
    press(100, 100);
    frame(0.01f);
    press(100, 100);
    frame(0.01f);
    ASSERT_TRUE(comics->m_showTimes.empty());
    EXPECT_TRUE(press(100, 100));
    EXPECT_TRUE(press(100, 100)) << "a second click while the switch waits changes nothing";
    EXPECT_EQ(comics->m_nextScene, 1u);
    EXPECT_TRUE(comics->m_changeScene);
    // The clock is reset by the click itself, while the scene changes in the following frame.
    EXPECT_FLOAT_EQ(comics->m_time, 0);
    frame(0.01f);
    EXPECT_EQ(comics->m_currentScene, 1u);
    EXPECT_FALSE(comics->m_scenes[0].texts[0]->isVisible());
    EXPECT_FALSE(comics->m_scenes[0].pictures[0]->getControl()->isVisible());
    EXPECT_FLOAT_EQ(comics->m_fade->getCurrentFade(), 0);
    EXPECT_FALSE(comics->m_fade->isFinished()) << "the scene's cover fade runs";
}

TEST_F(Comics, TheCameraScalesPicturesByTheNextKeyFromTheFirstFrame)
{
    cComics* comics = make("<Comics1><Scene1 TimeShowing='10'><Pictures><p1 Position='100 50' Size='10 10'/></Pictures>"
                           "<Cameras><p1 pos='0 0' scale='1' time='0'/><p2 pos='0 0' scale='2' time='10'/></Cameras>"
                           "</Scene1></Comics1>");
    comics->showComics();
    frame(0.01f);
    cControl* picture = comics->m_scenes[0].pictures[0]->getControl();
    // The scale of the key ahead applies at once: 100 x 2 and 50 x 2. Blending from 1 to 2 over
    // ten seconds would give about (100.1, 50.05) in this frame.
    EXPECT_EQ(picture->getPosition(), Vector2(200, 100));
    EXPECT_TRUE(picture->isVisible());
}

TEST_F(Comics, ACameraKeyAfterTheStartHoldsUntilItsTime)
{
    cComics* comics = make("<Comics1><Scene1 TimeShowing='10'><Pictures><p1 Position='100 50' Size='10 10'/></Pictures>"
                           "<Cameras><p1 pos='10 10' scale='3' time='2'/><p2 pos='0 0' scale='1' time='4'/></Cameras>"
                           "</Scene1></Comics1>");
    comics->showComics();
    frame(0.01f);
    // Before its time of 2 the first key already applies in full, scaling about its pos of (10,
    // 10): (100 - 10) x 3 + 10 = 280 and (50 - 10) x 3 + 10 = 130.
    EXPECT_EQ(comics->m_scenes[0].pictures[0]->getControl()->getPosition(), Vector2(280, 130));
}

TEST_F(Comics, ASceneWithoutLengthEndsInItsFirstFrame)
{
    cComics* comics = make("<Comics1><Scene1><Pictures><p1 Size='10 10'/></Pictures></Scene1>"
                           "<Scene2 TimeShowing='5'><Pictures><p1 Size='10 10'/></Pictures></Scene2></Comics1>");
    comics->showComics();
    frame(0.01f);
    // Neither the scene nor its picture has a showing time, so the length is 0 and the next scene
    // is requested in the first frame.
    EXPECT_EQ(comics->m_nextScene, 1u);
    // The switch waits for the opening fade; the empty scene does not skip the next one.
    frames(15, 0.01f);
    EXPECT_EQ(comics->m_currentScene, 1u);
    EXPECT_TRUE(comics->isEnabled());
    EXPECT_TRUE(m_log.contains("cComics: comic 1 shows scene 2"));
}

TEST_F(Comics, PressesInsideTheSkipButtonOrWithOtherButtonsAreLeftToOthers)
{
    cComics* comics = play(TWO_SCENES, "FadeInTime='0.1' SkipBtnPressOffset='2 3'");
    // Taking this press would fast-forward the comic and keep the click from the button. The speed
    // of 1 below shows that neither press reached the clock.
    EXPECT_FALSE(press(900, 700));
    EXPECT_FALSE(press(100, 100, OIS::MB_Right));
    EXPECT_FLOAT_EQ(comics->m_timeSpeed, 1);
    EXPECT_FALSE(comics->m_changeScene);
    // The button's own click closes the comic and moves the button by the press offset.
    comics->m_skipButton->getOnClick()(comics->m_skipButton);
    EXPECT_FALSE(comics->isEnabled());
    EXPECT_EQ(comics->m_skipButton->getPosition(), Vector2(902, 703));
}

TEST_F(Comics, ASecondEscapeDuringTheClosingFadeStillClosesOnce)
{
    play(TWO_SCENES);
    EXPECT_TRUE(escape());
    frames(2, 0.1f);
    // The second Escape comes 0.2 s into the closing fade of 0.5 s. It is still taken, so it does
    // not reach whatever lies behind the comic, but it does not restart the closing.
    EXPECT_TRUE(escape());
    frames(20, 0.1f);
    EXPECT_EQ(ends(), 1u);
    EXPECT_TRUE(cProfile::getBool("ComicsShowed1"));
    EXPECT_EQ(cComics::getSingletonPtr(), nullptr);
}

TEST_F(Comics, APauseDuringTheClosingFadeLeavesTheComicDisabledWhileTheFadeEnds)
{
    cComics* comics = play(TWO_SCENES);
    comics->startHiding();
    frame(0.1f);
    comics->setPause(true);
    frames(20, 0.1f);
    EXPECT_EQ(ends(), 0u) << "the paused cover stands";
    comics->setPause(false);
    // Ending the pause must not enable a comic that is already closing, or it would take input
    // again during its last fade. Compare the next test, where a comic that is still playing is
    // enabled again.
    EXPECT_FALSE(comics->isEnabled());
    frames(20, 0.1f);
    EXPECT_EQ(ends(), 1u);
}

TEST_F(Comics, APausedComicOrAnInactiveWindowFreezesTheClock)
{
    cComics* comics = play(TWO_SCENES);
    const Float time = comics->m_time;
    // This state is global to the process. The base fixture's destructor sets it back to active,
    // so a failure here does not freeze later tests.
    cWindowEvents::setAppActive(nullptr, false);
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(comics->m_time, time);
    cWindowEvents::setAppActive(nullptr, true);
    comics->setPause(true);
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(comics->m_time, time);
    comics->setPause(false);
    EXPECT_TRUE(comics->isEnabled());
    frame(0.1f);
    EXPECT_GT(comics->m_time, time);
}

TEST_F(Comics, TheLastScenePassingItsLengthClosesTheComic)
{
    play(TWO_SCENES);
    // Twenty seconds without input cover both scenes, 5 s and 8 s long, and the fades around them.
    frames(200, 0.1f);
    EXPECT_EQ(ends(), 1u);
    EXPECT_TRUE(cProfile::getBool("ComicsShowed1"));
}
}
