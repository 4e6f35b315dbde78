// What the selected unit offers, what each offer costs, the commands and the price tips.
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Level/cGameResources.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// The level numbers from which units may be pulled down and sold.
const Int DESTROY_FROM_LEVEL = 2;
// Also the level on which updateActions shows the sell tip, so changing it moves the tip as well.
const Int SELL_FROM_LEVEL = 3;
// The panel has three buttons of each feature kind.
const Int FEATURE_BUTTONS = 3;

// Throws an Ogre exception that names the failed check. Being noreturn, it lets callers go on
// using the checked value without an else branch.
[[noreturn]] void failCheck(const char* what, const char* where)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, String("Check failed: ") + what, where);
}

Bool isPlatform(const cUnit& unit)
{
    return unit.isTypeOf(UNIT_TYPE_PLATFORM_STONE) || unit.isTypeOf(UNIT_TYPE_PLATFORM_SAND);
}

// The buildings, and disasters, which may be repaired, improved and pulled down.
Bool isBuilding(const cUnit& unit)
{
    return unit.isCategoryOf(CATEGORY_HOUSE) || unit.isCategoryOf(CATEGORY_INDUSTRIAL) ||
           unit.isCategoryOf(CATEGORY_ECO_UNIT) || unit.isCategoryOf(CATEGORY_COMMERCIAL) ||
           unit.isCategoryOf(CATEGORY_DISASTER);
}

// Money comes first, men second: bag(50, 2) asks for 50 money and 2 men.
const auto bag = cGameResources::price;

// A command completes its tip: stopped when it is shown, marked done in any case.
void completeTip(Int tip)
{
    iTutorialManager* tutorial = iTutorialManager::instance();
    // The commands call this before stop(), which refuses to close the panel while one of the
    // panel's own tips is current.
    if (tutorial->currentTipId() == tip)
        tutorial->stopCurrentTip();
    tutorial->setDone(tip);
}
} // namespace

// Finds the panel behind a button callback. A null sender, or one whose parent is not a tool
// panel, is an error here, unlike in hoveredUnit, which quietly answers empty.
cToolPanel* cToolPanel::panelOf(cView* sender)
{
    cToolPanel* panel = sender ? dynamic_cast<cToolPanel*>(sender->m_parent) : nullptr;
    if (!panel)
        failCheck("panel", "cToolPanel::panelOf");
    return panel;
}

cUnitPtr cToolPanel::selectedUnit(const char* what) const
{
    // Covers both ways of having no unit: no view selected, and a view that no longer holds one.
    cUnitPtr unit = m_unit_view ? m_unit_view->getUnit() : cUnitPtr();
    if (!unit)
        failCheck(what, "cToolPanel::selectedUnit");
    return unit;
}

Int cToolPanel::buyPrice(const cUnitPtr& unit)
{
    const Int price = unit->sellSlowPrice(false, true);
    // Sell state 0 means the full price; in any other state the price is multiplied by discount_k
    // and the fraction cut off. With a factor of 0.75, a price of 333 gives 249.75 and so 249.
    if (unit->getSellState() == 0)
        return price;
    return static_cast<Int>(cGameConfig::getSingletonPtr()->discount_k * price);
}

Bool cToolPanel::affords(const cGameResources& cost) const { return m_game->m_resources.contains(cost); }

cUIButton* cToolPanel::offer(ACTION_TYPES action)
{
    cUIButton* btn = m_buttons[action];
    // Showing a shown button again would drop the hover of a resting pointer.
    if (!btn->m_visible)
        btn->show();
    // A bit and not a counter, so offering the same action twice in one pass still counts as one
    // button when the row is centred.
    m_offered.set(action);
    return btn;
}

