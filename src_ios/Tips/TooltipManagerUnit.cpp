// The unit tips: the normal tip with the unit's name and yields, or the problem tip that
// names what stops the unit and greys the values that suffer; they follow the unit.
#include "Config/GameStatics.h"
#include "Tips/TooltipManager.h"
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cToolTip.h"
#include "Tips/cTipRowItem.h"
#include "Tips/tipPlacement.h"
#include "Interface/iGame.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/log.h"
#include <cstdio>

using namespace ruk;

namespace
{
// Each problem has a bit of its own, so several can be set at once: 0x0A is no power together with
// no customers.
enum eProblem
{
    PROBLEM_ENEMY = 0x01,
    PROBLEM_NO_POWER = 0x02,
    PROBLEM_DAMAGED = 0x04,
    PROBLEM_NO_CUSTOMERS = 0x08,
    PROBLEM_NO_MONEY = 0x10,
    PROBLEM_NO_RENT = 0x20,
    PROBLEM_LOW_ECO = 0x40
};
// The sentence of each problem, in the order in which the first set one is named.
const struct
{
    Int bit;
    const char* tag;
} PROBLEM_TEXTS[] = {{PROBLEM_ENEMY, "EnemyUnit"},       {PROBLEM_NO_POWER, "NoPower"}, {PROBLEM_DAMAGED, "DamagedUnit"},
                     {PROBLEM_NO_CUSTOMERS, "NoCustomers"}, {PROBLEM_NO_MONEY, "NoMoney"}, {PROBLEM_NO_RENT, "NoRent"},
                     {PROBLEM_LOW_ECO, "LowEco"}};

// The 0 returned without a level also keeps the multiplier out of the normal tip, which asks for a
// positive ecology.
Int levelEcology()
{
    const cGameBase* level = cGameBase::getRunningLevel();
    return level ? level->m_eco_value : 0;
}

// The tip is up for that unit already.
bool upFor(const cTip* tip, const cUnitPtr& held, const cUnitPtr& unit)
{
    // The held pointer is tested first, because two null pointers would compare equal and pass for
    // the same unit.
    return tip->isVisible() && held && held == unit;
}

Int tipRent(const cUnit& unit) { return unit.rentBonus() > 0 ? unit.rentWithBonus() : unit.rentValue(true); }

// Gives the present count before the maximum, such as "7/20".
UTFString peopleText(const cUnit& unit, Int max) { return toUTFString(unit.getWorkers()) + "/" + toUTFString(max); }

// How many customers the unit takes at most; a house takes none (its people live there).
Int customersMax(const cUnit& unit)
{
    return unit.isCategoryOf(CATEGORY_HOUSE) ? 0 : unit.unitType()->getPplMax(unit.m_eco_up_level);
}

// The problems the tip names: only a unit that takes customers can lack them, whatever
// people maximum a house's type gives.
Int tipProblem(const cUnit& unit)
{
    const Int problem = unit.getProblem();
    // In a house 0x0A becomes 0x02, and 0x08 alone becomes 0, which makes selectUnitTip choose the
    // normal tip.
    return customersMax(unit) > 0 ? problem : problem & ~PROBLEM_NO_CUSTOMERS;
}
} // namespace

// A rent up to and including the configured limit is printed in full, and a larger one goes
// through convertGoalParam. The plus is put in front without looking at the sign, so callers
// should pass a positive rent.
UTFString TooltipManager::rentText(Int rent)
{
    const Int limit = cGameConfig::getSingletonPtr()->max_param_value;
    return UTFString("+") + (rent > limit ? convertGoalParam(rent, false) : toUTFString(rent));
}

UTFString TooltipManager::multText(Float mult)
{
    char text[32];
    // Prints one decimal, so 2 reads "x2.0"; snprintf cuts the text to the buffer and ends it with
    // a zero.
    std::snprintf(text, sizeof(text), "x%.1f", static_cast<double>(mult));
    return UTFString(text);
}

// Only a positive value needs its sign added here; zero stays a bare "0".
UTFString TooltipManager::signedText(Int value)
{
    return value > 0 ? UTFString("+") + toUTFString(value) : toUTFString(value);
}

Vector2 TooltipManager::unitTipAnchor(const cUnit& unit)
{
    return unit.getPosition() + unit.m_tipOffset;
}

// Unites the tip with its visible column and with the rows the column holds, so parts that stick
// out of the tip's own box count as well.
cRect TooltipManager::tipBox(const cTip* tip)
{
    cRect box = boxOf(tip);
    const cChildTip* column = tip->getChildTip();
    if (column->isVisible())
        box = unite(box, boxOf(column));
    for (const cTipRowItem* row : column->getRows())
        if (column->holds(row))
            box = unite(box, boxOf(row));
    return box;
}

