/*
 * Steps the start screen through its logos and checks the state, picture, opacity and log lines it
 * leaves, up to the frame in which it discards itself for the main menu. The fixture starts an
 * engine with the UI component and a player's record, then creates the screen. Most checks advance
 * the clock and call the screen directly, so each frame has an exact length. Keys and clicks go
 * straight to the input manager, except in the last test, which needs the live engine's own frames
 * and a real pointer.
 */
#include "Tutorial/TutorialGate.h"
#include "UI/Menus/cMainMenu.h"
#include "UI/Loading/cPreload.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "resources/iResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>

// The start screen over the shipped logos ("Logo.xml", "UI/Logo.xml": three logos that
// fade in over 1 s and stay 5 s each) in a live engine, stepped by hand. A player is on
// record, so the screen hands over to the main menu.
namespace
{
using namespace ruk;

const char* const LOGO1 = "textures/logo/logo1.png";
const char* const LOGO2 = "textures/logo/logo2.png";
const char* const LOGO3 = "textures/logo/logo3.png";

class StartScreen : public ::testing::Test
{
protected:
    // The hooks must be set before start(), which is why the engine member is built with
    // START_LATER. The screen comes last because it needs the UI component and the common
    // resources.
    void SetUp() override
    {
        m_engine.delegate().onInitHook = [] {
            cEngine::getSingletonPtr()->installComponent(new cComponentUI());
            iResourceManager::getSingletonPtr()->loadResourceGroupFromXml("common/resources.xml");
            // The profile object is deleted at once: the test wants the player on record, not a
            // live profile.
            delete new cProfile("Ann");
        };
        // Views go first, while the UI component is still installed; the component itself is
        // uninstalled before it is deleted. Deleting the profile is harmless when there is none,
        // as deleting null does nothing.
        m_engine.delegate().onShutdownHook = [] {
            if (cMainMenu* menu = cMainMenu::getSingletonPtr())
                cScavenger::discard(menu);
            cScavenger::freeAll();
            delete cProfile::getSingletonPtr();
            cComponentUI* ui = cComponentUI::getSingletonPtr();
            cEngine::getSingletonPtr()->uninstallComponent(ui);
            delete ui;
        };
        m_engine.start();
        m_screen = new cPreload();
    }
    void TearDown() override
    {
        // A screen that handed over is already in the garbage or freed, so discarding it again
        // would be wrong. isAlive() comes first because the pointer may dangle by then.
        if (cUI::isAlive(m_screen) && !cScavenger::isInGarbage(m_screen))
            cScavenger::discard(m_screen);
        m_engine.frames(2);
        m_engine.stop();
    }

    // One frame of the screen's own work, dt seconds long.
    void step(Float dt = 0.05f, int count = 1)
    {
        // The loop ends early once the screen has discarded itself, so a count larger than needed
        // never processes a discarded screen.
        for (int i = 0; i < count && !cScavenger::isInGarbage(m_screen); ++i)
        {
            static_cast<cTime*>(iTime::getSingletonPtr())->update(dt);
            m_screen->process();
        }
    }
    void key() { cInputManagerUI::getSingletonPtr()->keyPressed(OIS::KeyEvent(nullptr, OIS::KC_SPACE, 0)); }
    void click()
    {
        cInputManagerUI::getSingletonPtr()->mousePressed(OIS::MouseEvent(nullptr, OIS::MouseState()), OIS::MB_Left);
    }
    String logo() const { return m_screen->getPicture()->getTextureName(); }
    bool handedOver() const { return cScavenger::isInGarbage(m_screen) && cMainMenu::getSingletonPtr(); }
    static bool menuGroupLoaded() { return iResourceManager::getSingletonPtr()->isResourceGroupLoaded("mainmenu"); }
    size_t wholeReports(int logo) const { return m_log.count("cPreload: logo " + std::to_string(logo) + " stands whole"); }