// Rebuilds m_offered from the unit's present state; updateButtonsPos then hides the buttons left
// out and centres the row by the returned count. For example, an undamaged tradable house on level
// 3 with one eco feature available and no power features offers ECO_UP, DESTROY_UNIT and
// SELL_SLOW, so 3. Once damaged it offers REPAIR_UNIT and, unless isHdwd() holds, DESTROY_UNIT, so
// 2.
Int cToolPanel::updateActions()
{
    RUK_TRY
    const cUnitPtr unit = selectedUnit("unit");
    // Cleared before the early returns, so that a locked unit leaves no offers and
    // updateButtonsPos hides what the last pass showed.
    m_offered.reset();
    if (unit->isLocked())
        return 0;
    if (!unit->currentUpgrade())
        failCheck("uu", "cToolPanel::updateActions");
    // A unit without a player can only be bought; none of the offers further down apply to it.
    if (!unit->getPlayer())
    {
        // A unit that is not for sale cannot be bought.
        if (unit->getSellState() == cUnit::NOT_FOR_SELL)
            return 0;
        updateBuyBtn(unit, offer(BUY_ENEMY_UNIT));
        return 1;
    }
    const cUnitTypePtr type = unit->unitType();
    const Int level = m_game->m_level;
    const Bool platform = isPlatform(*unit);
    // Waste can be removed on any level, unlike the buildings below. A unit that is both waste and
    // a building may reach DESTROY_UNIT twice, which m_offered counts once.
    if (unit->isWaste() && !platform)
        updateDestroyBtn(unit, offer(DESTROY_UNIT));
    // No level check here: the opening tip of level 1 points at this very button.
    if (platform)
        updateDestroyBtn(unit, offer(DESTROY_PLATFORM));
    if (isBuilding(*unit))
    {
        // Damage replaces the feature offers with repair, so a damaged building cannot be improved
        // until it is repaired.
        if (unit->isDamaged())
            updateRepairBtn(unit, offer(REPAIR_UNIT));
        else
        {
            if (!type->m_power_features.empty())
                updatePowerBtn(unit, type);
            if (!type->m_eco_features.empty())
                updateEcoBtn(unit, type);
        }
        // A damaged building for which isHdwd() holds gets the repair offer but not this one.
        if (level >= DESTROY_FROM_LEVEL && !(unit->isDamaged() && unit->isHdwd()))
            updateDestroyBtn(unit, offer(DESTROY_UNIT));
    }
    // Not limited to buildings: the type's m_trade flag decides, and damage blocks the sale.
    if (level >= SELL_FROM_LEVEL && type->m_trade && !unit->isDamaged())
    {
        // Selling costs nothing: the button keeps the look its layout gives it.
        cUIButton* sell_btn = offer(SELL_SLOW);
        // The tip shows the button and ends with its OK: the level that teaches it needs
        // every house it has.
        if (level == SELL_FROM_LEVEL && !m_game->isDragging())
            showTip(TIP_SELL, sell_btn, TIP_TYPE_OK);
    }
    return static_cast<Int>(m_offered.count());
    RUK_CATCH("Int cToolPanel::updateActions()")
}

void cToolPanel::updateBuyBtn(cUnitPtr unit, cUIButton* btn)
{
    RUK_TRY
    if (unit->getPlayer())
        failCheck("!unit->getPlayer()", "cToolPanel::updateBuyBtn");
    // Too little money leaves the button shown but inactive, so the offer and its place in the row
    // remain.
    btn->active(affords(bag(buyPrice(unit), 0)));
    RUK_CATCH("void cToolPanel::updateBuyBtn( cUnitPtr unit, cUIButton* btn )")
}

void cToolPanel::updateDestroyBtn(cUnitPtr unit, cUIButton* btn)
{
    RUK_TRY
    btn->active(affords(bag(unit->destroyInMoney(), unit->destroyMenValue())));
    RUK_CATCH("void cToolPanel::updateDestroyBtn( cUnitPtr unit, cUIButton* btn )")
}

void cToolPanel::updateRepairBtn(cUnitPtr unit, cUIButton* btn)
{
    RUK_TRY
    btn->active(affords(bag(unit->repairMoneyValue(), unit->repairMenValue())));
    RUK_CATCH("void cToolPanel::updateRepairBtn( cUnitPtr unit, cUIButton* btn )")
}

Int cToolPanel::updatePowerBtn(cUnitPtr unit, cUnitTypePtr ut)
{
    RUK_TRY
    return updateFeatureBtn(unit, *ut, true);
    RUK_CATCH("Int cToolPanel::updatePowerBtn( cUnitPtr unit, cUnitTypePtr ut )")
}

Int cToolPanel::updateEcoBtn(cUnitPtr unit, cUnitTypePtr ut)
{
    RUK_TRY
    return updateFeatureBtn(unit, *ut, false);
    RUK_CATCH("Int cToolPanel::updateEcoBtn( cUnitPtr unit, cUnitTypePtr ut )")
}

