#include "UI/Loading/cPreloader.h"
#include "UI/Loading/iLoading.h"
#include "core/cXmlManager.h"
#include "ogre/cWindowEvents.h"
#include "support/cHeadlessUi.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace ruk;

namespace
{
// A step that is done after a number of calls and writes what happens to it in a journal;
// it may append a further step to its screen on its first call.
class cJournalStep : public iLoading
{
public:
    cJournalStep(std::vector<std::string>& journal, const std::string& name, int calls, Bool owned)
        : iLoading(owned), m_journal(journal), m_name(name), m_calls(calls)
    {
    }
    ~cJournalStep() override { m_journal.push_back(m_name + " deleted"); }
    Bool processLoad() override
    {
        m_journal.push_back(m_name);
        if (m_append.first)
            std::exchange(m_append.first, nullptr)->addLoading(m_append.second);
        return --m_calls <= 0;
    }
    void onLoadFinish() override { m_journal.push_back(m_name + " finished"); }

    std::pair<cPreloader*, iLoading*> m_append{nullptr, nullptr};

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    int m_calls;
};

// The loading screen from a layout of its own, run frame by frame on the engine clock. Its
// fade-in takes one 0.04 s frame.
class Preloader : public ::testing::Test, protected cHeadlessUi
{
protected:
    ~Preloader() override
    {
        cWindowEvents::setAppActive(nullptr, true);
        for (cView* root : cUI::getRoots())
            if (dynamic_cast<cPreloader*>(root) && !cScavenger::isInGarbage(root))
                cScavenger::discard(root);
        cScavenger::freeAll();
    }

    // A screen for the level, from a layout with those root attributes and children.
    cPreloader* open(const std::string& attributes, const std::string& children = "", Int level = 1)
    {
        m_data.write(cPreloader::LAYOUT, "<Preloader ShowTime='0.04' HideTime='0.04' " + attributes + ">" +
                                             "<ReturnBtn Size='100 40'><Text String='Loading' Localized='false' "
                                             "Multiplier='1'/></ReturnBtn>"
                                             "<ContinueTxt>Go</ContinueTxt>" +
                                             children + "</Preloader>");
        m_data.index();
        cXmlManager& documents = *cXmlManager::getSingletonPtr();
        if (documents.resourceExists(cPreloader::LAYOUT, RESOURCE_GROUP_GAME_DATA))
            documents.remove(cPreloader::LAYOUT, RESOURCE_GROUP_GAME_DATA);
        sLevelInfo info;
        info.level = level;
        cPreloader* screen = new cPreloader(info);
        screen->alphaShow();
        return screen;
    }
    void frames(int count, Float dt = cPreloader::MAX_FRAME_TIME)
    {
        for (int i = 0; i < count; ++i)
        {
            m_time.update(dt);
            m_logic.process(dt);
        }
    }
    static std::string caption(cPreloader* screen) { return screen->getButton()->getCaption()->m_text.asUTF8(); }
    static void click(cPreloader* screen)
    {
        cTextAnimButton* button = screen->getButton();
        ASSERT_TRUE(button->getOnClick());
        button->getOnClick()(button);
    }
    static bool alive(cPreloader* screen) { return cUI::getRoots().count(screen) != 0; }

    std::vector<std::string> m_journal;
};

TEST_F(Preloader, RunsOneStepCallPerFrameInOrderAndHandsOverThroughItsFirstStepAfterTheClick)
{
    cPreloader* screen = open("before_start_time='0' before_destroy_time='0' SunTime='0'");
    cJournalStep kept(m_journal, "kept", 1, false);
    cJournalStep* first = new cJournalStep(m_journal, "first", 1, true);
    screen->addLoading(first);
    screen->addLoading(&kept);
    screen->addLoading(new cJournalStep(m_journal, "slow", 3, true));
    // Appended while loading runs: after the steps already there.
    first->m_append = {screen, new cJournalStep(m_journal, "late", 1, true)};

    frames(1); // the fade-in ends, and a start delay of 0 starts loading at once
    EXPECT_TRUE(m_journal.empty());
    frames(6);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"first", "kept", "slow", "slow", "slow", "late"}));
    EXPECT_EQ(caption(screen), "Go");
    EXPECT_TRUE(screen->getButton()->isEnabled());

    click(screen);
    EXPECT_EQ(m_journal.size(), 6u);
    frames(1); // the fade-out ends, and a finish delay of 0 hands over at once
    EXPECT_EQ(m_journal.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(m_journal.begin() + 6, m_journal.end()),
              (std::vector<std::string>{"first finished", "first deleted", "slow deleted", "late deleted"}));
    EXPECT_FALSE(alive(screen)) << "gone at the end of that frame; the step it did not own is left alone";
}

TEST_F(Preloader, WaitsForItsStartDelayAndItsFinishDelay)
{
    cPreloader* screen = open("before_start_time='0.1' before_destroy_time='0.3' SunTime='0'");
    screen->addLoading(new cJournalStep(m_journal, "step", 1, true));
    frames(2); // the delay counts from the frame the fade-in ends: 0.06 and 0.02 left
    EXPECT_TRUE(m_journal.empty());
    frames(1); // the delay runs out: the groups change, the steps run from the next frame
    EXPECT_TRUE(m_journal.empty());
    frames(1);
    EXPECT_EQ(m_journal, std::vector<std::string>{"step"});
    click(screen);
    frames(1);
    // The finish delay counts the whole frame time.
    frames(1, 0.2f);
    EXPECT_FALSE(screen->isFinished());
    frames(1, 0.1f);
    EXPECT_FALSE(alive(screen));
}

