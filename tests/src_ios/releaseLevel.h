#pragma once
#include "Config/cGameConfig.h"
#include "Level/cGame.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Menus/cUGameMenu.h"
#include "Units/cUnitsConfig.h"
#include "support/cTestApplication.h"
#include "ui/utils/uiScavenger.h"
#include <memory>

// Lets a level a window test made go as the game lets it go (at the end of a frame), and with
// it what the level made for the rest of the run and the configurations the test loaded.
inline void releaseLevel(std::unique_ptr<cGame>& game, cTestApplication& app, cUnitsConfig* units,
                         cGameConfig* config)
{
    game.release()->destroyMe();
    app.frames(2);
    delete cUGameMenu::getSingletonPtr();
    if (cGameUI* effects = cGameUI::getSingletonPtr())
        ruk::cScavenger::discard(effects);
    app.frames(2);
    delete units;
    delete config;
}
