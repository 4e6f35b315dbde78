/*
 * Runs the menu shown over a paused level, with ways back to the level, to a restart, to the map,
 * and to the options and awards screens. Restart and map first ask through one shared yes/no
 * dialog, and a refusal reopens the menu. The menu closes itself before another view comes up, and
 * that view is then put over the fade screen and made the active one. Handlers are static and look
 * the menu up by its singleton. A confirmed restart runs through a short countdown in
 * absoluteProcess().
 */
#include "UI/Menus/cUGameMenu.h"
#include "Awards/cAwardScreen.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "Interface/iTutorialManager.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cOptions.h"
#include "UI/escapeKey.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/iTime.h"

using namespace ruk;

const char* const cUGameMenu::LAYOUT = "GameMenu.xml";
const cInputManagerUI::fKey cUGameMenu::onEscapeKey = closeOnEscape<cUGameMenu, &cUGameMenu::resume>;
// Counted down by iTime's last frame time. With frames of 0.04 it goes 0.1, 0.06, 0.02 and then
// below zero, so the level is finished on the third frame.
const Float cUGameMenu::RESTART_DELAY = 0.1f;

cUGameMenu::cUGameMenu()
    : cBack(nullptr), m_continue_btn(nullptr), m_restart_btn(nullptr), m_options_btn(nullptr), m_awards_btn(nullptr),
      m_map_btn(nullptr), m_lvl_text(nullptr), m_restart_countdown(0), m_confirm(nullptr)
{
    RUK_TRY
    m_continue_btn = new cTextAnimButton(this);
    m_restart_btn = new cTextAnimButton(this);
    m_options_btn = new cTextAnimButton(this);
    m_awards_btn = new cTextAnimButton(this);
    m_map_btn = new cTextAnimButton(this);
    m_lvl_text = new cTextLine(this);
    // The question is a view of its own and not a child of the menu, so it can stay on screen
    // while the menu is hidden. One dialog serves both questions; ask() gives it new text and
    // handlers.
    m_confirm = new cYesNoDlg();
    m_confirm->hide();
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    // With no level running the number shown is 0.
    const Int level = cGame::getSingletonPtr() ? cGame::getSingletonPtr()->m_level : 0;
    // Adds the number to the caption from the layout, so this must follow loadXML(). A caption of
    // "Level" on level 5 becomes "Level 5".
    m_lvl_text->setText(m_lvl_text->m_text + UTFString(" " + std::to_string(level)));
    m_continue_btn->setOnRelease(onContinue);
    m_restart_btn->setOnRelease(onRestart);
    m_options_btn->setOnRelease(onOptions);
    m_awards_btn->setOnRelease(onAwards);
    m_map_btn->setOnRelease(onMap);
    hide();
    RUK_CATCH("cUGameMenu::cUGameMenu()")
}

cUGameMenu::~cUGameMenu()
{
    unbindEscape(this, onEscapeKey);
    m_confirm->hide();
    // Since the question is not the menu's child, the menu has to hand it over for deletion
    // itself.
    cScavenger::discard(m_confirm);
    disable();
    hide();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

void cUGameMenu::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cBack::loadXML(xml_doc);
    loadChild(xml_doc, "ContinueButton", m_continue_btn);
    loadChild(xml_doc, "RestartButton", m_restart_btn);
    loadChild(xml_doc, "OptionsButton", m_options_btn);
    loadChild(xml_doc, "AwardsButton", m_awards_btn);
    loadChild(xml_doc, "MapButton", m_map_btn);
    loadChild(xml_doc, "LvlText", m_lvl_text);
    // These are the texts of the questions that onRestart() and onMap() pass to ask().
    xml_doc->getChildValue("MapTxt", m_map_text);
    xml_doc->getChildValue("MapTxtUnsaved", m_map_unsaved_text);
    xml_doc->getChildValue("Replay", m_replay_text);
    RUK_CATCH("void cUGameMenu::loadXML( iXml* xml_doc )")
}

