#include "Util/discardRunViews.h"
#include "Awards/AwardManager.h"
#include "Awards/cAwardScreen.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Menus/cUGameMenu.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

namespace
{
void discard(cView* view)
{
    if (view && !cScavenger::isInGarbage(view))
        cScavenger::discard(view);
}
}

void discardRunViews()
{
    discard(cAwardScreen::s_instance);
    discard(cAwardManager::getSingletonPtr());
    discard(cUGameMenu::getSingletonPtr());
    discard(cTutorialManager::getSingletonPtr());
    // After the level and the menus, whose views may hold copies of its prototypes.
    discard(cGameUI::getSingletonPtr());
}
