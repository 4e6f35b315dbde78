/*
 * Plays the window that shows a level's result through frames of fixed length, with no real level
 * behind it. The double hands the window a chosen result through readLevel and notes in m_ends
 * what the window asks for through endLevel. A test calls open with the effect's attributes,
 * advances time with frames, runs click handlers through press and answer, and then reads star
 * sizes, texts and m_ends. A window that ends its level goes by itself, so a test that gets that
 * far, or deletes its window, must set m_window to null before the fixture's destructor looks at
 * it.
 */
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "UI/Hud/cIconText.h"
#include "cAppDelegate.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "support/cHeadlessUi.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace ruk;

namespace
{
// The window over a level double: a result it is given, and the ends it asks for.
class cResultsDouble : public cLevelAchievements
{
public:
    cResultsDouble(const sLevelResult& result, std::vector<Int>& ends)
        : cLevelAchievements(nullptr), m_result(result), m_ends(ends)
    {
    }
    sLevelResult readLevel() const override { return m_result; }
    // Only notes the request, as an Int, so that a test can compare the whole history: one entry
    // means the level was ended exactly once.
    void endLevel(eAfterDestroy after) override { m_ends.push_back(after); }

    sLevelResult m_result;
    // Outside the window, which goes once it has ended the level.
    std::vector<Int>& m_ends;
};

// Stars of a 100 x 60 prototype, a fade of one frame, a yes/no question of one frame each way.
class LevelResults : public ::testing::Test, protected cHeadlessUi
{
protected:
    // Equal to the ShowTime and HideTime of both layouts, so one frame completes a fade, and 20
    // frames make up an EffectTime of 1.
    static constexpr Float FRAME = 0.05f;

    LevelResults()
    {
        m_data.write(cYesNoDlg::LAYOUT, "<YesNo Enable='true' ShowTime='0.05' HideTime='0.05'>"
                                        "<Text type='mtxt'/><YesButton type='tabtn'/><NoButton type='tabtn'/></YesNo>");
        m_profile = new cProfile(UTFString());
    }
    ~LevelResults() override
    {
        // A window that is already in the scavenger's garbage must not be discarded a second time.
        if (m_window && !cScavenger::isInGarbage(m_window))
            cScavenger::discard(m_window);
        // The views are freed while the profile still exists; deleting the profile first would
        // leave their destructors without it.
        cScavenger::freeAll();
        delete m_profile;
    }

    // Replaces the layout, then builds and starts a window with a gold time of 300 and a silver
    // time of 400. The attributes go into the root element, so each test can shape the star effect
    // its own way.
    cResultsDouble* open(Float time, const std::string& attributes = "EffectTime='1' EffectAmp='1.5' EffectPeriodK='1'")
    {
        m_data.write(cLevelAchievements::LAYOUT,
                     "<Achievements Enable='true' ShowTime='0.05' HideTime='0.05' " + attributes +
                         "><StarProto Size='100 60'/><OkButton/><ReplayBtn/><Replay>Again?</Replay></Achievements>");
        // Each window reads the layout afresh.
        m_data.index();
        // A document already loaded under this name would be found again, and a loop that opens
        // several windows would keep the attributes of the first.
        cXmlManager& documents = *cXmlManager::getSingletonPtr();
        if (documents.resourceExists(cLevelAchievements::LAYOUT, RESOURCE_GROUP_GAME_DATA))
            documents.remove(cLevelAchievements::LAYOUT, RESOURCE_GROUP_GAME_DATA);
        sLevelResult result;
        result.time = time;
        result.gold_time = 300;
        result.silver_time = 400;
        result.gold_coins = 30;
        result.silver_coins = 20;
        result.normal_coins = 10;
        result.stars_total = 17;
        m_window = new cResultsDouble(result, m_ends);
        // Started after construction: a virtual call from the base's constructor would not yet
        // reach the double's readLevel.
        m_window->start();
        return m_window;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock moves first, so that the logic of this frame already sees the new time.
            m_time.update(FRAME);
            m_logic.process(FRAME);
        }
    }
    // Calls the handler directly, with no pointer involved. A failed ASSERT leaves only this
    // helper, not the test that called it.
    static void press(cUIButton* button)
    {
        ASSERT_TRUE(button->getOnClick());
        button->getOnClick()(button);
    }
    // The question the window asked, answered once it has faded in.
    void answer(bool yes)
    {
        cYesNoDlg* question = dynamic_cast<cYesNoDlg*>(m_delegate.m_activeView);
        ASSERT_TRUE(question);
        // The question's ShowTime is one frame; its button is pressed only after that.
        frames(1);
        cTextAnimButton* button = yes ? question->yesButton() : question->noButton();
        button->getOnClick()(button);
        frames(2);
    }
    // Counts the visible pictures among the window's children except the prototype they are copied
    // from. A star still waiting for its delay has size zero but counts already.
    size_t stars() const
    {
        size_t count = 0;
        for (cView* view : m_window->getChildren())
            if (view != m_window->m_star_proto && dynamic_cast<cPicture*>(view) && view->isVisible())
                ++count;
        return count;
    }

    cAppDelegate m_delegate;
    cProfile* m_profile;
    cResultsDouble* m_window = nullptr;
    std::vector<Int> m_ends;
};