// A visible m_current_tip goes before a tool tip. When neither is visible, the box is left as it
// was, so the caller must look at the result first.
Bool TooltipManager::getShownTipBox(cRect& box) const
{
    if (m_current_tip && m_current_tip->isVisible())
        box = tipBox(m_current_tip);
    else if (m_current_tool_tip && m_current_tool_tip->isVisible())
        box = boxOf(m_current_tool_tip);
    else
        return false;
    return true;
}

// Measures the tip where it stands now, so it has to be placed before this call.
void TooltipManager::keepClearOfActions(cTip* tip)
{
    const cRect box = tipBox(tip);
    cRect buttons;
    const iToolPanel* panel = iGame::instance()->getToolPanel();
    // Without a panel or a box of buttons the rectangle is reset to an empty one, and the window
    // is the one real bound left for clearingMove.
    if (!panel || !panel->getButtonsBox(buttons))
        buttons = cRect();
    const Vector2 move = clearingMove(box, buttons, windowBox());
    if (move != Vector2::ZERO)
        tip->setPosition(tip->getPosition() + move);
}

// Prefers the name in the plan of the first upgrade and falls back to the type's name if that is
// empty. The list must not be empty; selectUnitTip checks this beforehand.
UTFString TooltipManager::unitName(const cUnitType& type)
{
    const UTFString& name = type.m_upgrades.front()->m_plan.m_name;
    return name.empty() ? UTFString(type.m_name) : name;
}

void TooltipManager::unitHovered(cUnitView* unit_view)
{
    RUK_TRY
    // Under the loading screen the level's field is not seen yet.
    const cGameBase* level = cGameBase::getRunningLevel();
    // Relies on the order of the level states: those before LEVEL_BRIEFING_STOPPED show no unit
    // tip.
    if (!level || level->m_level_state < LEVEL_BRIEFING_STOPPED)
        return;
    const cUnitPtr unit = unit_view->getUnit();
    if (!unit)
    {
        // The unit behind the view is gone, so the held one is dropped too and
        // updateSelectedUnitTip has nothing to refresh.
        m_tip_unit.reset();
        return;
    }
    const Int state = unit->getState();
    // A unit that an action is working on shows no tip.
    if (state == US_HIDDEN || state == -1 || unit->isLocked())
        return;
    selectUnitTip(unit_view, true);
    RUK_CATCH("void TooltipManager::unitHovered( cUnitView* unit_view )")
}

void TooltipManager::unitUnhovered()
{
    RUK_TRY
    hideAllUnitTips();
    m_tip_unit.reset();
    RUK_CATCH("void TooltipManager::unitUnhovered()")
}

// Chooses between the two unit tips by the filtered problem, lets the chosen one fill itself, and
// then hands it to setUpUnitTip, which swaps it with the current one.
void TooltipManager::selectUnitTip(cUnitView* unit_view, Bool check_visible)
{
    RUK_TRY
    const cUnitPtr unit = unit_view->getUnit();
    if (!unit)
        return;
    if (unit->unitType()->m_upgrades.empty())
    {
        logError("TooltipManager: the unit " + unit->getId() + " has a type without upgrades and gets no tip");
        return;
    }
    const UTFString name = unitName(*unit->unitType());
    const Int problem = tipProblem(*unit);
    cTip* tip = problem == 0 ? showNormalUnitTip(unit, name, check_visible)
                             : showProblemUnitTip(unit, name, check_visible, problem);
    // Compared before setUpUnitTip, which overwrites m_current_tip; afterwards the two would be
    // equal and the other tips would not be hidden here.
    if (tip && tip != m_current_tip)
        hideAllNotUnitTips();
    setUpUnitTip(tip, unit);
    RUK_CATCH("void TooltipManager::selectUnitTip( cUnitView* unit_view, Bool check_visible )")
}

