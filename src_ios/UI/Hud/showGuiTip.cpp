#include "UI/Hud/showGuiTip.h"
#include "Interface/iGame.h"
#include "Tips/iTooltips.h"
#include "UI/Buttons/cUIButton.h"

void showGuiTipOf(cUIButton* btn)
{
    iGame* game = iGame::instance();
    if (iToolPanel* panel = game->getToolPanel())
        panel->stop();
    game->setMouseState(iGame::MOUSE_NONE);
    if (iTooltips* tips = iTooltips::get())
        tips->showGuiInfoTip(btn->getCaption()->m_text, btn);
}
