// The tips of the unit action buttons: what a command costs and brings, and what a power
// or eco feature costs and adds; a cost the player cannot pay pulses.
#include "Config/GameStatics.h"
#include "Tips/TooltipManager.h"
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipRowItem.h"
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Effects/cScaleEffect.h"
#include "UI/Hud/cToolPanel.h"
#include "core/callStack.h"
#include "core/iStringManager.h"
#include "core/log.h"

using namespace ruk;

namespace
{
// The line of the sale's tip above its price.
const char* const SELL_STAYS_TEXT = "tip_sell_stays";

// The level's count of a resource, 0 without a level.
Int levelHas(const char* resource)
{
    const cGameBase* level = cGameBase::getRunningLevel();
    return level ? level->m_resources.getItemValue(resource) : 0;
}

// Gates the workers' row in fillChildResources, and in showActionTip the whole cost section when
// workers are the sole cost.
Bool showsWorkers() { return cGameConfig::getSingletonPtr()->showWorkerParam(); }

// The tip is up for that action on that view already.
Bool upFor(const cTip* tip, const cTipRowItem* record, Int action, const cUnitView* unit_view)
{
    // Visibility is tested too, because the record keeps the action and view of the last tip after
    // that tip has gone.
    return tip->isVisible() && record->getActionType() == action && record->m_unit_view == unit_view;
}

// Runs before a tip is refilled, so that rows, texts and pictures of the previous action do not
// stay beside the new ones.
void empty(cTip* tip)
{
    tip->getChildTip()->clear();
    tip->showAllTexts(false);
    tip->showAllPics(false);
}
} // namespace

// Walks a fixed table, money first and workers second, and adds a row for a positive need. The
// flag is_input tells a cost from a gain; styleCost gets the pulse and the level's stock in both
// cases.
void TooltipManager::fillChildResources(cChildTip* child, const cGameResources& res, Bool is_input)
{
    RUK_TRY
    const struct
    {
        eRow row;
        const char* resource;
        cScaleEffect* flash;
        Bool shown;
    } costs[] = {{ROW_MONEY_VALUE, RES_MONEY, m_money_flash, true},
                 {ROW_MEN_VALUE, RES_MEN, m_workers_flash, showsWorkers()}};
    for (const auto& cost : costs)
    {
        const Int need = res.getItemValue(cost.resource);
        if (need <= 0 || !cost.shown)
            continue;
        cTipRowItem* row = m_rows[cost.row];
        // Money goes through convertGoalParam, while workers are printed as the plain number.
        row->setText(cost.row == ROW_MONEY_VALUE ? convertGoalParam(need, false) : toUTFString(need));
        row->setAmount(need);
        row->setIsInput(is_input);
        styleCost(cost.row, cost.flash, levelHas(cost.resource));
        child->addRow(row);
    }
    RUK_CATCH("void TooltipManager::fillChildResources(...)")
}

void TooltipManager::showInOutResTip(cUnitView* unit_view, const Vector2& pos, Int action_type,
                                     const cGameResources& in, const cGameResources& out)
{
    RUK_TRY
    // A sold unit stays where it is, offered for sale, and keeps its plot and its ecology:
    // its tip says so before the sale.
    UTFString title;
    // Other actions leave the title empty, and showActionTip then adds no title row.
    if (action_type == cToolPanel::SELL_SLOW)
    {
        iStringManager* strings = iStringManager::getSingletonPtr();
        title = strings ? strings->getString(SELL_STAYS_TEXT) : UTFString(SELL_STAYS_TEXT);
    }
    showActionTip(unit_view, pos, action_type, title, in, out);
    RUK_CATCH("void TooltipManager::showInOutResTip(...)")
}

// Goes out under the upgrade action with an empty gain, so the tip has no income section. The
// action stays the same from stage to stage, so a changed title is what makes showActionTip refill
// the tip.
void TooltipManager::showSpecialTip(cUnitView* unit_view, const Vector2& pos, const UTFString& title,
                                    const cGameResources& cost, Int power_effect)
{
    RUK_TRY
    showActionTip(unit_view, pos, cToolPanel::UPGRADE_UNIT, title, cost, cGameResources(), power_effect);
    RUK_CATCH("void TooltipManager::showSpecialTip(...)")
}