// The fade screen and Escape follow the enabled state, so open() and close() need not handle
// either.
void cUGameMenu::enabled()
{
    RUK_TRY
    cBack::enabled();
    bindEscape(this, onEscapeKey);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(this);
    RUK_CATCH("void cUGameMenu::enabled()")
}

void cUGameMenu::disabled()
{
    RUK_TRY
    cBack::disabled();
    unbindEscape(this, onEscapeKey);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    RUK_CATCH("void cUGameMenu::disabled()")
}

// Also the way back from the options, the awards and a refused question, so it restores
// visibility, input and the active view together.
void cUGameMenu::open()
{
    RUK_TRY
    show();
    enable();
    cAppDelegate::setActiveView(this);
    logMessage("cUGameMenu: \"" + m_lvl_text->m_text.asUTF8() + "\" shown");
    RUK_CATCH("void cUGameMenu::open()")
}

void cUGameMenu::close()
{
    hide();
    disable();
}

// Serves the views opened from the menu; the menu itself gets its fade screen through enabled().
void cUGameMenu::bringToFront(cView* view)
{
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(view);
    cAppDelegate::setActiveView(view);
}

// Escape takes the same path as the Continue button.
void cUGameMenu::resume() { onContinue(this); }

// Where control goes depends on the tutorial. With a tip current, the tip is shown again and the
// level runs on unless that tip had paused it. With no tip, the level is resumed and becomes the
// active view.
void cUGameMenu::onContinue(cView*)
{
    RUK_TRY
    if (cUGameMenu* menu = getSingletonPtr())
        menu->close();
    cGame* game = cGame::getSingletonPtr();
    iTutorialManager* tutorial = iTutorialManager::instance();
    // A tip id of 0 counts as a current tip; a negative id means there is none.
    if (tutorial->currentTipId() >= 0)
    {
        // The tip comes back in front; a tip that paused the level keeps it paused.
        tutorial->showActiveTip(true);
        if (game && !tutorial->getTipPausedGame())
            game->setPause(false);
        // Leaves before the level is made the active view, since the tip is now in front.
        return;
    }
    if (game)
    {
        game->setPause(false);
        cAppDelegate::setActiveView(game);
    }
    RUK_CATCH("void cUGameMenu::onContinue( cView* _sender )")
}

// The menu closes first because disabled() hides the fade screen; bringToFront() then shows it
// again under the question. In the other order the question would lose its darkening.
void cUGameMenu::ask(const UTFString& question, void (*on_yes)(cView*))
{
    close();
    m_confirm->m_on_yes = on_yes;
    m_confirm->m_on_no = onDecline;
    m_confirm->setText(question);
    m_confirm->open(false);
    bringToFront(m_confirm);
}

void cUGameMenu::dropQuestion()
{
    m_confirm->hide();
    // The screen that follows the level comes without the question's darkening.
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
}

void cUGameMenu::onRestart(cView*)
{
    RUK_TRY
    if (cUGameMenu* menu = getSingletonPtr())
        menu->ask(menu->m_replay_text, onReplayConfirm);
    RUK_CATCH("void cUGameMenu::onRestart( cView *_sender )")
}

// The unsaved wording is chosen when a level exists and keeps no saves. With no level at all the
// ordinary text is used.
void cUGameMenu::onMap(cView*)
{
    RUK_TRY
    // A level that has not begun to run keeps no save to continue on the map.
    const cGame* game = cGame::getSingletonPtr();
    if (cUGameMenu* menu = getSingletonPtr())
        menu->ask(game && !game->keepsSaves() ? menu->m_map_unsaved_text : menu->m_map_text, onMapConfirm);
    RUK_CATCH("void cUGameMenu::onMap( cView* _sender )")
}

