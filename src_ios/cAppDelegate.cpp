#include "cAppDelegate.h"
#include "UI/Loading/cPreloader.h"
#include "Awards/cAwardScreen.h"
#include "Notifications/cNotificationManager.h"
#include "Tutorial/BriefTip.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Comics/cComics.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cMainMenu.h"
#include "UI/Map/MapView.h"
#include "UI/Shop/ShopView.h"
#include "UI/Loading/cPreload.h"
#include "UI/Menus/cUGameMenu.h"
#include "UI/Menus/cYesNoExit.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "Config/profileRanges.h"
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/log.h"
#include "core/platform.h"
#include "resources/iResourceManager.h"
#include "Util/discardRunViews.h"
#include "Util/shippedLink.h"
#include "sound/iSoundManager.h"
#include "ui/cComponentUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/dialogs/cNewProfile.h"
#include <utility>

using namespace ruk;

namespace
{
const char* const PLAY_LINK = "play.url";

// The tutorial's tip is on screen and is that view.
Bool isTipInFront(const cView* view)
{
    cTutorialManager* tutorial = cTutorialManager::getSingletonPtr();
    return view && tutorial && tutorial->isTipShown() && view == tutorial->getBriefTip();
}

// The tip on screen paused the level itself and alone lets it go on.
Bool isLevelHeldByTip()
{
    cTutorialManager* tutorial = cTutorialManager::getSingletonPtr();
    return tutorial && tutorial->isPausedByTip();
}
}

cAppDelegate::cAppDelegate()
    : m_exitDialogShown(false), m_version("1.0"), m_activeView(nullptr), m_fadeUnderActive(false),
      m_levelPausedForTip(false), m_firstScreen(nullptr)
{
}

cAppDelegate::~cAppDelegate() {}

void cAppDelegate::onInit()
{
    RUK_TRY
    cEngine::getSingletonPtr()->installComponent(new cComponentUI());
    // The configuration lives until the process ends.
    if (!cGameConfig::getSingletonPtr())
        new cGameConfig();
    // Before any profile is read: a profile's values are held to them as it loads.
    cProfile::setRanges(gameProfileRanges(*cGameConfig::getSingletonPtr()));
    if (!cGameSounds::getSingletonPtr())
        new cGameSounds();
    if (!cFadeScreen::getSingletonPtr())
        new cFadeScreen();
    // The notification manager is made by its first user, after the first frame.
    cFadeScreen::getSingletonPtr()->hide();
    // The screens load and unload these groups by name.
    iResourceManager::getSingletonPtr()->loadResourceGroupFromXml("common/resources.xml");
    showFirstScreen();
    RUK_CATCH("void cAppDelegate::onInit()")
}

void cAppDelegate::showFirstScreen()
{
    RUK_TRY
    cPreload* screen = new cPreload();
    m_firstScreen = screen;
    m_activeView = screen;
    logMessage("showFirstScreen(): first screen shown");
    RUK_CATCH("void cAppDelegate::showFirstScreen()")
}

Bool cAppDelegate::isScreen(const cView* view) const
{
    return view && (view == m_firstScreen || view == cMainMenu::getSingletonPtr() ||
                    dynamic_cast<const cPreloader*>(view));
}

void cAppDelegate::forgetView(const cView* view)
{
    if (m_firstScreen == view)
        m_firstScreen = nullptr;
    if (m_activeView == view)
        m_activeView = nullptr;
}