void TooltipManager::showHireTip(cView* button, const UTFString& title, const cGameResources& cost,
                                 const cGameResources& gain)
{
    RUK_TRY
    const cControl* control = dynamic_cast<const cControl*>(button);
    // The cast yields null for a null button as well as for a view that is not a control; either
    // way there is no screen position to place the tip at.
    if (!control)
        return;
    // Hire tips share one action and a null unit view, so the title alone tells one from the next
    // in the repeat check.
    showActionTip(nullptr, control->getScreenPosition(), ACTION_HIRE, title, cost, gain);
    RUK_CATCH("void TooltipManager::showHireTip(...)")
}

// Builds the tip from the top down: title, needed, income, effects. Each label is added just ahead
// of its own rows, so the order of the calls is the order of the sections.
void TooltipManager::showActionTip(cUnitView* unit_view, const Vector2& pos, Int action_type, const UTFString& title,
                                   const cGameResources& in, const cGameResources& out, Int power_effect)
{
    RUK_TRY
    hideAllNotUnitTips();
    cTip* tip = m_tool_btn_tip;
    cTipRowItem* record = m_rows[ROW_ACTION_BTN];
    // The same title again keeps the tip; another one (the next stage) makes it anew.
    if (upFor(tip, record, action_type, unit_view) && record->m_text == title)
        return;
    empty(tip);
    cChildTip* child = tip->getChildTip();
    // Set even when it is empty and gets no row, since the repeat check above compares this text
    // with the next title.
    record->setText(title);
    if (!title.empty())
        child->addRow(record);
    const cGameResources::tItems& costs = in.getItems();
    if (!costs.empty())
    {
        // A cost of workers alone says nothing while the workers are not shown.
        const Bool men_only = costs.size() == 1 && in.getItemValue(RES_MEN) > 0;
        // With a cost of 3 workers alone and workers not shown, the label is left out as well.
        // With 100 money and 3 workers the label and the money row appear, and fillChildResources
        // drops the workers.
        if (!men_only || showsWorkers())
        {
            child->addRow(m_rows[ROW_NEEDED_LBL]);
            fillChildResources(child, in, true);
        }
    }
    if (!out.getItems().empty())
    {
        child->addRow(m_rows[ROW_INCOME_LBL]);
        fillChildResources(child, out, false);
    }
    if (power_effect != 0)
    {
        child->addRow(m_rows[ROW_EFFECTS_LBL]);
        setRow(ROW_PWR_EFFECT, signedText(power_effect), power_effect > 0, child);
    }
    // The action and the view are recorded for the next call's upFor, which would otherwise
    // compare with the action shown before.
    record->setActionType(action_type);
    record->m_unit_view = unit_view;
    setUpTip(tip, pos);
    RUK_CATCH("void TooltipManager::showActionTip(...)")
}

// Feature i lifts the unit from eco level i - 1 to i, so the gain is the rent at i less the rent
// at i - 1; for the first feature the lower level is -1, the base. It needs a running level, which
// showUpgradeTip checks before calling.
Int TooltipManager::ecoFeatureRentGain(const cUnit& unit, Int i, Int eco_points) const
{
    const cGameBase& level = *cGameBase::getRunningLevel();
    const cUnitType& ut = *unit.unitType();
    const Int money = level.getMoney();
    const Int people = unit.getWorkers();
    // With 1000 money and a price of 200, this compares the rent at 800 money with the feature to
    // the rent at 1000 without it, so the result can be negative.
    if (unit.bankBonus() > 0)
        // The feature's price leaves the money first.
        return ut.getRent(money - ut.ecoUpPriceInMoney(i), i, people, -1) - ut.getRent(money, i - 1, people, -1);
    if (unit.ecoBonus() > 0)
    {
        // The feature's own points count on the new side only: at ecology 40 and 5 points, the
        // rent at 45 is set against the rent at 40.
        const Int ecology = level.m_eco_value;
        return ut.getRent(money, i, people, ecology + eco_points) - ut.getRent(money, i - 1, people, ecology);
    }
    return ut.getRent(money, i, people, -1) - ut.getRent(money, i - 1, people, -1);
}

