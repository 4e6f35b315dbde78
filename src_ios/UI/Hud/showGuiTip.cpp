/*
 * Stops the unit action panel, if there is one, and resets the mouse state before looking up a tip
 * by the button's caption.
 */
#include "UI/Hud/showGuiTip.h"
#include "Interface/iGame.h"
#include "Tips/iTooltips.h"
#include "UI/Buttons/cUIButton.h"

void makeWayForHudTip()
{
    iGame* game = iGame::instance();
    if (iToolPanel* panel = game->getToolPanel())
        panel->stop();
    game->setMouseState(iGame::MOUSE_NONE);
}

void showGuiTipOf(cUIButton* btn)
{
    makeWayForHudTip();
    if (iTooltips* tips = iTooltips::get())
        tips->showGuiInfoTip(btn->getCaption()->m_text, btn);
}
