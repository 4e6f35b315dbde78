/*
 * Runs the main menu: builds it, opens other screens over it and starts the game. The alpha fades
 * drive the flow. The end of a fade-in loads resource groups and starts a frame count, after which
 * process() binds the clicks; the end of a fade-out hides the menu and, when m_starting is set,
 * begins the countdown that process() turns into launch(). Opening another screen fades the menu
 * out but leaves it enabled, and returnToMenu() is the way back. The click handlers are static and
 * reach the menu through its singleton.
 */
#include "UI/Menus/cMainMenu.h"
#include "Config/GameStatics.h"
#include "Awards/cAwardScreen.h"
#include "Interface/iAwardManager.h"
#include "Interface/iTutorialManager.h"
#include "UI/Map/MapView.h"
#include "UI/Menus/cCredits.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cOptions.h"
#include "UI/Menus/cPVSelectProfile.h"
#include "UI/Loading/cPreloader.h"
#include "cAppDelegate.h"
#include "UI/Buttons/cUIButton.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "resources/iResourceManager.h"
#include "Level/sLevelInfo.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/utils/loadChild.h"
#include "ui/views/core/cBack.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include "ui/views/core/uiControl3d.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"

using namespace ruk;

namespace
{
// Groups the screens reached from the menu need, loaded after every fade-in.
const char* const MENU_GROUPS[] = {"map", "awards", "options", "credits", "moregames"};
const char* const OPTIONS_GROUP = "options";
// The handlers are bound this many frames after the fade-in ends.
const Int BIND_AFTER = 4;
// Levels of the first district on the district map; with the repute of a gold result on
// each, the most the district can bring.
const Int FIRST_DISTRICT_LEVELS = 6;
// The range of seconds between two traffic spawns on the first level.
const Vector2 FIRST_LEVEL_TRAFFIC(5.0f, 12.0f);
}

const char* const cMainMenu::LAYOUT = "UI/MainMenu.xml";
const char* const cMainMenu::FIXED_BACK = "Ui/FixedBack.xml";

// The widgets are made first because loadXML() fills them and later code uses them unchecked. No
// click handler is set here; that waits until a fade-in has ended.
cMainMenu::cMainMenu()
    : cAlphaBack(nullptr), m_startButton(nullptr), m_optionsButton(nullptr), m_awardsButton(nullptr),
      m_creditsButton(nullptr), m_fixedBack(nullptr), m_starting(false), m_beforeStartTime(0), m_startTimer(0),
      m_bindDelay(0), m_userName(nullptr), m_userText(nullptr), m_exitButton(nullptr), m_changeUserButton(nullptr),
      m_countdown(false)
{
    RUK_TRY
    m_startButton = new cUIButton(this);
    m_optionsButton = new cTextAnimButton(this);
    m_awardsButton = new cTextAnimButton(this);
    m_creditsButton = new cTextAnimButton(this);
    m_userName = new cTextLine(this);
    m_userText = new cTextLine(this);
    m_exitButton = new cTextAnimButton(this);
    m_changeUserButton = new cTextAnimButton(this);
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    startMusic();
    RUK_CATCH("cMainMenu::cMainMenu()")
}

cMainMenu::~cMainMenu()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onExit);
    // The fixed back has no parent that would discard it, so the menu does so itself, unless it is
    // already waiting in the garbage.
    if (m_fixedBack && !cScavenger::isInGarbage(m_fixedBack))
        cScavenger::discard(m_fixedBack);
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

