/*
 * Runs fades of a background through whole UI frames and checks the alpha they give its content,
 * the end hooks and the deletion after a discard. The fixture loads a layout with a ShowTime of 2
 * s and a HideTime of 0.5 s, and run() steps the clock and the UI logic together. Some tests load
 * a second layout to change the times; the picture made by the first load stays in use. The
 * deletion count lives in the fixture, because a discard destroys the background while the test is
 * still running.
 */
#include "support/cLogCapture.h"
#include "ui/cLogicUI.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cAlphaBack.h"
#include "ui/views/core/cPicture.h"
#include "utils/cTime.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// A fading background that counts its end-of-fade hooks and its deletion.
class cCountingBack : public cAlphaBack
{
public:
    cCountingBack(int& deletions) : cAlphaBack(nullptr), m_deletions(deletions) {}
    ~cCountingBack() override
    {
        ++m_deletions;
        // Copies the hook count out before the object goes, so that a test can read it after the
        // deletion.
        if (hidesAtDeletion)
            *hidesAtDeletion = hides;
    }
    void onAlphaShow() override
    {
        ++shows;
        cAlphaBack::onAlphaShow();
    }
    void onAlphaHide() override
    {
        ++hides;
        cAlphaBack::onAlphaHide();
    }
    int shows = 0, hides = 0;
    int* hidesAtDeletion = nullptr;

private:
    int& m_deletions;
};

// A shown and enabled background with a picture and a grandchild picture below it,
// run frame by frame through the UI logic.
class AlphaBack : public ::testing::Test
{
protected:
    AlphaBack()
    {
        m_back = new cCountingBack(m_deletions);
        auto xml = xmlDocument("<Screen Visible='true' Enable='true' ShowTime='2' HideTime='0.5'>"
                               "<Background><Item Visible='true' Alpha='0.8'/></Background></Screen>",
                               "screens/fade.xml");
        m_back->loadXML(xml.get());
        // The layout has one item without slices, so it is a picture and the cast holds.
        m_picture = static_cast<cPicture*>(*m_back->getBacks().begin());
        m_grandChild = new cPicture(m_picture);
        m_grandChild->show();
    }
    ~AlphaBack() override
    {
        // After a finished discard the view is already gone, and deleting it here would be a
        // double delete.
        if (m_deletions == 0)
            delete m_back;
        cScavenger::freeAll();
    }

    // Processed frames of dt seconds each.
    void run(Float seconds, Float dt = 0.25f)
    {
        // The tolerance keeps rounding from adding a frame: run(1) makes four frames of 0.25 s.
        for (Float t = 0; t < seconds - 1e-4f; t += dt)
        {
            m_time.update(dt);
            m_logic.process(dt);
        }
    }
    // The fade gives one alpha to the picture and its child; it replaces the item's own 0.8, since
    // a full fade-in is expected to end at 1.
    void expectContent(Float alpha)
    {
        EXPECT_NEAR(m_picture->getAlpha(), alpha, 1e-5);
        EXPECT_NEAR(m_grandChild->getAlpha(), alpha, 1e-5);
        EXPECT_NEAR(m_back->getCurrentAlpha(), alpha, 1e-5);
    }

    cTime m_time;
    cLogicUI m_logic;
    int m_deletions = 0;
    cCountingBack* m_back;
    cPicture* m_picture;
    cPicture* m_grandChild;
};

TEST_F(AlphaBack, FadeInFromHiddenTakesTheShowTime)
{
    EXPECT_FLOAT_EQ(m_back->getShowTime(), 2);
    EXPECT_FLOAT_EQ(m_back->getHideTime(), 0.5f);
    m_back->hide();
    m_back->alphaShow();
    EXPECT_TRUE(m_back->isVisible());
    expectContent(0);
    run(1);
    expectContent(0.5f);
    EXPECT_FALSE(m_back->isFullyShown()) << "a running fade-in is not fully shown";
    // 1.75 s of the 2 s have passed, so the hook must still wait; the next frame ends the fade and
    // calls it once.
    run(0.75f);
    EXPECT_EQ(m_back->shows, 0);
    run(0.25f);
    expectContent(1);
    EXPECT_EQ(m_back->shows, 1);
    EXPECT_TRUE(m_back->isFullyShown());
    run(1);
    EXPECT_EQ(m_back->shows, 1);
}