TEST_F(Preloader, TheDotsCycleEveryIntervalOfCappedFrames)
{
    cPreloader* screen = open("points_dt='0.25'");
    // A step that never ends keeps the dots going.
    screen->addLoading(new cJournalStep(m_journal, "endless", 1000, true));
    // A 0.25 s interval runs out in the 7th frame of 0.04 s.
    const char* const captions[] = {"Loading.", "Loading..", "Loading...", "Loading", "Loading."};
    frames(6);
    EXPECT_EQ(caption(screen), "Loading");
    for (const char* expected : captions)
    {
        frames(1);
        EXPECT_EQ(caption(screen), expected);
        frames(6);
        EXPECT_EQ(caption(screen), expected);
    }
}

TEST_F(Preloader, ALongFrameMovesTheDotsAndTheSunOnlyByTheCap)
{
    cPreloader* screen =
        open("points_dt='0.03' SunTime='2' SrcPos='100 600' DstPos='300 200'", "<Sun Size='10 10'/>");
    frames(1); // the fade-in ends, loading starts
    frames(1, 0.5f); // no steps: the sun starts rising
    EXPECT_EQ(caption(screen), "Loading..") << "one dot per capped frame";
    EXPECT_FLOAT_EQ(screen->getSun()->getPosition().y, 600 - 400 * 0.04f / 2);
}

TEST_F(Preloader, TheSunRisesStraightUpWhileTheNightFadesThenJumpsToItsPlace)
{
    cPreloader* screen = open("SunTime='2' SrcPos='100 600' DstPos='300 200'", "<Sun Size='10 10'/>");
    EXPECT_EQ(screen->getSun()->getPosition(), Vector2(100, 600));
    EXPECT_FALSE(screen->getSun()->isVisible());
    frames(1); // the fade-in ends, loading starts
    EXPECT_TRUE(screen->getSun()->isVisible());
    frames(25); // no steps: 1 s of rising
    EXPECT_NEAR(screen->getSun()->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(screen->getSun()->getPosition().y, 400, 1e-2);
    EXPECT_NEAR(screen->getNightBack()->getAlpha(), 0.5f, 1e-3);
    EXPECT_FALSE(screen->getButton()->isEnabled());
    frames(26);
    EXPECT_EQ(screen->getSun()->getPosition(), Vector2(300, 200));
    EXPECT_EQ(screen->getNightBack()->getAlpha(), 0);
    EXPECT_TRUE(screen->getButton()->isEnabled());
}

TEST_F(Preloader, TheCaptionPulsesOnceAndTheButtonTakesOneClick)
{
    cPreloader* screen = open("SunTime='0' ScalingTime='0.5' ScalingFactor='2'");
    frames(1);
    frames(1, 0.05f); // ready: the pulse starts in this frame
    ASSERT_TRUE(screen->getButton()->isEnabled());
    frames(4, 0.05f);
    EXPECT_NEAR(screen->getButton()->getCaption()->getMultiplier(), 3, 1e-3);
    frames(5, 0.05f);
    EXPECT_NEAR(screen->getButton()->getCaption()->getMultiplier(), 1, 1e-3);
    frames(2, 0.05f);
    EXPECT_NEAR(screen->getButton()->getCaption()->getMultiplier(), 1, 1e-3) << "once";

    click(screen);
    EXPECT_FALSE(screen->getButton()->isEnabled());
    EXPECT_FALSE(screen->getButton()->getOnClick());
    EXPECT_EQ(screen->getAlphaState(), cAlphaBack::ALPHA_HIDING);
}

TEST_F(Preloader, TakesTheHintOfItsLevel)
{
    const std::string hints = "<HintTitle Localized='false' String='layout'/>"
                              "<Hints><H icon='' title='one' descr='1'/><H icon='' title='two' descr='2'/>"
                              "<H icon='' title='three' descr='3'/></Hints>";
    struct
    {
        Int level;
        const char* title;
    } cases[] = {{1, "one"}, {3, "three"}, {4, "layout"}, {0, "layout"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        cPreloader* screen = open("", hints, c.level);
        EXPECT_EQ(screen->getHintTitle()->getText().asUTF8(), c.title);
        delete screen;
    }
}

TEST_F(Preloader, InTheBackgroundOnlyTheFadeGoesOn)
{
    cPreloader* screen = open("points_dt='0.01' SunTime='0'");
    screen->addLoading(new cJournalStep(m_journal, "step", 2, true));
    frames(2);
    ASSERT_EQ(m_journal.size(), 1u);
    const std::string dots = caption(screen);
    cWindowEvents::setAppActive(nullptr, false);
    frames(5);
    EXPECT_EQ(m_journal.size(), 1u);
    EXPECT_EQ(caption(screen), dots);
    cWindowEvents::setAppActive(nullptr, true);
    frames(2);
    EXPECT_EQ(m_journal.size(), 2u);
    ASSERT_TRUE(screen->getButton()->isEnabled());

    click(screen);
    cWindowEvents::setAppActive(nullptr, false);
    frames(2);
    EXPECT_EQ(screen->getAlphaState(), cAlphaBack::ALPHA_NONE) << "the fade-out ends";
    EXPECT_FALSE(screen->isFinished());
    cWindowEvents::setAppActive(nullptr, true);
    frames(1);
    EXPECT_FALSE(alive(screen));
}
}