void cMainMenu::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    fromString(m_beforeStartTime, xml_doc->getAttribute("before_start_time"));
    // Has to come before loadBack3d(), which makes the decorations children of the fixed back.
    loadFixedBack();
    loadChild(xml_doc, "StartButton", m_startButton);
    loadChild(xml_doc, "ExitButton", m_exitButton);
    loadChild(xml_doc, "ChangeUserButton", m_changeUserButton);
    loadChild(xml_doc, "UserText", m_userText);
    iXml* element = nullptr;
    if (xml_doc->getChild("UserName", element))
    {
        m_userName->loadXML(element);
        // Without a profile the name stays as loaded; process() fills in an empty one once a
        // profile exists.
        if (cProfile* profile = cProfile::getSingletonPtr())
            m_userName->setText(profile->m_name);
    }
    if (xml_doc->getChild("Back3d", element))
        loadBack3d(element);
    loadChild(xml_doc, "Options", m_optionsButton);
    loadChild(xml_doc, "AwardsButton", m_awardsButton);
    loadChild(xml_doc, "CreditsButton", m_creditsButton);
    RUK_CATCH("void cMainMenu::loadXML(iXml *xml_doc)")
}

// The decorations belong to the fixed back and not to the menu, so they stay in place while the
// menu fades for another screen and go when launch() hides the back. A child that cannot be read
// is skipped, and one without "SkelAnim" gets no animation.
void cMainMenu::loadBack3d(iXml* xml)
{
    const UInt count = xml->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* item = nullptr;
        if (!xml->getChild(i, item) || !item)
            continue;
        cControl3d* decoration = new cControl3d(m_fixedBack);
        decoration->loadXML(item);
        const String& animation = item->getAttribute("SkelAnim");
        if (!animation.empty())
            decoration->playAnimation(animation, true, false);
        m_back3d.push_back(decoration);
    }
}

// The back is a separate view without a parent, so it is shown and enabled here on its own.
void cMainMenu::loadFixedBack()
{
    RUK_TRY
    m_fixedBack = new cBack(nullptr);
    m_fixedBack->loadXML(cXmlManager::getSingletonPtr()->getXml(FIXED_BACK)->getXml());
    m_fixedBack->show();
    m_fixedBack->enable();
    RUK_CATCH("void cMainMenu::loadFixedBack()")
}

void cMainMenu::startMusic()
{
    RUK_TRY
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playOnly(cGameSounds::MUSIC_MENU);
    RUK_CATCH("void cMainMenu::startMusic()")
}

void cMainMenu::stopMusic()
{
    RUK_TRY
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playMenuMusic(false);
    RUK_CATCH("void cMainMenu::stopMusic()")
}

// returnToMenu() also calls this directly on a menu that is already enabled, so each step has to
// bear being repeated. The back is shown again because launch() may have hidden it.
void cMainMenu::enabled()
{
    RUK_TRY
    cAlphaBack::enabled();
    cInputManagerUI::getSingletonPtr()->bindKeyPress(this, onExit);
    m_fixedBack->show();
    m_fixedBack->enable();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    RUK_CATCH("void cMainMenu::enabled()")
}

void cMainMenu::disabled()
{
    RUK_TRY
    cAlphaBack::disabled();
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onExit);
    RUK_CATCH("void cMainMenu::disabled()")
}

Bool cMainMenu::onExit(cView* _view, const OIS::KeyEvent& evt)
{
    RUK_TRY
    if (evt.key == OIS::KC_ESCAPE)
    {
        // Disabling comes first: disabled() unbinds this handler, so a second press of Escape does
        // not ask the delegate to close again.
        _view->disable();
        if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
            delegate->onClose();
    }
    return true;
    RUK_CATCH("bool cMainMenu::onExit(cView*, const OIS::KeyEvent& evt)")
}

void cMainMenu::alphaHide()
{
    RUK_TRY
    cAlphaBack::alphaHide();
    // The clicks go when the fade-out starts, not when it ends, so a tap on the fading menu cannot
    // open a second screen.
    unbindHandlers();
    RUK_CATCH("void cMainMenu::alphaHide()")
}

void cMainMenu::leaveForScreen()
{
    alphaHide();
    // The screen in front takes Escape. The menu stays enabled: a disabled view's fade
    // would stand still.
    cInputManagerUI::getSingletonPtr()->unbindKeyPress(this, onExit);
}