Bool cAppDelegate::onClose()
{
    RUK_TRY
    if (m_exitDialogShown)
        return false;
    logMessage("onClose(): exit requested");
    // What the active view holds stops while the question is up: the level pauses, also
    // behind a tip that let it run, and every other view is disabled.
    cGame* game = cGame::getSingletonPtr();
    cComics* comics = cComics::getSingletonPtr();
    m_levelPausedForTip = game && isTipInFront(m_activeView) && !isLevelHeldByTip();
    if (m_levelPausedForTip)
        game->setPause(true);
    if (game && m_activeView == game)
        game->setPause(true);
    else if (comics && m_activeView == comics)
        comics->setPause(true);
    else if (m_activeView)
        m_activeView->disable();
    // Only a view that was darkened before gets its darkening back on "no".
    m_fadeUnderActive = cFadeScreen::getSingletonPtr()->isVisible();

    cYesNoExit* dialog = new cYesNoExit();
    dialog->m_on_yes = onExitConfirm;
    dialog->m_on_no = onExitDecline;
    dialog->hide();
    dialog->showTransparently();
    dialog->enable();
    cFadeScreen::getSingletonPtr()->show(dialog);
    m_exitDialogShown = true;
    return false;
    RUK_CATCH("bool cAppDelegate::onClose()")
}

namespace
{
// The running level keeps its place for the next start.
void saveRunningLevel()
{
    if (cGame* game = cGame::getSingletonPtr())
        game->save();
}
}

void cAppDelegate::onExitConfirm(cView* _yesno)
{
    RUK_TRY
    logMessage("onExitConfirm(): the player leaves the game");
    _yesno->hide();
    _yesno->disable();
    cScavenger::discard(_yesno);
    cAppDelegate* self = getSingletonPtr();
    self->m_exitDialogShown = false;
    self->saveAndDeleteLevel();
    if (cApplication* application = cApplication::getSingletonPtr())
        application->quit();
    RUK_CATCH("void cAppDelegate::onExitConfirm(cView* _yesno)")
}

void onExitDecline(cView* _yesno)
{
    RUK_TRY
    logMessage("onExitDecline(): the game goes on");
    _yesno->discardTransparently();
    cAppDelegate* self = cAppDelegate::getSingletonPtr();
    self->m_exitDialogShown = false;
    cFadeScreen* fade = cFadeScreen::getSingletonPtr();
    fade->hide();
    cGame* game = cGame::getSingletonPtr();
    // The level paused for the question behind a tip goes on, even when pausing it took the
    // tip away.
    const Bool resume_behind_tip = std::exchange(self->m_levelPausedForTip, false) && game;
    cView* active = self->m_activeView;
    if (active)
    {
        // A comic resumes without undoing its closing fade.
        if (cComics* comics = cComics::getSingletonPtr(); comics && active == comics)
        {
            comics->setPause(false);
            return;
        }
        active->enable();
    }
    if (resume_behind_tip || (game && active == game))
        game->setPause(false);
    // A dialog that was darkened keeps its darkening layer; a screen, a tip or a brief
    // shown over the lit level gets none.
    else if (active && self->m_fadeUnderActive && !self->isScreen(active))
        fade->show(active);
    RUK_CATCH("void onExitDecline(cView* _yesno)")
}

void cAppDelegate::saveAndDeleteLevel()
{
    cGame* game = cGame::getSingletonPtr();
    if (!game)
        return;
    if (game->m_level_state == LEVEL_RUNNING)
        game->save();
    // A level still loading is a step of its loading screen, which must not reach it again.
    if (cPreloader* loading = dynamic_cast<cPreloader*>(m_activeView))
        loading->dropLoading(game);
    forgetView(game);
    delete game;
}

void cAppDelegate::onFocusChanged(Bool active)
{
    RUK_TRY
    iSoundManager* sounds = iSoundManager::getSingletonPtr();
    if (active)
    {
        if (sounds)
            sounds->resumeAll();
        return;
    }
    // A running level left for another window waits behind its menu; a level already
    // paused behind the menu or one of its dialogs stays as it is.
    cGame* game = cGame::getSingletonPtr();
    if (game && game->m_level_state == LEVEL_RUNNING && game->isActive() && !m_exitDialogShown &&
        (!cAwardScreen::s_instance || m_activeView != cAwardScreen::s_instance))
        cGame::onShowGameMenu_mouse(nullptr);
    if (sounds)
        sounds->pauseAll();
    RUK_CATCH("void cAppDelegate::onFocusChanged(bool active)")
}

