/*
 * Runs the main menu frame by frame and checks when it starts the first level or opens the map,
 * and how control passes to the exit question, credits, awards and options and back. The fixture
 * writes small layouts, then makes the config, fade layer and profile that the menu works with. A
 * test opens the menu, presses a button or sends Escape, lets frames() move the time on, and reads
 * the result from the log, the delegate's active view, the fade layer and the screens' single
 * instances. Views fade out and are deleted some frames after they close, so a test has to run
 * frames before it can expect one to be gone.
 */
#include "Awards/AwardManager.h"
#include "Awards/cAwardInfoPanel.h"
#include "Awards/cAwardScreen.h"
#include "UI/Map/MapView.h"
#include "UI/Menus/cCredits.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cOptions.h"
#include "UI/Loading/cPreloader.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Menus/cMainMenu.h"
#include "cAppDelegate.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cFakeStrings.h"
#include "support/cLogCapture.h"
#include "support/cNoTextureResources.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "support/cTempDir.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/cTime.h"
#include "support/shippedData.h"
#include "support/cUiFrames.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace ruk;

// Both texts are counted in the captured log, so they must match the menu's own log lines word for
// word.
const char* const LEVEL_ONE = "cMainMenu: level 1 of district 0 starts (district repute up to 18)";
const char* const MAP = "cMainMenu: district map requested (level -1)";

std::string menuLayout()
{
    // The six buttons may share one place because the tests call them directly and never point at
    // them. They start disabled, so an enabled button later shows that the menu itself enabled it.
    std::string buttons;
    for (const char* name : {"StartButton", "Options", "AwardsButton", "CreditsButton", "ChangeUserButton", "ExitButton"})
        buttons += std::string("<") + name + " Visible='true' Enable='false' Position='100 100' Size='50 20'/>";
    // With frames of an eighth of a second, 0.5 s of fade is four frames, which the frame counts
    // in the tests rest on. Change a time here and those counts must change too.
    return "<Menu ShowTime='0.5' HideTime='0.5' before_start_time='0.5'>" + buttons +
           "<UserName Visible='true' Localized='false'/></Menu>";
}