// Offers the one feature that follows the unit's present level of that kind. The button is found
// by adding the feature index to the first button of the kind, so the three ECO_UP and the three
// POWER_UP values must stay consecutive in ACTION_TYPES.
Int cToolPanel::updateFeatureBtn(const cUnitPtr& unit, const cUnitType& type, Bool is_power)
{
    const std::vector<sFeature>& features = is_power ? type.m_power_features : type.m_eco_features;
    const Int count = static_cast<Int>(features.size());
    // The level is -1 while the unit has no feature of the kind.
    const Int feature = (is_power ? unit->m_power_up_level : unit->m_eco_up_level) + 1;
    // A level of -1 gives feature 0 and the first button; level 1 gives feature 2 and the third;
    // level 2 gives 3, past the last button, so nothing is offered even if the type lists more
    // features.
    if (feature >= count || feature >= FEATURE_BUTTONS)
        return 0;
    cUIButton* btn = m_buttons[(is_power ? POWER_UP_1 : ECO_UP_1) + feature];
    if (!features[feature].isAvailable())
    {
        btn->hide();
        return 0;
    }
    // loadXML leaves these buttons without hover and click callbacks, so they are attached here
    // before the button is shown.
    btn->setOnHover(is_power ? onPowerUpHover : onEcoUpHover);
    btn->setOnUnhover(onBtnUnHover);
    btn->setOnUnclick(is_power ? onGivePowerFeature : onGiveEcoFeature);
    const Int money = is_power ? type.powerUpPriceInMoney(feature) : type.ecoUpPriceInMoney(feature);
    btn->active(affords(bag(money, type.getPriceInMen(feature))));
    // showFeatureTip reads this index back to know which feature the hovered button stands for.
    btn->m_userData = static_cast<UInt>(feature);
    btn->enable();
    offer(static_cast<ACTION_TYPES>((is_power ? POWER_UP_1 : ECO_UP_1) + feature));
    return 1;
}

// The commands return silently when this is false, leaving the panel open and the unit selected.
Bool cToolPanel::levelActive() const { return m_game && m_game->isActive(); }

void cToolPanel::buyEnemyUnit()
{
    RUK_TRY
    if (!levelActive())
        return;
    if (!m_unit_view)
        failCheck("m_unit_view", "cToolPanel::buyEnemyUnit");
    selectedUnit("unit")->buy();
    // Needs m_unit_view, so it has to run before stop() clears it.
    updateUnitColor();
    m_game->runLevel();
    stop();
    RUK_CATCH("void cToolPanel::buyEnemyUnit()")
}

void cToolPanel::giveEcoFeature()
{
    RUK_TRY
    if (!levelActive())
        return;
    // The second argument picks the kind: false for eco, true for power, as with is_power in
    // updateFeatureBtn.
    m_game->m_controller.giveUnitFeature(selectedUnit("unit"), false);
    completeTip(TIP_ECO_FEATURE);
    // Comes last, because stop() drops the selection that selectedUnit reads and stays without
    // effect while the tip is still current.
    stop();
    RUK_CATCH("void cToolPanel::giveEcoFeature()")
}

void cToolPanel::givePowerFeature()
{
    RUK_TRY
    if (!levelActive())
        return;
    m_game->m_controller.giveUnitFeature(selectedUnit("unit"), true);
    completeTip(TIP_POWER_FEATURE);
    stop();
    RUK_CATCH("void cToolPanel::givePowerFeature()")
}

void cToolPanel::repair()
{
    RUK_TRY
    if (!levelActive())
        return;
    // The unit is fetched at the moment of the command; if the view has lost it, selectedUnit
    // throws and the tip is not marked done.
    m_game->m_controller.repairUnit(selectedUnit("unit"));
    completeTip(TIP_REPAIR);
    stop();
    RUK_CATCH("void cToolPanel::repair()")
}

void cToolPanel::sellUnit()
{
    RUK_TRY
    if (!levelActive())
        return;
    // The panel always sells slowly.
    m_game->m_controller.sellUnit(selectedUnit("unit"), false);
    completeTip(TIP_SELL);
    stop();
    RUK_CATCH("void cToolPanel::sellUnit()")
}

void cToolPanel::destroy()
{
    RUK_TRY
    if (!levelActive())
        return;
    m_game->m_controller.destroyUnit(selectedUnit("unit"));
    // This does not end a shown platform tip, which has its own id; left current, that tip would
    // make stop() refuse to close the panel.
    completeTip(TIP_DESTROY);
    // The platform tip is completed only by the demolition it points at.
    if (iTutorialManager::instance()->currentTipId() == TIP_DESTROY_PLATFORM)
        completeTip(TIP_DESTROY_PLATFORM);
    stop();
    RUK_CATCH("void cToolPanel::destroy()")
}

// Static bridges from a button to its panel's command. loadXML attaches those for buying,
// repairing, selling and destroying; updateFeatureBtn attaches the two feature ones.
void cToolPanel::onBuyEnemyUnit(cView* sender) { panelOf(sender)->buyEnemyUnit(); }
void cToolPanel::onGiveEcoFeature(cView* sender) { panelOf(sender)->giveEcoFeature(); }
void cToolPanel::onGivePowerFeature(cView* sender) { panelOf(sender)->givePowerFeature(); }
void cToolPanel::onRepair(cView* sender) { panelOf(sender)->repair(); }
void cToolPanel::onSellSlow(cView* sender) { panelOf(sender)->sellUnit(); }
// Serves both DESTROY_UNIT and DESTROY_PLATFORM.
void cToolPanel::onDestroy(cView* sender) { panelOf(sender)->destroy(); }