TEST_F(AlphaBack, FadeOutTakesOverFromTheAlphaTheFadeInReached)
{
    auto xml = xmlDocument("<Screen Visible='true' Enable='true' ShowTime='1' HideTime='0.5'/>");
    m_back->loadXML(xml.get());
    m_back->alphaShow();
    run(0.75f);
    expectContent(0.75f);
    m_back->alphaHide();  // 0.25 s of the fade-in were left: 0.375 s of fade-out remain
    EXPECT_NEAR(m_back->getCurrentAlpha(), 0.75f, 1e-5);
    // 0.125 s is a quarter of the 0.5 s HideTime, so alpha falls by 0.25, from 0.75 to 0.5.
    run(0.125f, 0.125f);
    expectContent(0.5f);
    run(0.25f);
    EXPECT_EQ(m_back->hides, 1);
    expectContent(0);
    EXPECT_FALSE(m_back->isVisible());
    EXPECT_EQ(m_back->getAlphaState(), cAlphaBack::ALPHA_NONE);
}

TEST_F(AlphaBack, FadeOutAfterAFreezeTakesTheAlphaItStoodAt)
{
    auto xml = xmlDocument("<Screen Visible='true' Enable='true' ShowTime='1' HideTime='1'/>");
    m_back->loadXML(xml.get());
    m_back->alphaShow();
    run(0.25f);
    // Holds the fade at 0.25, and the second that follows must not move it. With a HideTime of 1 s
    // the fade-out from there takes 0.25 s, run as two frames of 0.125 s.
    m_back->alphaNone();
    run(1);
    expectContent(0.25f);
    m_back->alphaHide();
    run(0.125f, 0.125f);
    expectContent(0.125f);
    EXPECT_EQ(m_back->hides, 0);
    run(0.125f, 0.125f);
    EXPECT_EQ(m_back->hides, 1);
    expectContent(0);
}

TEST_F(AlphaBack, DiscardFadesOutFullyAndDeletesAtTheEndOfThatFrame)
{
    // The start value -1 tells a destructor that has not run from one that saw no hide hook.
    int hidesAtDeletion = -1;
    m_back->hidesAtDeletion = &hidesAtDeletion;
    // From alpha 1, half of the 0.5 s HideTime leaves 0.5; the second frame ends the fade and
    // deletes the view.
    m_back->setupAlpha(1);
    m_back->alphaDiscard();
    run(0.25f);
    expectContent(0.5f);
    EXPECT_EQ(m_deletions, 0);
    run(0.25f);
    EXPECT_EQ(m_deletions, 1);
    EXPECT_EQ(hidesAtDeletion, 0) << "a discard ends without the hide hook";
}

TEST_F(AlphaBack, DiscardWaitsWhileTheBackgroundIsNotProcessed)
{
    // A disabled view is not processed: 2 s pass, four times the HideTime, without ending the
    // fade. Once it is enabled, 0.5 s of frames finish the discard.
    m_back->disable();
    m_back->alphaDiscard();
    run(2);
    EXPECT_EQ(m_deletions, 0);
    EXPECT_TRUE(cUI::isAlive(m_back));
    m_back->enable();
    run(0.5f);
    EXPECT_EQ(m_deletions, 1);
}

TEST_F(AlphaBack, HidingInTheMiddleOfAFadeInStopsItWhereItStands)
{
    m_back->alphaShow();
    run(0.5f);
    m_back->hide();
    EXPECT_EQ(m_back->getAlphaState(), cAlphaBack::ALPHA_NONE);
    // Showing the view again does not resume the fade: 0.5 s of 2 s gave 0.25, and it stays there.
    m_back->show();
    run(1);
    expectContent(0.25f);
    EXPECT_EQ(m_back->shows, 0);
    EXPECT_FALSE(m_back->isFullyShown());
}

TEST_F(AlphaBack, FadesOfNoLengthEndInTheNextFrame)
{
    auto xml = xmlDocument("<Screen Visible='true' Enable='true' ShowTime='0' HideTime='0'/>");
    m_back->loadXML(xml.get());
    // Calls made between two frames replace each other, so one hook is expected, that of the last
    // call.
    m_back->alphaShow();
    m_back->alphaHide();
    m_back->alphaShow();
    run(0.25f);
    expectContent(1);
    EXPECT_EQ(m_back->shows, 1);
    m_back->alphaHide();
    m_back->alphaShow();
    m_back->alphaHide();
    run(0.25f);
    expectContent(0);
    EXPECT_EQ(m_back->hides, 1);
}

TEST_F(AlphaBack, NegativeTimesAreRefusedNamingTheFile)
{
    cLogCapture log;
    auto xml = xmlDocument("<Screen ShowTime='-1' HideTime='-0.5'/>", "screens/bad.xml");
    m_back->loadXML(xml.get());
    // The values from the fixture's layout remain in force when the new ones are refused.
    EXPECT_FLOAT_EQ(m_back->getShowTime(), 2);
    EXPECT_FLOAT_EQ(m_back->getHideTime(), 0.5f);
    EXPECT_TRUE(log.contains("Error: Layout 'screens/bad.xml': attribute \"ShowTime\""));
    EXPECT_TRUE(log.contains("Error: Layout 'screens/bad.xml': attribute \"HideTime\""));
}
}