void cAppDelegate::onBackgroundChange(Bool background)
{
    RUK_TRY
    logMessage(background ? "onBackgroundChange(): goes background" : "onBackgroundChange(): comes from background");
    if (background)
        saveRunningLevel();
    RUK_CATCH("void cAppDelegate::onBackgroundChange( bool background )")
}

void cAppDelegate::onTerminate() {}

void cAppDelegate::onRestartSound(Bool restart)
{
    if (restart && cGameSounds::getSingletonPtr())
        cGameSounds::getSingletonPtr()->restartMusic();
}

void cAppDelegate::openPlayLink()
{
    // The link is a courtesy: whatever goes wrong here, the tear-down goes on.
    try
    {
        cEngine* engine = cEngine::getSingletonPtr();
        const String link = readShippedLink(PLAY_LINK, engine ? engine->mWritableDir : String());
        if (!link.empty())
            openUrl(link);
    }
    catch (...)
    {
        traceCurrentException();
        logWarning("can't open the link of " + String(PLAY_LINK) + ": " + getCallStack());
    }
}

void cAppDelegate::onShutdown()
{
    RUK_TRY
    setIdleAllowed(true);
    openPlayLink();

    saveAndDeleteLevel();
    if (cUGameMenu* game_menu = cUGameMenu::getSingletonPtr())
        if (!cScavenger::isInGarbage(game_menu))
            delete game_menu;
    if (cMainMenu* menu = cMainMenu::getSingletonPtr())
        cScavenger::discard(menu);
    // The district map has no parent; its scroll pad and its own press handler leave the
    // input with it.
    if (cMapView* map = cMapView::getSingletonPtr())
        if (!cScavenger::isInGarbage(map))
            cScavenger::discard(map);
    if (cShopView* shop = cShopView::getSingletonPtr())
        if (!cScavenger::isInGarbage(shop))
            cScavenger::discard(shop);
    discardRunViews();
    // Screens that may still be up when the player leaves early, waiting for input.
    if (m_firstScreen && !cScavenger::isInGarbage(m_firstScreen))
        cScavenger::discard(m_firstScreen);
    if (cNewProfile* dialog = cNewProfile::getSingletonPtr())
        if (!cScavenger::isInGarbage(dialog))
            cScavenger::discard(dialog);

    // The player's profile is written by its destructor and kept, whatever its name.
    delete cProfile::getSingletonPtr();

    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
    {
        if (sounds->m_sound_manager)
            sounds->m_sound_manager->stopAll();
        cScavenger::discard(sounds);
    }
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
    {
        fade->hide();
        cScavenger::discard(fade);
    }
    delete cNotificationManager::getSingletonPtr();
    m_firstScreen = nullptr;
    m_activeView = nullptr;
    cScavenger::freeAll();

    if (cComponentUI* ui = cComponentUI::getSingletonPtr())
    {
        cEngine::getSingletonPtr()->uninstallComponent(ui);
        delete ui;
    }
    RUK_CATCH("void cAppDelegate::onShutdown()")
}

const String& cAppDelegate::getDataDirName()
{
    static const String name = "Data";
    return name;
}

tStringVectorPtr cAppDelegate::getResourceArchives()
{
    return std::make_shared<tStringVector>(tStringVector{"data.pack", "sounds.pack", ".", "../splash"});
}

const String& cAppDelegate::getApplicationId()
{
    static const String id = "Korvath/PlumvaleRidge";
    return id;
}

Int cAppDelegate::getIconId() { return 102; }

Bool cAppDelegate::isDebugMode() { return false; }

Bool cAppDelegate::onError(const String&)
{
    RUK_TRY
    setIdleAllowed(true);
    return false;
    RUK_CATCH("bool cAppDelegate::onError(const String &msg)")
}

void cAppDelegate::setActiveView(cView* view)
{
    if (cAppDelegate* delegate = getSingletonPtr())
        delegate->m_activeView = view;
}
