/*
 * Runs the award pop-up and the award screen in a real rendering window and checks both the state
 * of the objects and the colours of a screenshot. Each test earns an award through the manager,
 * advances frames until a condition holds or a limit runs out, and takes its picture a few frames
 * later. The manager and the screen are singletons that outlive a test body, so the fixture
 * discards them.
 */
#include "Awards/AwardManager.h"
#include "Awards/cAwardInfoPanel.h"
#include "Awards/cAwardItem.h"
#include "Awards/cAwardScreen.h"
#include "Awards/cScrollBar.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include <OgreRenderWindow.h>
#include <OgreTexture.h>
#include <gtest/gtest.h>

// The shipped award data, layouts and pictures in a 1024 x 768 window, where one
// virtual-screen unit is one pixel, for a player of a fresh folder.
namespace
{
using namespace ruk;

class ShippedAwards : public ::testing::Test
{
protected:
    ShippedAwards()
    {
        // No pointer is kept: the profile is reached, and deleted at the end, through its
        // singleton.
        new cProfile(UTFString("Tess"));
        m_engine.app().frames(2);
        // Drops the start-up messages, so that problems() reports on the test itself.
        m_log.clear();
    }
    ~ShippedAwards() override
    {
        // The screen goes before the manager whose awards it lists; the profile stays until the
        // frames after both discards have run.
        if (cAwardScreen::s_instance)
            cScavenger::discard(cAwardScreen::s_instance);
        if (cAwardManager* awards = cAwardManager::getSingletonPtr())
            cScavenger::discard(awards);
        m_engine.app().frames(2);
        delete cProfile::getSingletonPtr();
        cProfile::clearProperties();
    }
    // How many pixels of the rectangle are near the colour.
    static int count(const cScreenshot& shot, int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance)
    {
        int found = 0;
        // The right and bottom edges are excluded: a rectangle 400 wide and 100 high tests 40000
        // pixels.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (near(shot.at(x, y), r, g, b, tolerance))
                    ++found;
        return found;
    }

    // Declared before the engine, so it is built first and destroyed last.
    cLogCapture m_log;
    cUiTestEngine m_engine{"common", "mainmenu", "awards"};
};

TEST_F(ShippedAwards, AnEarnedAwardSlidesInWithItsMedalAndLeaves)
{
    cAwardManager* awards = cAwardManager::getInstance();
    cAwardInfoPanel* popup = awards->getInfoPanel();
    ASSERT_TRUE(awards->addNewAward(AW_SHOPS));
    awards->showAward();
    cTestApplication& app = m_engine.app();
    ASSERT_TRUE(app.runUntil([&] { return popup->getPosition() == popup->getDstPos(); }, 5));
    app.frames(2);
    cPicture* medal = popup->getItem()->getIconTitle().getIcon();
    ASSERT_TRUE(medal->getTexture());
    EXPECT_EQ(medal->getTexture()->getWidth(), 48u);
    const cScreenshot shot(app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    const Vector2 dst = popup->getDstPos();
    // The wooden frame and the parchment of the plate, and the shop medal's honey rim.
    EXPECT_GT(count(shot, int(dst.x) - 200, int(dst.y) - 50, int(dst.x) + 200, int(dst.y) + 50, 0xf6, 0xe6, 0xbf, 24),
              2000);
    // The medal is looked for in the left 100 columns of the plate alone.
    EXPECT_GT(count(shot, int(dst.x) - 200, int(dst.y) - 50, int(dst.x) - 100, int(dst.y) + 50, 0xf2, 0xb6, 0x32, 30),
              40);
    // An award counts as pending until the pop-up has slid back, so this waits for the whole stay.
    EXPECT_TRUE(app.runUntil([&] { return !awards->hasPendingAwards(); }, 8));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(ShippedAwards, TheScreenListsEveryAwardWithItsPictureAndTheWheelScrollsIt)
{
    cAwardManager::getInstance()->addNewAward(AW_REPAIRS);
    // The counter is written to the profile behind the manager's back, so reset() has to follow
    // before the row can show 2 of 5.
    cProfile::setInt("award_6_stat", 2);
    cAwardManager::getInstance()->reset();
    cView opener(nullptr);
    cAwardScreen* screen = new cAwardScreen(&opener);
    screen->open();
    cTestApplication& app = m_engine.app();
    ASSERT_TRUE(app.runUntil([&] { return screen->isFullyShown(); }, 5));
    app.frames(2);
    for (cAwardItem* row : screen->getItems())
    {
        ASSERT_TRUE(row->getIconTitle().getIcon()->getTexture());
        EXPECT_EQ(row->getIconTitle().getIcon()->getTexture()->getWidth(), 48u);
    }
    EXPECT_EQ(screen->getItems()[AW_SHOPS]->getProgress().getText()->m_text.asUTF8(), "2/5");
    const cScreenshot shot(app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(count(shot, 200, 130, 760, 560, 0xff, 0xfd, 0xf5, 10), 5000) << "the light rows";

    // The pointer has to be over the window to send it wheel events; xdotool's button 5 is wheel
    // down and 4 is wheel up.
    app.movePointer(512, 300);
    ASSERT_TRUE(app.xdotool("click 5"));
    ASSERT_TRUE(app.runUntil([&] { return screen->getFirst() == 1; }, 3)) << "the wheel down steps one row";
    ASSERT_TRUE(app.xdotool("click 4"));
    ASSERT_TRUE(app.runUntil([&] { return screen->getFirst() == 0; }, 3));
    EXPECT_EQ(m_log.problems(), "");
}
}