// Static, so a closing screen can call it whether or not the menu still exists. The fade-in
// started here ends in onAlphaShow(), which sets the buttons up again.
void cMainMenu::returnToMenu()
{
    cMainMenu* menu = getSingletonPtr();
    if (menu)
    {
        // The enable hook gives Escape back and hides the fade screen.
        if (menu->isEnabled())
            menu->enabled();
        else
            menu->enable();
        menu->alphaShow();
    }
    // Without a menu the active view becomes null, so the delegate is not left pointing at the
    // screen that is closing.
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = menu;
}

// Both steps are undone by returnToMenu(), where enabled() hides the layer and the menu becomes
// the active view again. A screen brought forward this way therefore has to end there.
void cMainMenu::bringToFront(cView* screen)
{
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(screen);
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = screen;
}

// startGame() switches the buttons off and onAlphaShow() switches them on, so a menu that comes
// back after a start can be used again.
void cMainMenu::enableButtons(Bool enable)
{
    for (cTextAnimButton* button : std::initializer_list<cTextAnimButton*>{
             m_startButton, m_optionsButton, m_awardsButton, m_creditsButton, m_changeUserButton, m_exitButton})
        if (enable)
            button->enable();
        else
            button->disable();
}

void cMainMenu::onAlphaShow()
{
    RUK_TRY
    cAlphaBack::onAlphaShow();
    // A value of 1 starts the frame count in process(); 0 means that no binding is pending.
    m_bindDelay = 1;
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    // Groups already loaded are passed over. The check is made after each fade-in because launch()
    // can unload the options group.
    for (const char* group : MENU_GROUPS)
        if (!resources->isResourceGroupLoaded(group))
            resources->loadResourceGroup(group);
    enableButtons(true);
    RUK_CATCH("void cMainMenu::onAlphaShow()")
}

void cMainMenu::onAlphaHide()
{
    RUK_TRY
    hide();
    // Set by startGame(). A fade-out for another screen finds it false and leaves the menu hidden,
    // without a countdown.
    if (m_starting)
    {
        // The menu keeps its per-frame work, unseen, while the countdown runs.
        m_startTimer = m_beforeStartTime;
        m_countdown = true;
        show();
        setupAlpha(0);
    }
    RUK_CATCH("void cMainMenu::onAlphaHide()")
}

void cMainMenu::bindHandlers()
{
    m_startButton->setOnClick(onStartGame);
    m_optionsButton->setOnClick(onOptions);
    m_awardsButton->setOnClick(onAwards);
    m_creditsButton->setOnClick(onCredits);
    // These two buttons use the unclick slot and the others the click slot; unbindHandlers() has
    // to clear the same slots, or a button would keep answering during the fade-out.
    m_exitButton->setOnUnclick(onExitBtnClick);
    m_changeUserButton->setOnUnclick(onChangeUser);
}

void cMainMenu::unbindHandlers()
{
    RUK_TRY
    m_startButton->setOnClick(nullptr);
    m_optionsButton->setOnClick(nullptr);
    m_awardsButton->setOnClick(nullptr);
    m_creditsButton->setOnClick(nullptr);
    m_exitButton->setOnUnclick(nullptr);
    m_changeUserButton->setOnUnclick(nullptr);
    RUK_CATCH("void cMainMenu::unbindHandlers()")
}