// The order of the calls gives the order of the rows: ecology, people, power, rent. As in the
// build tips, a value needs the type's flag and must not be zero.
void TooltipManager::fillChildData(cChildTip* child, cUnitTypePtr ut, Int rent_value, Int power_value, Int eco_value,
                                   Int ppl_value, Bool check_visible)
{
    RUK_TRY
    cChildTip* into = check_visible ? child : nullptr;
    // Ecology and power pass their sign on as the flag, while people and rent always pass true.
    if (ut->m_ecology && eco_value != 0)
        setRow(ROW_ECO_PARAM, signedText(eco_value), eco_value > 0, into);
    if (ut->m_population && ppl_value != 0)
        setRow(ROW_PPL_PARAM, signedText(ppl_value), true, into);
    if (ut->m_power && power_value != 0)
        setRow(ROW_PWR_PARAM, signedText(power_value), power_value > 0, into);
    if (ut->m_rent && rent_value > 0)
        setRow(ROW_RENT_PARAM, rentText(rent_value), true, into);
    RUK_CATCH("void TooltipManager::fillChildData(...)")
}

// Fills what both unit tips share. False means the tip is already up for this unit; the caller
// then returns it untouched, and updateSelectedUnitTip keeps its changing values fresh.
Bool TooltipManager::fillUnitTip(cTip* tip, const cUnitPtr& unit, const UTFString& unit_name, Bool check_visible)
{
    if (check_visible && upFor(tip, m_tip_unit.lock(), unit))
        return false;
    if (check_visible)
    {
        tip->getChildTip()->clear();
        tip->showAllTexts(false);
        tip->showAllPics(false);
        tip->setText("UnitName", unit_name);
        tip->showText("UnitName", true);
    }
    const cUnitTypePtr ut = unit->unitType();
    // A type without the power flag counts as 0, whatever the unit would report.
    const Int power = ut->m_power ? unit->powerSupply() - unit->powerConsumption() : 0;
    const cGameBase* level = cGameBase::getRunningLevel();
    const Int eco = level ? level->ecoShare(*ut, unit->ecoValue()) : unit->ecoValue();
    fillChildData(tip->getChildTip(), ut, tipRent(*unit), power, eco, unit->pplValue(true), check_visible);
    return true;
}

cTip* TooltipManager::showNormalUnitTip(cUnitPtr unit, const UTFString& unit_name, Bool check_visible)
{
    RUK_TRY
    cTip* tip = m_normal_unit_tip;
    if (!fillUnitTip(tip, unit, unit_name, check_visible))
        return tip;
    cChildTip* child = check_visible ? tip->getChildTip() : nullptr;
    // Comes after fillUnitTip because it uses the same ecology row: the multiplier replaces the
    // plain value written there.
    if (unit->ecoMult() > 0 && levelEcology() > 0)
        setRow(ROW_ECO_PARAM, multText(unit->ecoMult()), true, child);
    const Int max = customersMax(*unit);
    if (max > 0)
    {
        addRow(ROW_PPL_CAP_LBL, child);
        setRow(ROW_PPL_CAP_VALUE, peopleText(*unit, max), true, child);
    }
    // Cleared only after a real fill; the early return above leaves the unit's flag as it is.
    unit->setChanged(false);
    return tip;
    RUK_CATCH("cTip* TooltipManager::showNormalUnitTip(...)")
}

