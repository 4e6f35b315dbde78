// How a level is left through the in-game menu or the results window.
#include "UI/cMainMenu.h"
#include "UI/cPreloader.h"
#include "UI/cUGameMenu.h"
#include "cAppDelegate.h"
#include "cGame.h"
#include "cGameSounds.h"
#include "core/callStack.h"
#include "core/log.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

// Takes the open game menu down first, then ends and destroys the level, then opens what follows.
// Any other value than map or restart opens nothing here.
void cGame::finishLevel(eAfterDestroy after)
{
    RUK_TRY
    logMessage("cGame: level " + std::to_string(m_level) + " ends (" + std::to_string(Int(after)) + ")");
    if (cUGameMenu* menu = cUGameMenu::getSingletonPtr())
    {
        menu->close();
        // A menu already waiting in the scavenger is not handed over a second time.
        if (!cScavenger::isInGarbage(menu))
            cScavenger::discard(menu);
    }
    // Stored before the calls below, so that code they run already finds the new value.
    m_after_destroy = after;
    cGameBase::finishLevel();
    destroyMe();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
    if (after == AFTER_DESTROY_MAP)
    {
        if (cMainMenu* menu = cMainMenu::getSingletonPtr())
            menu->showMap(m_level);
    }
    else if (after == AFTER_DESTROY_RESTART)
    {
        // A copy is changed, so the restart begins afresh while m_lvl_info keeps its own flag.
        sLevelInfo info = m_lvl_info;
        info.continue_save = false;
        cPreloader::open(info);
        if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
            sounds->playMapMusic(true);
    }
    RUK_CATCH("void cGame::finishLevel( eAfterDestroy )")
}