TEST_F(LevelResults, StarsAndTimeFollowTheGoldAndSilverTimes)
{
    // Up to the gold time there are three stars, up to the silver time two, after it one.
    // Fractions of a second are cut, not rounded: 754.8 is 12 * 60 + 34 and shows 12:34. From an
    // hour on the hours come in front: 3725 is 3600 + 2 * 60 + 5, so 01:02:05.
    struct
    {
        Float time;
        Int stars;
        const char* shown;
        // Picks which of the three result texts this case expects to stay visible.
        cIconText* cLevelAchievements::*text;
        Int coins;
    } cases[] = {
        {300, 3, "05:00", &cLevelAchievements::m_gold_text, 30},
        {301, 2, "05:01", &cLevelAchievements::m_silver_text, 20},
        {400.5f, 1, "06:40", &cLevelAchievements::m_normal_text, 10},
        {754.8f, 1, "12:34", &cLevelAchievements::m_normal_text, 10},
        {3725, 1, "01:02:05", &cLevelAchievements::m_normal_text, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        cResultsDouble* window = open(c.time);
        EXPECT_EQ(window->getStars(), c.stars);
        EXPECT_EQ(window->m_time_text->m_text.asUTF8(), c.shown);
        EXPECT_TRUE((window->*c.text)->isVisible()) << "the result's text stays up";
        EXPECT_EQ((window->*c.text)->getValue(), c.coins);
        EXPECT_EQ(window->m_stars_text->getValue(), 17);
        EXPECT_EQ(m_delegate.m_activeView, window);
        // Deleted here to make room for the next case's window; the null keeps the destructor from
        // touching it again.
        delete window;
        m_window = nullptr;
    }
}

TEST_F(LevelResults, AStarGrowsPulsesAndSettlesAfterItsDelay)
{
    cResultsDouble* window =
        open(300, "EffectTime='1' EffectAmp='1.5' EffectPeriodK='1' RotateSpeed='2' Star1delay='0.49'");
    EXPECT_EQ(stars(), 0u) << "none before the fade-in ends";
    frames(1); // the stars appear, and their first frame counts
    ASSERT_EQ(stars(), 3u);
    cPicture* star = window->getEffect(0).m_star;
    // Ten frames have now run, 0.5 seconds, which just passes the delay of 0.49. Growth starts
    // from here, so the size is still zero. A delay of exactly 0.5 would hang on how ten steps of
    // 0.05 add up.
    frames(9);
    EXPECT_EQ(star->getSize(), Vector2::ZERO) << "waiting for its delay";
    // Half a second into the effect the star is at its peak: 1.5 times 100 x 60 is 150 x 90, and a
    // RotateSpeed of 2 has turned it by 2 * 0.5 = 1.
    frames(10);
    EXPECT_NEAR(star->getSize().x, 150, 0.5);
    EXPECT_NEAR(star->getSize().y, 90, 0.5);
    EXPECT_NEAR(star->getAngle(), 1, 1e-3);
    // That makes 22 frames of effect, 1.1 seconds, so it is over and the star has the prototype's
    // size and no rotation.
    frames(12);
    EXPECT_EQ(star->getSize(), Vector2(100, 60));
    EXPECT_EQ(star->getAngle(), 0);
}

TEST_F(LevelResults, ManyHalfWavesNeverGiveANegativeSizeAndNoneCountsAsOne)
{
    // The width expected at half time, with an amplitude of 1. Two half waves meet at zero there,
    // while a single one is at its peak of 100; 0 and -1 are treated like a single one.
    struct
    {
        const char* k;
        Float half_time_width;
    } cases[] = {{"2", 0}, {"0", 100}, {"-1", 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.k);
        cResultsDouble* window = open(300, std::string("EffectTime='1' EffectAmp='1' EffectPeriodK='") + c.k + "'");
        frames(10);
        cPicture* star = window->getEffect(0).m_star;
        EXPECT_NEAR(star->getSize().x, c.half_time_width, 0.5);
        // Runs from half time past the end of the effect, through the second half wave, where a
        // plain sine would be negative.
        for (int i = 0; i < 12; ++i)
        {
            frames(1);
            EXPECT_GE(star->getSize().x, 0);
        }
        delete window;
        m_window = nullptr;
    }
}

TEST_F(LevelResults, OkLeavesForTheMapAndReplayWaitsUntilTheWindowShowsAgain)
{
    cResultsDouble* window = open(300);
    frames(1);
    press(window->m_ok_btn);
    EXPECT_FALSE(window->m_replay_btn->getOnClick()) << "one answer only";
    // The window fades out in this one frame and only then ends the level.
    frames(1);
    EXPECT_EQ(m_ends, std::vector<Int>{AFTER_DESTROY_MAP});
    EXPECT_EQ(cUI::getRoots().count(window), 0u) << "the window has gone";
    m_window = nullptr;
}

TEST_F(LevelResults, ReplayAsksFirstYesRestartsNoShowsOneSetOfStars)
{
    cResultsDouble* window = open(300);
    frames(1);
    press(window->m_replay_btn);
    EXPECT_FALSE(window->isVisible());
    answer(false);
    // The window needs its own fade-in again before new stars appear. Three of them, not six,
    // shows that the earlier set was removed.
    frames(1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stars(), 3u) << "the first set is gone";
    EXPECT_TRUE(m_ends.empty());

    // The refused replay must leave the button with a working handler, or this second press fails.
    press(window->m_replay_btn);
    answer(true);
    frames(1);
    EXPECT_EQ(m_ends, std::vector<Int>{AFTER_DESTROY_RESTART});
    m_window = nullptr;
    frames(1);
}
}
