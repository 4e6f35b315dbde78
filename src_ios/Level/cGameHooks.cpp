// What the running level adds to the level rules' recompute hooks, the purchase of
// workers, the in-game menu's two roads and the level's music and ambient loop.
#include "Awards/AwardEvents.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tips/tipPlacement.h"
#include "UI/Buttons/cUIButton.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cHudActionProgress.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cToolPanel.h"
#include "UI/Menus/cUGameMenu.h"
#include "Units/cUnit.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "core/callStack.h"
#include "core/log.h"
#include <OIS/OISKeyboard.h>

using namespace ruk;

namespace
{
// The level pauses and the in-game menu comes to the front.
void showGameMenu(cGame& game)
{
    // The menu never opens over a carried house: it is given up first, as its ✗ does.
    if (game.isDragging())
        game.stopDragHouse(true);
    cUGameMenu* menu = cUGameMenu::getSingletonPtr();
    if (!menu)
        menu = new cUGameMenu();
    if (cLevelUI* hud = game.getLevelUI())
        if (hud->m_goals_panel)
            hud->m_goals_panel->hideBrief();
    iTutorialManager::instance()->showActiveTip(false);
    // A level that a tip holds stays the tip's to resume.
    if (game.isActive())
        game.setPause(true);
    menu->open();
    logMessage("cGame: level " + std::to_string(game.m_level) + " is paused by the in-game menu");
}
}

// The base class finishes its part first, so the save made here already holds its results. A level
// that has left LEVEL_RUNNING during that call is not written.
void cGame::onActionFinished()
{
    RUK_TRY
    cGameBase::onActionFinished();
    if (m_level_state == LEVEL_RUNNING)
        save();
    RUK_CATCH("void cGame::onActionFinished()")
}

// Runs from cGameResources::changed() for a bag that reports to this game, so every assignment, +=
// or -= on it comes through here. The goal and the award get the money now held, not the
// difference, so repeated calls with the same sum pass the same value.
void cGame::onResourcesChanged(cGameResources* res)
{
    RUK_TRY
    cGameBase::onResourcesChanged(res);
    const Int money = getMoney();
    m_goals.updateOneParamGoal(money, GOAL_MONEY);
    awardMoneyChanged(money);
    refreshToolPanel();
    RUK_CATCH("void cGame::onResourcesChanged( cGameResources* res )")
}

void cGame::refreshToolPanel()
{
    RUK_TRY
    cToolPanel* panel = dynamic_cast<cToolPanel*>(m_tool_panel);
    // The view is asked for only while the panel exists and is shown; a hidden panel keeps its
    // buttons where they are.
    const cUnitView* shown = panel && panel->isShown() ? panel->getUnitView() : nullptr;
    if (shown && shown->getUnit())
        panel->updateButtonsPos();
    // The tips hear of the change even when no panel is open.
    if (iTooltips* tips = iTooltips::get())
        tips->onResourcesChanged(&m_resources);
    RUK_CATCH("void cGame::refreshToolPanel()")
}

void cGame::updatePplValue()
{
    RUK_TRY
    cGameBase::updatePplValue();
    // The goal and the award read m_ppl_value after the base call, so they see the value it left
    // there.
    m_goals.updateOneParamGoal(m_ppl_value, GOAL_PEOPLE);
    awardPeopleCounted(m_ppl_value);
    RUK_CATCH("void cGame::updatePplValue()")
}

void cGame::updateUI()
{
    RUK_TRY
    cGameBase::updateUI();
    for (const cUnitPtr& unit : m_units)
    {
        // Only commercial units whose type has a nonzero rent carry an icon to refresh, but every
        // unit is marked changed below.
        if (unit->unitType()->m_rent && unit->isCategoryOf(CATEGORY_COMMERCIAL))
            unit->updateRentIcon();
        unit->setChanged(true);
    }
    refreshToolPanel();
    RUK_CATCH("void cGame::updateUI()")
}

// Takes the cost, adds the goods, and for men counts the workers who really came in. The two steps
// are separate operations on m_resources, so when that bag reports to the game its hooks run
// twice: once after the payment and once after the delivery.
void cGame::buyRes(const String& res_type, Int amount, Int cost)
{
    RUK_TRY
    if (amount < 0 || cost < 0 || getMoney() < cost)
    {
        logWarning("cGame: " + std::to_string(amount) + " " + res_type + " for " + std::to_string(cost) +
                   " can't be bought with " + std::to_string(getMoney()) + " money");
        return;
    }
    // Reached only once the purchase is accepted, so a refused one leaves the level's state as it
    // was. A cost equal to the money held is accepted.
    runLevel();
    cGameResources price;
    price.addItem(RES_MONEY, cost);
    m_resources -= price;
    // Read after the payment and before the delivery, so that the difference below is the delivery
    // alone.
    const Int before = m_resources.getItemValue(res_type);
    cGameResources bought;
    bought.addItem(res_type, amount);
    m_resources += bought;
    if (res_type == RES_MEN)
    {
        // The bag's cap may have kept some of the men out.
        const Int gained = m_resources.getItemValue(res_type) - before;
        // With 8 men, a cap of 10 and 5 bought, the bag ends at 10, so gained is 2 and m_workers
        // grows by 2, not 5.
        m_workers += gained;
        m_goals.updateOneParamGoal(m_workers, GOAL_WORKERS);
        awardMenBought(gained);
    }
    getLevelUI()->update();
    RUK_CATCH("void cGame::buyRes(const String& res_type, Int amount, Int cost)")
}

