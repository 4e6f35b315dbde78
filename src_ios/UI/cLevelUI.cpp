/*
 * Registers the level HUD with cGameUI; on destruction the entry is cleared only if it still names
 * this HUD.
 */
#include "UI/cLevelUI.h"
#include "UI/cGameUI.h"
#include "cGame.h"

cLevelUI::cLevelUI(cGame* parent) : cView(parent)
{
    if (cGameUI* factory = cGameUI::getSingletonPtr())
        factory->setLevelUI(this);
}

cLevelUI::~cLevelUI()
{
    cGameUI* factory = cGameUI::getSingletonPtr();
    if (factory && factory->getLevelUI() == this)
        factory->setLevelUI(nullptr);
}