// The main menu from a test layout without pictures, over the real resource groups, the
// fade screen, the delegate's exit road and a profile without a file, run frame by frame
// (an eighth of a second each) through the UI logic.
class MainMenu : public ::testing::Test
{
protected:
    MainMenu()
    {
        // Set before the first profile is made, so that whatever is written goes to the temporary
        // directory.
        m_engine.mWritableDir = m_writable.path();
        m_data.write("Ui/FixedBack.xml", "<Fixed/>");
        m_data.write("UI/FadeScreen.xml", "<Fade Enable='true' Alpha='0.5'/>");
        m_data.write("UI/YesNoExit.xml", "<Q/>");
        // The config and the unlock table are the shipped ones, unlike the cut-down layouts around
        // them.
        m_data.write("GameConfig.xml", shippedData("GameConfig.xml"));
        m_data.write("UnlockTable.xml", shippedData("UnlockTable.xml"));
        m_data.write(cMainMenu::LAYOUT, menuLayout());
        m_data.write(cPreloader::LAYOUT, "<Preloader/>");
        // One district with one level is all the map gets here, as the tests only ask whether it
        // was opened.
        m_data.write(cMapView::LAYOUT, "<Map lvl_rows='1' lvl_columns='1'><TopPanel type='pic'/><BottomPanel type='pic'/>"
                                       "<Districts><D><Levels><L/></Levels></D></Districts></Map>");
        // A quarter of a second is two frames, so the four or eight frames the tests wait cover a
        // whole fade with some to spare.
        m_data.write(cOptions::LAYOUT, "<Options Enable='true' ShowTime='0.25' HideTime='0.25'/>");
        m_data.write(cCredits::LAYOUT, "<Credits Enable='true'><Texts><Line Localized='false' String='Us'/></Texts></Credits>");
        m_data.write(cAwardManager::FILE_NAME, "<AwardManager><Awards><A id='a' stat_id='b'/></Awards></AwardManager>");
        m_data.write(cAwardInfoPanel::LAYOUT, "<InfoPanel/>");
        m_data.write(cAwardScreen::LAYOUT, "<Awards Enable='true' ShowTime='0.25' HideTime='0.25' amount='5'/>");
        // Indexed only after the last file is written, and before the resources start up.
        m_data.index();
        m_resources.initialize();
        for (const char* group : {"map", "awards", "options", "credits", "moregames"})
            m_resources.createResourceGroup(group);
        m_config = new cGameConfig();
        m_fade = new cFadeScreen();
        m_profile = new cProfile(UTFString());
    }
    ~MainMenu() override
    {
        // A test may have discarded its menu already, so the instance is asked for instead of a
        // kept pointer.
        if (cMainMenu* menu = cMainMenu::getSingletonPtr())
            cScavenger::discard(menu);
        frames(8); // an exit question fades away
        cScavenger::discard(m_fade);
        cScavenger::freeAll();
        // The instances are asked for again because tests replace the profile and the fixture
        // never makes the award manager itself. Deleting a null pointer does nothing. The views
        // are freed above, before the objects they may still use.
        delete cAwardManager::getSingletonPtr();
        delete cProfile::getSingletonPtr();
        delete m_config;
        m_resources.shutdown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock moves before the logic, so the views are processed with the time of the
            // frame they are in.
            m_time.update(FRAME);
            m_logic.process(FRAME);
        }
    }
    // Shown as its creators show it, faded in and with its handlers bound.
    cMainMenu* open(Float beforeStart = 0.5f)
    {
        // Hidden first, so that alphaShow() has a fade to run. The start delay is overwritten
        // here, so the layout's value counts only in tests that build the menu themselves.
        cMainMenu* menu = new cMainMenu();
        menu->m_beforeStartTime = beforeStart;
        menu->hide();
        menu->enable();
        menu->alphaShow();
        m_delegate.m_activeView = menu;
        // Four frames of fade-in, then the four after which the handlers are bound. With fewer,
        // press() would find no handler.
        frames(4 + 4);
        return menu;
    }
    static void press(cButtonPrototype* button)
    {
        // A failed ASSERT leaves only this function, and the test goes on. The handler is called
        // directly, past anything the button's clicked() would check first.
        ASSERT_NE(button->getOnClick(), nullptr);
        button->getOnClick()(button);
    }
    // The level the loading screen was made for, -1 without one; the screen is taken down
    // before it makes the level.
    static Int takeLoadingScreen()
    {
        for (cView* root : cUI::getRoots())
            if (cPreloader* preloader = dynamic_cast<cPreloader*>(root))
            {
                // The level is read before the screen is deleted, and the return right after keeps
                // the loop from going on over roots that the deletion may have changed.
                const Int level = preloader->getLevelInfo().level;
                delete preloader;
                return level;
            }
        return -1;
    }
    void escape() { m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); }

    // Members are built in this order and destroyed in reverse, so the log is captured from the
    // first and until the last. The raw pointers at the end are deleted in the destructor's body,
    // while the members above still exist.
    cLogCapture m_log;
    cTempDir m_writable;
    cEngine m_engine;
    cFakeStrings m_strings;
    cResourceTestRoot m_data;
    cNoTextureResources m_resources;
    cQuietSoundManager m_sound;
    cInputManagerUI m_input;
    cTime m_time;
    cLogicUI m_logic;
    cAppDelegate m_delegate;
    cGameConfig* m_config;
    cFadeScreen* m_fade;
    cProfile* m_profile;
};

TEST_F(MainMenu, StartLeadsToTheFirstLevelOrTheMapOnceTheDelayAfterTheFadeOutIsOver)
{
    // The delay already counts in the frame that ends the fade-out, so the two overlap by one
    // frame: 0.5 s is four frames and 4 + 4 - 1 = 7, and 0.25 s is two and 4 + 2 - 1 = 5.
    struct
    {
        Float delay;
        Int counter;
        const char* request;
        int frames; // after the press; the fade-out takes four
    } cases[] = {
        {0, 0, LEVEL_ONE, 4}, // a delay of 0 starts in the frame the fade-out ends
        {0.5f, 0, LEVEL_ONE, 7},
        {0, 2, MAP, 4},
        {0.25f, 7, MAP, 5},
    };
    // The map reads the player's files.
    delete m_profile;
    m_profile = new cProfile(UTFString("Tess"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.delay) + " s, counter " + std::to_string(c.counter));
        // The cases share one profile, so an opened level or a counter left by the last case would
        // spoil the checks of this one.
        cProfile::clearProperties();
        cProfile::setInt("Counter", c.counter);
        m_log.clear();
        cMainMenu* menu = open(c.delay);
        EXPECT_TRUE(m_resources.isResourceGroupLoaded("options"));
        press(menu->m_startButton);
        // Stops one frame short of the expected start. The single frame further down must then
        // bring the request, which pins the moment from both sides.
        frames(c.frames - 1);
        EXPECT_EQ(m_log.count(c.request), 0u) << "too early";
        EXPECT_TRUE(menu->isVisible()) << "unseen, the menu counts down";
        frames(1);
        EXPECT_EQ(m_log.count(c.request), 1u);
        // Has to come before the longer run of frames below, in which the loading screen would go
        // on to make the level. A counter of 0 gives level 1, and the map's way gives -1 as it has
        // no loading screen.
        EXPECT_EQ(takeLoadingScreen(), c.counter == 0 ? 1 : -1);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(menu->m_fixedBack->isVisible());
        EXPECT_EQ(cProfile::getInt("OpenedLevel"), 1) << "the first level opens it, and so do the map's districts";
        EXPECT_EQ(m_resources.isResourceGroupLoaded("options"), c.counter == 0)
            << "the options group goes on the way to the map";
        // Another second of frames, in which a countdown that was not stopped would ask for a
        // second start.
        frames(8);
        EXPECT_EQ(m_log.count(LEVEL_ONE) + m_log.count(MAP), 1u) << "one start only";
        EXPECT_EQ(cMapView::getSingletonPtr() != nullptr, c.counter != 0);
        if (cMapView* map = cMapView::getSingletonPtr())
            cScavenger::discard(map);
        // The menu is freed before the next case builds its own.
        cScavenger::discard(menu);
        cScavenger::freeAll();
    }
}