// Marks only houses that are working at this moment; a house that starts working later is not
// covered by this call.
void cGame::forceGiveRent()
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        if (unit->isCategoryOf(CATEGORY_HOUSE) && unit->isWorking())
            unit->setRentForced(true);
    RUK_CATCH("void cGame::forceGiveRent()")
}

// The cast is unchecked, so m_level_ui must hold a cLevelUI or null. Null stays null, which is
// what the callers test for.
cLevelUI* cGame::getLevelUI() const { return static_cast<cLevelUI*>(m_level_ui); }

void cGame::openHousePanel(Bool open)
{
    RUK_TRY
    cLevelUI* hud = getLevelUI();
    if (!hud || !hud->m_house_panel)
        return;
    if (open)
        hud->m_house_panel->open(true, false);
    else
        hud->m_house_panel->close();
    RUK_CATCH("void cGame::openHousePanel( Bool open )")
}

// Writes at most room boxes and returns how many were written. The count never exceeds room, so
// the unsigned room - count at the end can't wrap: with room 4 and three boxes found, cancelBoxes
// gets boxes + 3 and space for one.
size_t cGame::fieldControlBoxes(cRect* boxes, size_t room) const
{
    size_t count = 0;
    // Once the array is full, further boxes are dropped without notice, so the order of the calls
    // below decides which ones are kept.
    auto add = [&](const cRect& box) {
        if (count < room)
            boxes[count++] = box;
    };
    for (const cControl* button : {m_start_build_btn, m_cancel_build_btn})
        if (button && button->isVisible())
            add(boxOf(button));
    cRect box;
    const iToolPanel* panel = dynamic_cast<const iToolPanel*>(m_tool_panel);
    if (panel && panel->isShown() && panel->getButtonsBox(box))
        add(box);
    const iTooltips* tips = iTooltips::get();
    if (tips && tips->getShownTipBox(box))
        add(box);
    const iTutorialManager* tutorial = iTutorialManager::instance();
    if (tutorial && tutorial->getShownTipBox(box))
        add(box);
    return count + cHudActionProgress::cancelBoxes(boxes + count, room - count);
}

// Answers whether something was really let go, which decides if Escape is used up or opens the
// menu. A carried house goes before the selected unit, and only one of them is given up per call.
Bool cGame::letGoOfHeld()
{
    if (isDragging())
    {
        stopDragHouse(true);
        // Asked again after the attempt, because a stop that leaves the house in hand must count
        // as nothing released. The panel's view is checked the same way below.
        return !isDragging();
    }
    iToolPanel* panel = getToolPanel();
    if (!panel || !panel->getUnitView())
        return false;
    panel->stop();
    return !panel->getUnitView();
}

bool cGame::onShowGameMenu_key(cView*, const OIS::KeyEvent& evt)
{
    RUK_TRY
    if (evt.key != OIS::KC_ESCAPE)
        return false;
    cGame* game = getSingletonPtr();
    if (!game)
        return false;
    // Escape first gives up a carried house or lets go of the selected unit; the next one
    // opens the menu. What the tutorial keeps in hand leaves the menu to this press.
    if (!game->letGoOfHeld())
        showGameMenu(*game);
    return false;
    RUK_CATCH("bool cGame::onShowGameMenu_key( cView* btn, const OIS::KeyEvent& evt)")
}

void cGame::onShowGameMenu_mouse(cView*)
{
    RUK_TRY
    if (cGame* game = getSingletonPtr())
        showGameMenu(*game);
    RUK_CATCH("void cGame::onShowGameMenu_mouse( cView* btn)")
}

void cGame::startMusic()
{
    RUK_TRY
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
    {
        sounds->setLevelDistrict(m_district);
        sounds->playOnly(cGameSounds::MUSIC_LEVEL);
    }
    RUK_CATCH("void cGame::startMusic()")
}

void cGame::stopMusic()
{
    RUK_TRY
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playLevelMusic(false);
    RUK_CATCH("void cGame::stopMusic()")
}

// Must be called while m_eco_value still holds the old ecology, since the loop changes only when
// the value meets or crosses the threshold. With a threshold of 50, going from 40 to 50 picks the
// good loop and from 50 to 49 the bad one, while 60 to 70 or 40 to 30 leaves column at -1 and
// changes nothing.
void cGame::updateAmbientSounds(Int new_eco)
{
    RUK_TRY
    const Int old_eco = m_eco_value;
    const Int threshold = cGameConfig::getSingletonPtr()->critical_eco_value;
    Int column = -1;
    if (old_eco <= threshold && new_eco >= threshold)
        column = 0;
    if (old_eco >= threshold && new_eco < threshold)
        column = 1;
    if (column < 0)
        return;
    // The district indexes the sound tables below, so one outside them has to stop here; the flag
    // keeps the warning from repeating at every crossing.
    if (m_district < 0 || m_district >= DISTRICTS_COUNT)
    {
        if (!m_ambient_warned)
            logWarning("cGame: district " + std::to_string(m_district) + " has no ambient sound");
        m_ambient_warned = true;
        return;
    }
    const String& id = column == 0 ? SND_GOOD_ECO[m_district] : SND_BAD_ECO[m_district];
    // An ecology that stays at the threshold keeps the loop that plays.
    if (m_ambient_sound && id == m_ambient_id)
        return;
    // The old loop is released before the next one is requested. If no sound comes back,
    // m_ambient_sound stays empty, and the test above then lets a later call try again even with
    // the same id.
    m_ambient_sound.reset();
    m_ambient_id = id;
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        m_ambient_sound = sounds->playMusic(id);
    RUK_CATCH("void cGame::updateAmbientSounds()")
}