// Starts from the common values, then greys or zeroes those that suffer, and finally names one
// problem. The greying looks at several bits, so a unit with two problems can show the effects of
// both under a single sentence.
cTip* TooltipManager::showProblemUnitTip(cUnitPtr unit, const UTFString& unit_name, Bool check_visible, Int problem)
{
    RUK_TRY
    cTip* tip = m_problem_unit_tip;
    if (!fillUnitTip(tip, unit, unit_name, check_visible))
        return tip;
    cChildTip* child = check_visible ? tip->getChildTip() : nullptr;
    cTipRowItem* eco = m_rows[ROW_ECO_PARAM];
    cTipRowItem* ppl = m_rows[ROW_PPL_PARAM];
    cTipRowItem* pwr = m_rows[ROW_PWR_PARAM];
    cTipRowItem* rent = m_rows[ROW_RENT_PARAM];
    cTipRowItem* cap = m_rows[ROW_PPL_CAP_VALUE];
    // Unlike in the normal tip, the multiplier is shown here whatever the level's ecology is.
    if (unit->ecoMult() > 0)
    {
        eco->setText(multText(unit->ecoMult()));
        addRow(ROW_ECO_PARAM, child);
        if (problem & (PROBLEM_NO_POWER | PROBLEM_LOW_ECO))
            eco->setDisabled();
    }
    const Int max = customersMax(*unit);
    if (max > 0)
    {
        if (problem & PROBLEM_NO_CUSTOMERS)
        {
            rent->setText("0");
            rent->setDisabled();
            // The row is added explicitly, since fillChildData adds it only for a positive rent.
            addRow(ROW_RENT_PARAM, child);
        }
        addRow(ROW_PPL_CAP_LBL, child);
        setRow(ROW_PPL_CAP_VALUE, peopleText(*unit, max), true, child);
    }
    const Bool commercial = unit->isCategoryOf(CATEGORY_COMMERCIAL);
    if (problem & PROBLEM_ENEMY)
    {
        rent->setDisabled();
        if (commercial)
            rent->setText("0");
        if (max > 0)
            cap->setDisabled();
    }
    // Both problems grey people, rent and the customer count. Damage greys the power value as
    // well, while a unit that merely lacks power keeps it readable.
    for (Int bit : {PROBLEM_NO_POWER, PROBLEM_DAMAGED})
    {
        if (!(problem & bit))
            continue;
        ppl->setDisabled();
        if (bit == PROBLEM_DAMAGED)
            pwr->setDisabled();
        rent->setDisabled();
        if (commercial)
        {
            rent->setText("0");
            addRow(ROW_RENT_PARAM, child);
        }
        if (max > 0)
            cap->setDisabled();
    }
    // With 0x50, no money and low ecology, the loop names "NoMoney" and stops, so "LowEco" stays
    // hidden.
    for (const auto& text : PROBLEM_TEXTS)
    {
        if (!(problem & text.bit))
            continue;
        tip->showText(text.tag, true);
        if (commercial && (text.bit == PROBLEM_NO_MONEY || text.bit == PROBLEM_NO_RENT || text.bit == PROBLEM_LOW_ECO))
        {
            // Rent shares fail for want of rent; the others just earn nothing now.
            setRow(ROW_RENT_PARAM, "0", text.bit != PROBLEM_NO_RENT, child);
            if (text.bit == PROBLEM_NO_RENT)
                rent->setDisabled();
        }
        break;
    }
    unit->setChanged(false);
    return tip;
    RUK_CATCH("cTip* TooltipManager::showProblemUnitTip(...)")
}

// Swaps the current unit tip: a different old one is told to hide, and the new one is placed and
// shown. A null tip leaves no current tip and no held unit.
void TooltipManager::setUpUnitTip(cTip* new_tip, cUnitPtr unit)
{
    RUK_TRY
    if (m_current_tip && m_current_tip != new_tip)
        m_current_tip->setHiding();
    if (!new_tip)
    {
        m_current_tip = nullptr;
        m_tip_unit.reset();
        return;
    }
    m_tip_unit = unit;
    new_tip->updatePos(unitTipAnchor(*unit));
    new_tip->setShowing();
    // Follows updatePos, because it shifts the tip from the place that call has just given it.
    keepClearOfActions(new_tip);
    m_current_tip = new_tip;
    RUK_CATCH("void TooltipManager::setUpUnitTip( cTip* new_tip, cUnitPtr unit )")
}

// Refreshes the values of a tip that is already up, without rebuilding it. The unit is held
// weakly, so one that no longer exists simply ends the update.
void TooltipManager::updateSelectedUnitTip()
{
    RUK_TRY
    const cUnitPtr unit = m_tip_unit.lock();
    if (!unit)
        return;
    const Int problem = tipProblem(*unit);
    // The tip is changed only when the unit passes between having no problem and having one; upFor
    // does not stop the refill, as the other tip is not the visible one.
    if ((problem != 0 && m_normal_unit_tip->isVisible()) || (problem == 0 && m_problem_unit_tip->isVisible()))
        selectUnitTip(unit.get(), true);
    const cUnitTypePtr ut = unit->unitType();
    const Int with_bonus = unit->rentWithBonus();
    const Int rent = with_bonus > 0 ? with_bonus : unit->rentValue(true);
    // A rent of 0 leaves the row's earlier text in place.
    if (ut->m_rent && rent != 0)
        m_rows[ROW_RENT_PARAM]->setText(rentText(rent));
    const Int max = customersMax(*unit);
    if (max > 0)
        m_rows[ROW_PPL_CAP_VALUE]->setText(peopleText(*unit, max));
    // Comes after the rent was written above, so that the "0" of a commercial unit without power
    // is not overwritten by its computed rent.
    if (problem & PROBLEM_NO_POWER)
    {
        m_rows[ROW_PPL_PARAM]->setDisabled();
        m_rows[ROW_RENT_PARAM]->setDisabled();
        if (unit->isCategoryOf(CATEGORY_COMMERCIAL))
            m_rows[ROW_RENT_PARAM]->setText("0");
        if (max > 0)
            m_rows[ROW_PPL_CAP_VALUE]->setDisabled();
    }
    RUK_CATCH("void TooltipManager::updateSelectedUnitTip()")
}