TEST_F(MainMenu, TheButtonsAnswerFromTheFourthFrameAfterTheFadeInAndOnlyOnce)
{
    // Built by hand rather than with open(), which would run past the very frames checked here.
    cMainMenu* menu = new cMainMenu();
    menu->hide();
    menu->enable();
    menu->alphaShow();
    frames(3);
    EXPECT_FALSE(menu->isFullyShown());
    frames(1);
    ASSERT_TRUE(menu->isFullyShown());
    for (int frame = 1; frame <= 3; ++frame)
    {
        frames(1);
        EXPECT_EQ(menu->m_startButton->getOnClick(), nullptr) << frame;
    }
    frames(1);
    EXPECT_EQ(menu->m_startButton->getOnClick(), &cMainMenu::onStartGame);
    EXPECT_EQ(menu->m_exitButton->getOnUnclick(), &cMainMenu::onExitBtnClick);
    EXPECT_EQ(menu->m_changeUserButton->getOnUnclick(), &cMainMenu::onChangeUser);

    press(menu->m_startButton);
    // One press takes both handlers from all the buttons, so no second choice can be made while
    // the menu fades out.
    for (cButtonPrototype* button :
         std::initializer_list<cButtonPrototype*>{menu->m_startButton, menu->m_optionsButton, menu->m_awardsButton,
                                                  menu->m_creditsButton, menu->m_changeUserButton, menu->m_exitButton})
    {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getOnClick(), nullptr);
        EXPECT_EQ(button->getOnUnclick(), nullptr);
    }
}

TEST_F(MainMenu, StartIsAGameButtonThatTheTutorialGateCanHoldBack)
{
    cMainMenu* menu = open();
    // Once the gate names a view, the buttons it does not name are held back. Start is refused
    // until it is named as well.
    addEnabledView(menu->m_optionsButton);
    // clicked() takes the button's own way, where press() would call the handler directly.
    menu->m_startButton->clicked();
    EXPECT_FALSE(menu->m_starting) << "the gate names another view";
    EXPECT_TRUE(menu->m_startButton->isEnabled());
    addEnabledView(menu->m_startButton);
    menu->m_startButton->clicked();
    EXPECT_TRUE(menu->m_starting);
    // The gate's list does not belong to the fixture, so it would hold back buttons in later tests
    // if left filled.
    clearEnabledViews();
}

TEST_F(MainMenu, WithoutAProfileTheMenuWaits)
{
    delete m_profile;
    cMainMenu* menu = new cMainMenu();
    menu->hide();
    menu->enable();
    menu->alphaShow();
    // Ten frames are more than twice the fade, so only the missing profile can be holding it up.
    // The fade then takes its full four frames from the new profile on, so the waiting time does
    // not count towards it.
    frames(10);
    EXPECT_FALSE(menu->isFullyShown()) << "no fade without a player";
    m_profile = new cProfile(UTFString());
    frames(4);
    EXPECT_TRUE(menu->isFullyShown());
}