void cUGameMenu::onReplayConfirm(cView*)
{
    RUK_TRY
    cUGameMenu* menu = getSingletonPtr();
    if (!menu)
        return;
    menu->dropQuestion();
    // The level is paused and the menu hidden: the countdown runs in the absolute step.
    menu->m_restart_countdown = RESTART_DELAY;
    menu->absoluteEnable();
    cAppDelegate::setActiveView(menu);
    RUK_CATCH("void cUGameMenu::onReplayConfirm( cView* _sender )")
}

void cUGameMenu::onMapConfirm(cView*)
{
    RUK_TRY
    cUGameMenu* menu = getSingletonPtr();
    if (!menu)
        return;
    menu->dropQuestion();
    // The map offers to continue the level from where the player left it.
    if (cGame* game = cGame::getSingletonPtr())
    {
        // Saved before finishLevel(), while the level is still as the player left it.
        game->save();
        game->finishLevel(AFTER_DESTROY_MAP);
    }
    RUK_CATCH("void cUGameMenu::onMapConfirm( cView* _sender )")
}

// The fade screen is not hidden here as dropQuestion() does, because open() enables the menu and
// enabled() puts the screen under it again.
void cUGameMenu::onDecline(cView*)
{
    RUK_TRY
    if (cUGameMenu* menu = getSingletonPtr())
    {
        menu->m_confirm->hide();
        menu->open();
    }
    RUK_CATCH("void cUGameMenu::onDecline( cView* _sender )")
}

// Does nothing beyond the base step until onReplayConfirm() sets the countdown.
void cUGameMenu::absoluteProcess()
{
    RUK_TRY
    cBack::absoluteProcess();
    if (m_restart_countdown <= 0)
        return;
    iTime* time = iTime::getSingletonPtr();
    // Without a timer the countdown does not move, and the restart waits.
    m_restart_countdown -= time ? time->getLastFrameTime() : 0.0f;
    if (m_restart_countdown > 0)
        return;
    // Cleared and switched off before the level is told to finish, so the restart is requested
    // once.
    m_restart_countdown = 0;
    absoluteDisable();
    // The level discards the menu: nothing of it is touched after this.
    if (cGame* game = cGame::getSingletonPtr())
        game->finishLevel(AFTER_DESTROY_RESTART);
    RUK_CATCH("void cUGameMenu::absoluteProcess()")
}

// The menu is closed before the options come forward, so that its disabled() does not hide the
// fade screen they use.
void cUGameMenu::onOptions(cView*)
{
    RUK_TRY
    if (cUGameMenu* menu = getSingletonPtr())
        menu->close();
    bringToFront(cOptions::open(onCloseOptions));
    RUK_CATCH("void cUGameMenu::onOptions( cView *_sender )")
}

// The options dialog fades out and deletes itself, so reopening the menu is all that is left to
// do.
void cUGameMenu::onCloseOptions(cOptions*)
{
    RUK_TRY
    if (cUGameMenu* menu = getSingletonPtr())
        menu->open();
    RUK_CATCH("void cUGameMenu::onCloseOptions( cOptions* options )")
}

void cUGameMenu::onAwards(cView*)
{
    RUK_TRY
    cUGameMenu* menu = getSingletonPtr();
    // A second press is ignored while an award screen still exists.
    if (!menu || cAwardScreen::s_instance)
        return;
    // Closed first for the same reason as in ask(): the fade screen is hidden here and shown again
    // for the award screen at the end.
    menu->close();
    cAwardScreen* screen = new cAwardScreen(menu);
    screen->open();
    screen->setCloseCallback(onAwardsOk);
    bringToFront(screen);
    RUK_CATCH("void cUGameMenu::onAwards( cView *_sender )")
}

// Looks the menu up again instead of using the view passed in, so nothing happens if the menu has
// gone in the meantime.
void cUGameMenu::onAwardsOk(cView*)
{
    RUK_TRY
    if (cUGameMenu* menu = getSingletonPtr())
        menu->open();
    RUK_CATCH("void cUGameMenu::onAwardsOk( cView* v )")
}