    // Declared before the engine, so the capture is built first and destroyed last and covers the
    // engine's whole life.
    cLogCapture m_log;
    cTestApplication m_engine{false, {}, cTestApplication::START_LATER};
    cPreload* m_screen = nullptr;
};

TEST_F(StartScreen, EachLogoFadesInAndStaysItsTimeThenTheMenuFollows)
{
    EXPECT_FALSE(menuGroupLoaded()) << "the menu's pictures do not hold back the first frame";
    step();
    EXPECT_EQ(m_screen->getState(), 0) << "the first frame opens the window before the first logo loads";
    EXPECT_NE(logo(), LOGO1);
    step();
    EXPECT_EQ(m_screen->getState(), 1);
    EXPECT_EQ(logo(), LOGO1);
    EXPECT_EQ(m_screen->getPicture()->getSize(), Vector2(1024, 768));
    EXPECT_FLOAT_EQ(m_screen->getPicture()->getAlpha(), 0) << "a new logo starts unseen";
    // Ten frames of 0.05 s are half of the 1 s fade, hence an opacity of 0.5; the next ten
    // complete it.
    step(0.05f, 10);
    EXPECT_NEAR(m_screen->getPicture()->getAlpha(), 0.5f, 1e-4f);
    step(0.05f, 10);
    EXPECT_NEAR(m_screen->getPicture()->getAlpha(), 1, 1e-4f);
    EXPECT_FALSE(menuGroupLoaded()) << "the menu's pictures wait until the logo has been drawn whole";
    EXPECT_EQ(wholeReports(1), 0u);
    step();
    EXPECT_TRUE(menuGroupLoaded());
    EXPECT_EQ(wholeReports(1), 1u);

    step(0.05f, 74); // 4.75 s into the first logo
    EXPECT_EQ(m_screen->getState(), 1);
    // These ten frames run from 4.75 s to 5.25 s, so the change at 5 s falls inside them and
    // rounding of the summed frame times cannot upset the check.
    step(0.05f, 10);
    EXPECT_EQ(m_screen->getState(), 2);
    EXPECT_EQ(logo(), LOGO2);
    EXPECT_EQ(wholeReports(1), 1u) << "once for each logo";
    step(0.05f, 100);
    EXPECT_EQ(wholeReports(2), 1u);
    EXPECT_EQ(m_screen->getState(), 3);
    EXPECT_EQ(logo(), LOGO3);
    step(0.05f, 95);
    EXPECT_EQ(wholeReports(3), 1u);
    EXPECT_FALSE(handedOver());
    step(0.05f, 10);
    EXPECT_TRUE(handedOver());
    EXPECT_EQ(m_log.count("createMainMenu(): the main menu for the current player"), 1u);
    EXPECT_EQ(m_log.count("userNameChanged(): player Ann"), 1u);
}

TEST_F(StartScreen, ALongFrameMovesTheLogoOnByAtMostAFrameCap)
{
    step(); // the first frame, without a logo
    step();
    step(1.0f);
    EXPECT_NEAR(m_screen->getTimer(), 0.1f, 1e-5f);
    // The 1 s frames count as 0.05 s each: 0.1 s so far plus 97 × 0.05 s gives 4.95 s, just short
    // of the 5 s at which the second logo would come. Uncapped, the first of them would nearly
    // have used up a fifth of that time.
    step(1.0f, 97); // 4.95 s
    EXPECT_EQ(m_screen->getState(), 1);
}

TEST_F(StartScreen, AKeyOrAClickCutsALogoShortAndTheThirdEndsTheSequence)
{
    step(0.05f, 5);
    key();
    EXPECT_EQ(m_screen->getState(), 2);
    EXPECT_EQ(logo(), LOGO2);
    EXPECT_FLOAT_EQ(m_screen->getTimer(), 0) << "the next logo starts at once";
    step();
    click();
    EXPECT_EQ(m_screen->getState(), 3);
    EXPECT_EQ(logo(), LOGO3);

    // While the screen is disabled, neither a key nor passing frames may move the sequence on.
    m_screen->disable(); // the exit question is up
    key();
    EXPECT_FALSE(handedOver());
    step(0.05f, 3);
    EXPECT_EQ(m_screen->getState(), 3);
    m_screen->enable();

    key();
    // The third logo's key also removes the screen's key binding, so a further key cannot end the
    // sequence twice before the next frame.
    EXPECT_FALSE(cInputManagerUI::getSingletonPtr()->isBindedKeyPress(m_screen, cPreload::onAnyKey));
    EXPECT_FALSE(handedOver()) << "the menu follows in the next frame";
    EXPECT_FALSE(menuGroupLoaded()) << "no logo stood whole";
    EXPECT_EQ(wholeReports(1) + wholeReports(2) + wholeReports(3), 0u);
    step();
    EXPECT_TRUE(handedOver());
    EXPECT_TRUE(menuGroupLoaded()) << "the menu brings its pictures when the logos are cut short";
    EXPECT_TRUE(cMainMenu::getSingletonPtr()->isEnabled());
    EXPECT_EQ(m_log.count("createMainMenu(): the main menu for the current player"), 1u);
}

TEST_F(StartScreen, OnTheMenuItHandsOverToAStartClickIsDroppedWhileTheTutorialGateHoldsAnotherView)
{
    step(); // the first frame, without a logo
    // Each round shows a logo and cuts it short, so the step after the loop hands over.
    for (int logo = 0; logo < 3; ++logo)
    {
        step();
        key();
    }
    step();
    ASSERT_TRUE(handedOver());
    cMainMenu* menu = cMainMenu::getSingletonPtr();
    // The start button takes its click handler only some frames later; clicking earlier would
    // prove nothing about the gate.
    ASSERT_TRUE(m_engine.runUntil([&] { return menu->m_startButton->getOnClick() != nullptr; }));

    // Start of the shipped layout in the 1024 x 768 window.
    addEnabledView(menu->m_exitButton);
    m_engine.movePointer(512, 330);
    ASSERT_TRUE(m_engine.runUntil([&] { return menu->m_startButton->getState() == cButtonPrototype::BS_HOVERED; }));
    ASSERT_TRUE(m_engine.xdotool("click 1"));
    m_engine.frames(10);
    clearEnabledViews();
    EXPECT_FALSE(menu->m_starting) << "the gate names the exit button only";
    EXPECT_EQ(menu->m_startButton->getState(), cButtonPrototype::BS_HOVERED);

    // The pointer has not moved, so the same click now works only because the gate was cleared.
    ASSERT_TRUE(m_engine.xdotool("click 1"));
    EXPECT_TRUE(m_engine.runUntil([&] { return menu->m_starting; }));
}
}