void TooltipManager::showUpgradeTip(cUnitView* unit_view, Int feature_index, Bool is_power, const Vector2& pos)
{
    RUK_TRY
    const Int action = is_power ? ACTION_POWER_FEATURE : ACTION_ECO_FEATURE;
    cTip* tip = m_upgrade_btn_tip;
    // The same record as in showActionTip, but here it only remembers what is shown and is not
    // added as a row.
    cTipRowItem* record = m_rows[ROW_ACTION_BTN];
    if (upFor(tip, record, action, unit_view))
        return;
    const cUnitPtr unit = unit_view ? unit_view->getUnit() : cUnitPtr();
    if (!unit)
    {
        logError("TooltipManager: a feature tip was asked for a view whose unit is gone");
        return;
    }
    const cUnitTypePtr ut = unit->unitType();
    const Int i = feature_index;
    const size_t features = is_power ? ut->m_power_features.size() : ut->m_eco_features.size();
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // The level is required here because the eco branch and ecoFeatureRentGain dereference it.
    if (i < 0 || size_t(i) >= features || !cGameBase::getRunningLevel())
    {
        logError("TooltipManager: the unit type " + ut->m_name + " has no " + (is_power ? "power" : "eco") +
                 " feature " + std::to_string(i) + " to show");
        return;
    }
    empty(tip);
    cChildTip* child = tip->getChildTip();
    child->addRow(m_rows[ROW_NEEDED_LBL]);
    const Int money = is_power ? ut->powerUpPriceInMoney(i) : ut->ecoUpPriceInMoney(i);
    fillChildResources(child, cGameResources::price(money, ut->getPriceInMen(i)), true);
    child->addRow(m_rows[ROW_EFFECTS_LBL]);
    if (is_power)
    {
        // Entry 0 of the level tables is the base, so feature i leads from entry i to i + 1.
        // Supply going from 10 to 15 and consumption from 4 to 6 gives 6 before, 9 after and "+3".
        const Int before = ut->m_lvl_power_supply[i] - ut->m_lvl_power_consumption[i];
        const Int after = ut->m_lvl_power_supply[i + 1] - ut->m_lvl_power_consumption[i + 1];
        m_rows[ROW_PWR_EFFECT]->setText(signedText(after - before));
        child->addRow(m_rows[ROW_PWR_EFFECT]);
    }
    else
    {
        const Int eco_points = ut->m_lvl_eco_param[i + 1] - ut->m_lvl_eco_param[i];
        const cGameBase& level = *cGameBase::getRunningLevel();
        if (eco_points > 0)
        {
            m_rows[ROW_ECO_EFFECT]->setText(signedText(eco_points));
            child->addRow(m_rows[ROW_ECO_EFFECT]);
        }
        else if (level.m_eco_value > 0 && ut->m_lvl_eco_mult[i] > 0)
        {
            // A feature that adds no points shows the new multiplier itself, not the difference to
            // the old one.
            m_rows[ROW_ECO_EFFECT]->setText(multText(ut->m_lvl_eco_mult[i + 1]));
            child->addRow(m_rows[ROW_ECO_EFFECT]);
        }
        Int gain = ecoFeatureRentGain(*unit, i, eco_points);
        if (gain <= 0 && unit->rentBonus() > 0)
        {
            // The feature raises the unit's share of the level's rent.
            const Float total = Float(level.m_house_rent + level.m_other_rent);
            // Each side is rounded before the subtraction. With a total of 1000 and a share going
            // from 0.1 to 0.15, roundPrice gets 150 and 100, a gain of about 50.
            gain = roundPrice(total * ut->getRentBonus(i)) - roundPrice(total * unit->rentBonus());
        }
        if (gain > 0)
            setRow(ROW_RENT_PARAM, rentText(roundPrice(Float(gain))), true, child);
    }
    record->setActionType(action);
    record->m_unit_view = unit_view;
    setUpTip(tip, pos);
    RUK_CATCH("void TooltipManager::showUpgradeTip(...)")
}

void TooltipManager::toolBtnUnhovered()
{
    RUK_TRY
    hideAllTooltips();
    // With no unit held, updateSelectedUnitTip returns at once and leaves the rows alone.
    m_tip_unit.reset();
    RUK_CATCH("void TooltipManager::toolBtnUnhovered()")
}