namespace
{
// The action tip of the sender's panel for its selected unit, at the sender.
void showActionTip(cView* sender, cToolPanel::ACTION_TYPES action, const cGameResources& in, const cGameResources& out)
{
    // The panel is used without a null check, so callers must first get a unit from hoveredUnit,
    // which answers one only when the sender's parent is a panel with a selected view.
    cToolPanel* panel = dynamic_cast<cToolPanel*>(sender->m_parent);
    if (iTooltips* tips = iTooltips::get())
        tips->showInOutResTip(panel->m_unit_view, static_cast<cControl*>(sender)->getPosition(), action, in, out);
}

// The selected unit of the sender's panel, empty while the panel has none.
cUnitPtr hoveredUnit(cView* sender)
{
    // Hovering with nothing selected is a normal case, so it yields an empty pointer and no tip.
    const cToolPanel* panel = sender ? dynamic_cast<cToolPanel*>(sender->m_parent) : nullptr;
    return panel && panel->m_unit_view ? panel->m_unit_view->getUnit() : cUnitPtr();
}

void showFeatureTip(cView* sender, Bool is_power)
{
    // Relies on the caller's hoveredUnit check in the same way as showActionTip.
    const cToolPanel* panel = dynamic_cast<cToolPanel*>(sender->m_parent);
    if (iTooltips* tips = iTooltips::get())
        tips->showUpgradeTip(panel->m_unit_view, static_cast<Int>(sender->m_userData), is_power,
                             static_cast<cControl*>(sender)->getPosition());
}
} // namespace

void cToolPanel::onBuyEnemyUnitHover(cView* sender)
{
    RUK_TRY
    if (const cUnitPtr unit = hoveredUnit(sender))
        showActionTip(sender, BUY_ENEMY_UNIT, bag(unit->sellSlowPrice(false, true), 0), cGameResources());
    RUK_CATCH("void cToolPanel::onBuyEnemyUnitHover( cView* sender )")
}

void cToolPanel::onRepairBtnHover(cView* sender)
{
    RUK_TRY
    if (const cUnitPtr unit = hoveredUnit(sender))
        showActionTip(sender, REPAIR_UNIT, bag(unit->repairMoneyValue(), unit->repairMenValue()), cGameResources());
    RUK_CATCH("void cToolPanel::onRepairBtnHover( cView* sender )")
}

void cToolPanel::onSellSlowBtnHover(cView* sender)
{
    // A sale has only a yield: the cost bag stays empty and the money goes into the second one.
    RUK_TRY
    if (const cUnitPtr unit = hoveredUnit(sender))
        showActionTip(sender, SELL_SLOW, cGameResources(), bag(unit->sellSlowPrice(true, true), 0));
    RUK_CATCH("void cToolPanel::onSellSlowBtnHover( cView* sender )")
}

void cToolPanel::onDestroyBtnHover(cView* sender)
{
    RUK_TRY
    const cUnitPtr unit = hoveredUnit(sender);
    if (!unit)
        return;
    // For waste the money is part of the cost; for other units the cost shown is men alone and the
    // money appears as what the demolition returns.
    if (unit->isWaste())
        showActionTip(sender, DESTROY_UNIT, bag(unit->destroyInMoney(), unit->destroyMenValue()), cGameResources());
    else
        showActionTip(sender, DESTROY_UNIT, bag(0, unit->destroyMenValue()), bag(unit->destroyOutMoney(), 0));
    RUK_CATCH("void cToolPanel::onDestroyBtnHover( cView* sender )")
}

void cToolPanel::onPowerUpHover(cView* sender)
{
    // The unit serves only as a check here; showFeatureTip works from the view and the feature
    // index in the button.
    RUK_TRY
    if (hoveredUnit(sender))
        showFeatureTip(sender, true);
    RUK_CATCH("void cToolPanel::onPowerUpHover( cView* sender )")
}

void cToolPanel::onEcoUpHover(cView* sender)
{
    RUK_TRY
    if (hoveredUnit(sender))
        showFeatureTip(sender, false);
    RUK_CATCH("void cToolPanel::onEcoUpHover( cView* sender )")
}

void cToolPanel::onBtnUnHover(cView*)
{
    // Needs neither the sender nor a selection, so a tip can be taken down even after the panel
    // has let go of its unit.
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->toolBtnUnhovered();
    RUK_CATCH("void cToolPanel::onBtnUnHover( cView* sender )")
}