TEST_F(MainMenu, EscapeAsksBeforeTheExitAndDecliningGivesTheKeyBack)
{
    cMainMenu* menu = open();
    escape();
    EXPECT_TRUE(m_delegate.m_exitDialogShown);
    EXPECT_FALSE(menu->isEnabled());
    // The menu must give up the key while the question is open, or the next Escape would reach the
    // menu as well.
    EXPECT_FALSE(m_input.isBindedKeyPress(menu, cMainMenu::onExit));
    EXPECT_TRUE(m_fade->isVisible());

    escape(); // the question's own Escape: no
    EXPECT_FALSE(m_delegate.m_exitDialogShown);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(m_input.isBindedKeyPress(menu, cMainMenu::onExit));
    EXPECT_FALSE(m_fade->isVisible()) << "the menu is a screen: no darkening";
    // Lets the answered question fade away before it is asked for again.
    frames(8);

    m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_SPACE, 0));
    EXPECT_FALSE(m_delegate.m_exitDialogShown) << "other keys do nothing";
    escape();
    EXPECT_TRUE(m_delegate.m_exitDialogShown);
    // Answers the second question, so that the destructor's frames can clear it away.
    escape();
}

TEST_F(MainMenu, ShowsTheNameOfTheNewPlayer)
{
    cMainMenu* menu = open();
    delete m_profile;
    m_profile = new cProfile(UTFString());
    // The name is set on the finished profile instead of being passed to the constructor, which
    // keeps the profile without a file.
    m_profile->m_name = "Mira";
    menu->userNameChanged();
    EXPECT_EQ(menu->m_userName->m_text, UTFString("Mira"));
    EXPECT_EQ(m_log.count("userNameChanged(): player Mira"), 1u);
    m_profile->m_name.clear(); // a profile without a file to write
}

TEST_F(MainMenu, CreditsOpenOnceOverTheFadeAndEscapeBringsTheMenuBack)
{
    cMainMenu* menu = open();
    press(menu->m_creditsButton);
    cCredits* credits = cCredits::getSingletonPtr();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(m_delegate.m_activeView, credits);
    EXPECT_TRUE(m_fade->isVisible());
    EXPECT_FALSE(m_input.isBindedKeyPress(menu, cMainMenu::onExit)) << "Escape is the credits' now";
    // Called directly and not through the button, so it is the handler itself that must refuse a
    // second screen.
    cMainMenu::onCredits(menu->m_creditsButton);
    EXPECT_EQ(cCredits::getSingletonPtr(), credits) << "the button does nothing while the screen exists";
    frames(8);

    escape();
    EXPECT_FALSE(m_delegate.m_exitDialogShown);
    EXPECT_EQ(m_delegate.m_activeView, menu);
    EXPECT_TRUE(menu->isEnabled());
    // No frame runs between the two Escapes: the menu has its key back as soon as the credits
    // close, though they still exist while they fade out.
    escape(); // the menu's own Escape again
    EXPECT_TRUE(m_delegate.m_exitDialogShown);
    escape();
    frames(8);
    EXPECT_EQ(cCredits::getSingletonPtr(), nullptr);
}

TEST_F(MainMenu, AwardsOpenOnceOverTheFadeAndEscapeBringsTheMenuBack)
{
    cMainMenu* menu = open();
    press(menu->m_awardsButton);
    // This screen is reached through s_instance, which must be null again once its fade-out is
    // over.
    cAwardScreen* awards = cAwardScreen::s_instance;
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(m_delegate.m_activeView, awards);
    EXPECT_TRUE(m_fade->isVisible());
    cMainMenu::onAwards(menu->m_awardsButton);
    EXPECT_EQ(cAwardScreen::s_instance, awards) << "the button does nothing while the screen exists";
    frames(4);
    escape();
    EXPECT_FALSE(m_delegate.m_exitDialogShown) << "Escape closes the awards only";
    frames(4);
    EXPECT_EQ(cAwardScreen::s_instance, nullptr);
    EXPECT_EQ(m_delegate.m_activeView, menu);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(m_fade->isVisible());
}

TEST_F(MainMenu, OptionsOpenOverTheFadeAndTheirCloseBringsTheMenuBack)
{
    cMainMenu* menu = open();
    press(menu->m_optionsButton);
    cOptions* options = cOptions::getSingletonPtr();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(m_delegate.m_activeView, options);
    EXPECT_TRUE(m_fade->isVisible());
    frames(4);
    escape();
    EXPECT_FALSE(m_delegate.m_exitDialogShown) << "Escape closes the options only";
    EXPECT_EQ(m_delegate.m_activeView, menu);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(m_fade->isVisible());
    frames(8);
    EXPECT_EQ(cOptions::getSingletonPtr(), nullptr);
    // The menu stays shown under the options, so nothing has to fade in again when they close.
    EXPECT_TRUE(menu->isFullyShown());
}
}