void cMainMenu::process()
{
    RUK_TRY
    // Without a player the menu waits: no fade, no countdown.
    cProfile* profile = cProfile::getSingletonPtr();
    if (!profile)
        return;
    cAlphaBack::process();
    // Catches a menu that was built before there was a profile; once the line has a text it is
    // left alone.
    if (m_userName->m_text.empty())
        m_userName->setText(profile->m_name);
    // The test comes before the increment: four passes raise the count from 1 to 5, and the next
    // one binds the handlers and resets it to 0, which stops the counting.
    if (m_bindDelay == BIND_AFTER + 1)
    {
        bindHandlers();
        m_bindDelay = 0;
    }
    if (m_bindDelay > 0)
        ++m_bindDelay;
    if (!m_countdown)
        return;
    // A delay of 0 starts the game in the frame the fade-out ends.
    m_startTimer -= iTime::getSingletonPtr()->getLastFrameTime();
    // With a delay of 0.5 and frames of 0.2 seconds the timer goes to 0.3, to 0.1 and then below
    // 0, so the third pass launches.
    if (m_startTimer > 0)
        return;
    // Cleared before launch(), which may bring the menu back from within the call; a countdown
    // still set would launch again in the next frame.
    m_countdown = false;
    m_startTimer = 0;
    launch();
    RUK_CATCH("void cMainMenu::process()")
}

// A gold_rep of 10 gives 60; without a configuration the limit is 0.
Int cMainMenu::firstDistrictMaxRepute()
{
    cGameConfig* config = cGameConfig::getSingletonPtr();
    return config ? FIRST_DISTRICT_LEVELS * config->gold_rep : 0;
}

// Describes a fresh start: the first district has number 0, while the first level has number 1.
// Without a configuration last_level keeps the value sLevelInfo gives it.
sLevelInfo cMainMenu::firstLevelInfo()
{
    sLevelInfo info;
    info.continue_save = false;
    info.district = 0;
    info.level = 1;
    info.district_max_repute = firstDistrictMaxRepute();
    info.traffic_density = FIRST_LEVEL_TRAFFIC;
    if (cGameConfig* config = cGameConfig::getSingletonPtr())
        info.last_level = config->levels_number;
    return info;
}

void cMainMenu::launch()
{
    // Hidden first: a map that cannot be built brings the menu straight back.
    m_fixedBack->hide();
    // Reset so that a later fade-out, such as one for the options, does not start the game.
    m_starting = false;
    hide();
    // A counter of 0 skips the district map: level 1 is marked as opened and started directly. Any
    // other value goes to the map.
    if (cProfile::getInt(PROFILE_COUNTER) == 0)
    {
        cProfile::setInt(PROFILE_OPENED_LEVEL, 1);
        startLevel(firstLevelInfo());
    }
    else
    {
        // Released on the way to the map; onAlphaShow() loads the group again when the menu
        // returns.
        iResourceManager::getSingletonPtr()->unloadResourceGroupIfLoaded(OPTIONS_GROUP);
        showMap(-1);
    }
}

void cMainMenu::startLevel(const sLevelInfo& info)
{
    RUK_TRY
    logMessage("cMainMenu: level " + toString(info.level) + " of district " + toString(info.district) +
               " starts (district repute up to " + toString(info.district_max_repute) + ")");
    cPreloader::open(info);
    RUK_CATCH("void cMainMenu::startLevel( const sLevelInfo& info )")
}

void cMainMenu::showMap(Int level)
{
    RUK_TRY
    logMessage("cMainMenu: district map requested (level " + toString(level) + ")");
    cMapView::showMap(level);
    RUK_CATCH("void cMainMenu::showMap( Int level )")
}

// Brings what depends on the player up to date. The name has to be set here because process()
// fills the line just when it is empty.
void cMainMenu::userNameChanged()
{
    RUK_TRY
    iAwardManager::onProfileChanged();
    if (iTutorialManager* tutorial = iTutorialManager::instance())
        tutorial->reset();
    if (cProfile* profile = cProfile::getSingletonPtr())
    {
        m_userName->setText(profile->m_name);
        logMessage("userNameChanged(): player " + profile->m_name.asUTF8());
    }
    RUK_CATCH("void cMainMenu::userNameChanged()")
}

void cMainMenu::onStartGame(cView*)
{
    RUK_TRY
    startGame();
    RUK_CATCH("void cMainMenu::onStartGame( cView *_sender )")
}

