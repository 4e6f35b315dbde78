/*
 * Drives the notification manager through real XML layouts, with simulated time and mouse events
 * in place of a window. The fixture writes the layouts, indexes them, then builds the fade screen
 * and the manager, in that order. Tests raise warnings or messages, step the clock by chosen
 * amounts and read back positions, alphas and visibility. The manager, the fade screen and the
 * top-button state are shared through statics, so each test must leave them cleared for the next.
 */
#include "Notifications/cMessageBox.h"
#include "Notifications/cNotificationManager.h"
#include "UI/Menus/cFadeScreen.h"
#include "cAppDelegate.h"
#include "support/cHeadlessUi.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cAnimButton.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/cTime.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// The headless UI is a base, so its services are up before the constructor body writes files and
// outlive the deletes in the destructor body.
class NotificationManager : public ::testing::Test, protected cHeadlessUi
{
protected:
    // Only writes files: nothing is indexed until writeLayout(), so a test can still replace a
    // layout before calling make().
    NotificationManager()
    {
        m_data.write("UI/MessageBox.xml",
                     "<Box Visible='false' Enable='true' ShowTime='0.5' HideTime='0.5'>"
                     "<Text type='mtxt' Visible='true' Enable='true' Position='100 50' Size='200 40'/>"
                     "<YesButton type='tabtn' Visible='true' Enable='true' Position='100 100' Size='60 20' Deep='3'>"
                     "<Text Localized='false' String='Fine'/></YesButton>"
                     "</Box>");
        m_data.write("UI/FadeScreen.xml", "<Fade Enable='true' Alpha='0.5'/>");
    }
    // A test that stops before building either object leaves its pointer null, and deleting null
    // does nothing. The manager goes even when instance() made it, because the next test must be
    // able to construct its own.
    ~NotificationManager() override
    {
        delete m_manager;
        delete m_fade;
        // Comes after the deletes so that anything they hand over for later freeing is freed here
        // too.
        cScavenger::freeAll();
        cButtonPrototype::resetTopDeepButton();
    }
    // Kept apart from make() so that a test can have the layout in place and let instance() build
    // the manager. The showing time is pasted in as text, in seconds.
    void writeLayout(const std::string& showing = "2")
    {
        // The mail message is left out on purpose: ReadsItsMessages expects it empty. The delta of
        // 5 and 10 and the height of 30 are the numbers the stacking test computes with.
        m_data.write("UI/NotificationManager.xml",
                     "<N><WarningTextParams ShowingTime='" + showing + "' FadingTime='1' DeltaPosition='5 10'>"
                     "<NetworkIsNotAvailable String='No network'/>"
                     "<GameCenterIsDisabled String='No scores'/>"
                     "</WarningTextParams>"
                     "<WarningTextPrototype Visible='true' Enable='true' Size='200 30'/></N>");
        m_data.index();
        m_fade = new cFadeScreen();
    }
    void make(const std::string& showing = "2")
    {
        writeLayout(showing);
        m_manager = new cNotificationManager();
    }
    // Moves the clock on before the UI logic runs for the same step, then clears the static button
    // state so that nothing carries over into the next frame or click.
    void frame(Float dt)
    {
        m_time.update(dt);
        m_logic.process(dt);
        cButtonPrototype::resetTopDeepButton();
    }
    // Moves the pointer first, so the press and release land on whatever lies under the new point.
    // No time passes, so fades stay where they were.
    void click(float x, float y)
    {
        OIS::MouseState state;
        state.X.abs = int(x);
        state.Y.abs = int(y);
        m_input.mouseMoved(OIS::MouseEvent(nullptr, state));
        m_input.mousePressed(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
        m_input.mouseReleased(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
        cButtonPrototype::resetTopDeepButton();
    }

    cFadeScreen* m_fade = nullptr;
    cNotificationManager* m_manager = nullptr;
};

TEST_F(NotificationManager, ReadsItsMessages)
{
    m_strings.table["No network"] = "Offline";
    make();
    EXPECT_EQ(m_manager->getMessage(cNotificationManager::NETWORK_IS_NOT_AVAILABLE), UTFString("Offline"))
        << "messages are translated";
    EXPECT_EQ(m_manager->getMessage(cNotificationManager::MAIL_IS_NOT_AVAILABLE), UTFString())
        << "a message missing from the layout stays empty";
    // This text has no entry in the string table and comes back unchanged.
    EXPECT_EQ(m_manager->getMessage(cNotificationManager::GAME_CENTER_IS_DISABLED), UTFString("No scores"));
    EXPECT_EQ(m_manager->getMessage(2), UTFString()) << "no message has id 2";
    EXPECT_EQ(m_manager->getMessage(99), UTFString());
    EXPECT_FALSE(m_manager->m_warningPrototype->isVisible());
    // The fixture's manager is still alive here, and a second one must be refused.
    EXPECT_THROW(cNotificationManager(), Ogre::Exception);
}

TEST_F(NotificationManager, IsMadeWhenFirstAskedForAndKept)
{
    writeLayout();
    // Holds only if the preceding test's manager was deleted.
    ASSERT_EQ(cNotificationManager::getSingletonPtr(), nullptr);
    m_manager = &cNotificationManager::instance();
    EXPECT_EQ(cNotificationManager::getSingletonPtr(), m_manager);
    EXPECT_EQ(m_manager->getMessage(cNotificationManager::NETWORK_IS_NOT_AVAILABLE), UTFString("No network"))
        << "it reads its layout";
    EXPECT_NE(m_manager->getMessageBox(), nullptr);
    EXPECT_EQ(&cNotificationManager::instance(), m_manager) << "later users get the same manager";
}

TEST_F(NotificationManager, WarningsStackFadeAndGoTogether)
{
    make();
    m_manager->showWarning(0, Vector2(500, 400));
    frame(1);
    m_manager->showWarning(3, Vector2(500, 400));
    const auto& warnings = m_manager->getWarnings();
    ASSERT_EQ(warnings.size(), 2u);
    cMultilineText* first = warnings[0];
    cMultilineText* second = warnings[1];
    // The first moved by minus the delta and up by the second's height.
    EXPECT_FLOAT_EQ(first->getPosition().x, 495);
    // 400 - 10 - 30 = 360, already in force with no frame run since the second warning.
    EXPECT_FLOAT_EQ(first->getPosition().y, 400 - 10 - 30);
    EXPECT_FLOAT_EQ(second->getPosition().x, 500);
    EXPECT_FLOAT_EQ(second->getPosition().y, 400);
    EXPECT_TRUE(second->isVisible());

    frame(1);  // first: 2 s shown, fading starts; second: 1 s shown
    EXPECT_NEAR(first->getAlpha(), 1, 1e-5);
    frame(0.5f);  // first half faded on the sine ease-out
    // Halfway through the 1 s fade the alpha is 1 - sin(45°), about 0.29.
    EXPECT_NEAR(first->getAlpha(), 1 - std::sin(0.25 * M_PI), 1e-4);
    EXPECT_NEAR(second->getAlpha(), 1, 1e-5);
    frame(0.5f);  // the first fade ends; the text waits for the second
    EXPECT_NEAR(first->getAlpha(), 0, 1e-5);
    ASSERT_EQ(m_manager->getWarnings().size(), 2u);

    m_manager->showWarning(0, Vector2(100, 100));  // the faded text still moves
    // The new warning's own place does not matter to the older ones: the first goes from 360 to
    // 320 by the same delta and height.
    EXPECT_FLOAT_EQ(first->getPosition().y, 400 - 10 - 30 - 10 - 30);
    frame(1);
    // At 4 s the second has faded too, but the third, raised at 3 s, is only halfway through its 2
    // s of showing and keeps all three listed.
    EXPECT_EQ(m_manager->getWarnings().size(), 3u);
    // Two steps, so that the first ends the showing time and the second gives the fade its full
    // second, whether or not time left over from one phase counts towards the next.
    frame(2);
    frame(1);
    EXPECT_TRUE(m_manager->getWarnings().empty()) << "all go when the last fade ends";
}

TEST_F(NotificationManager, NoShowingTimeFadesAtOnce)
{
    make("0");
    m_manager->showWarning(0, Vector2(10, 10));
    cMultilineText* text = m_manager->getWarnings()[0];
    // Half of the 1 s fade: had zero meant no limit, the alpha would still be 1.
    frame(0.5f);
    EXPECT_LT(text->getAlpha(), 1);
    EXPECT_GT(text->getAlpha(), 0);
}

TEST_F(NotificationManager, MessageBoxOpensAndClosesWithOk)
{
    make();
    cAppDelegate delegate;
    cView screen(nullptr);
    // Stands for the view the player was using, which the box must hand back on closing.
    delegate.m_activeView = &screen;
    cMessageBox* box = m_manager->getMessageBox();
    m_manager->showMessage(cNotificationManager::GAME_CENTER_IS_DISABLED);
    EXPECT_EQ(box->getMultiText("Text")->getText(), UTFString("No scores"));
    EXPECT_EQ(box->getTextAnimBtn("YesButton")->getCaption()->m_text, UTFString("Fine"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(m_fade->isVisible());
    EXPECT_EQ(delegate.m_activeView, box);

    frame(0.25f);
    click(100, 100);  // during the fade-in: not yet live
    EXPECT_EQ(box->getAlphaState(), cAlphaBack::ALPHA_SHOWING);
    // 0.25 + 0.3 = 0.55 s, just past the 0.5 s fade-in, so the same click now counts.
    frame(0.3f);
    click(100, 100);
    EXPECT_EQ(box->getAlphaState(), cAlphaBack::ALPHA_HIDING);
    click(100, 100);  // a second click during the fade-out changes nothing
    EXPECT_EQ(box->getAlphaState(), cAlphaBack::ALPHA_HIDING);
    frame(0.6f);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(m_fade->isVisible());
    EXPECT_EQ(delegate.m_activeView, &screen) << "the covered view has the player's attention again";

    m_manager->showMessage(cNotificationManager::NETWORK_IS_NOT_AVAILABLE);
    EXPECT_TRUE(box->isVisible()) << "the same box shows the next message";
    EXPECT_EQ(box->getMultiText("Text")->getText(), UTFString("No network"));
}

// A layout that lacks the text or the button is reported when the box needs them; the
// box still opens and fades without them.
TEST_F(NotificationManager, MessageBoxWithoutItsItemsReportsThem)
{
    // Replaces the constructor's layout, and must come before make(), which indexes the files.
    m_data.write("UI/MessageBox.xml", "<Box Visible='false' Enable='true' ShowTime='0.5' HideTime='0.5'/>");
    make();
    cMessageBox* box = m_manager->getMessageBox();
    m_manager->showMessage(cNotificationManager::GAME_CENTER_IS_DISABLED);
    EXPECT_TRUE(m_log.contains("Error: ") && m_log.contains("Text")) << "the missing text is named";
    // Emptied so that the button's name can only come from the frame that follows, in which the
    // fade-in ends.
    m_log.clear();
    frame(0.6f);
    EXPECT_EQ(box->getAlphaState(), cAlphaBack::ALPHA_NONE) << "the fade-in ended";
    EXPECT_TRUE(m_log.contains("YesButton")) << "the missing button is named";
}
}