void cMainMenu::startGame()
{
    RUK_TRY
    cMainMenu* menu = getSingletonPtr();
    if (!menu)
        return;
    // Nothing is launched here. The flag is set before the fade-out because onAlphaHide() reads it
    // when the fade ends and then starts the countdown.
    menu->m_starting = true;
    menu->enableButtons(false);
    menu->alphaHide();
    RUK_CATCH("void cMainMenu::startGame()")
}

void cMainMenu::onOptions(cView*)
{
    RUK_TRY
    if (cMainMenu* menu = getSingletonPtr())
        menu->leaveForScreen();
    // The callback is the way back: closing the options calls onCloseOptions(), which returns to
    // the menu.
    bringToFront(cOptions::open(onCloseOptions));
    RUK_CATCH("void cMainMenu::onOptions(cView*)")
}

void cMainMenu::onCloseOptions(cOptions*)
{
    RUK_TRY
    returnToMenu();
    RUK_CATCH("void cMainMenu::onCloseOptions( cOptions* options )")
}

void cMainMenu::onAwards(cView*)
{
    RUK_TRY
    cMainMenu* menu = getSingletonPtr();
    // Checked before the menu fades, so a second click does not send it away for a screen that is
    // already there.
    if (!menu || cAwardScreen::s_instance)
        return;
    menu->leaveForScreen();
    cAwardScreen* screen = new cAwardScreen(menu);
    screen->open();
    screen->setCloseCallback(onAwardsClosed);
    bringToFront(screen);
    RUK_CATCH("void cMainMenu::onAwards(cView*)")
}

void cMainMenu::onAwardsClosed(cView*) { returnToMenu(); }

void cMainMenu::onCredits(cView*)
{
    RUK_TRY
    if (cCredits::getSingletonPtr())
        return;
    if (cMainMenu* menu = getSingletonPtr())
        menu->leaveForScreen();
    // No close callback is needed, since cCredits::close() calls returnToMenu() itself.
    cCredits* credits = new cCredits();
    credits->showTransparently();
    bringToFront(credits);
    RUK_CATCH("void cMainMenu::onCredits(cView*)")
}

void cMainMenu::onChangeUser(cView*)
{
    RUK_TRY
    if (cMainMenu* menu = getSingletonPtr())
        menu->leaveForScreen();
    // An existing profile screen is reused. Its two callbacks are set at each opening, so both
    // answers lead back to this menu whatever they were before.
    cSelectProfile* screen = cSelectProfile::getSingletonPtr();
    if (!screen)
        screen = new cPVSelectProfile();
    screen->m_on_user_ok = onOkChangeUser;
    screen->m_on_user_cancel = onCancelChangeUser;
    // A reused screen may still be shown, so it is hidden before it fades in.
    screen->hide();
    screen->showTransparently();
    screen->enable();
    bringToFront(screen);
    RUK_CATCH("void cMainMenu::onChangeUser( cView* )")
}

// Accepting also refreshes the awards, the tutorial and the name through userNameChanged();
// cancelling just returns to the menu and leaves them as they are.
void cMainMenu::onOkChangeUser()
{
    RUK_TRY
    returnToMenu();
    if (cMainMenu* menu = getSingletonPtr())
        menu->userNameChanged();
    RUK_CATCH("void cMainMenu::onOkChangeUser()")
}

void cMainMenu::onCancelChangeUser()
{
    RUK_TRY
    returnToMenu();
    RUK_CATCH("void cMainMenu::onCancelChangeUser()")
}

// Follows the same order as Escape in onExit(): the menu is disabled first, which also unbinds the
// key, and then the delegate is asked to close.
void cMainMenu::onExitBtnClick(cView*)
{
    RUK_TRY
    if (cMainMenu* menu = getSingletonPtr())
        menu->disable();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->onClose();
    RUK_CATCH("void cMainMenu::onExitBtnClick(cView*)")
}
