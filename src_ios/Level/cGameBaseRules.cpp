// The level rules after power and ecology: side effects, people, rent, and the
// recompute chain that runs them all after every finished action.
#include "Config/GameStatics.h"
#include "UI/Hud/cLevelUI.h"
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "core/callStack.h"
#include <algorithm>

using namespace ruk;

void cGameBase::onActionFinished()
{
    RUK_TRY
    checkPowerBalance();
    updateEcoValue();
    updateSideEffects();
    updatePplValue();
    updateRent();
    m_goals.update(GOAL_OWNED_UNITS, cUnitPtr(), 0);
    updateUI();
    RUK_CATCH("void cGameBase::onActionFinished()")
}

void cGameBase::updateSideEffects()
{
    RUK_TRY
    m_houses.clear();
    for (const cUnitPtr& unit : m_units)
    {
        unit->setEcoSideRent(0.0f);
        unit->setEcoSidePrice(0.0f);
        unit->setPplSideK(0.0f);
        unit->setPplSideValue(0);
        if (unit->isCategoryOf(CATEGORY_HOUSE))
            m_houses.push_back(unit);
    }
    for (const cUnitPtr& source : m_units)
    {
        const Bool eco = source->isGenerateSideEcoEffect();
        const Bool ppl = source->isGenerateSidePplEffect();
        if (!eco && !ppl)
            continue;
        const cUnitTypePtr type = source->unitType();
        const Int level = source->m_eco_up_level;
        // Garbage acts through the same channel as eco units, whoever owns it.
        if (eco)
        {
            const Float e = type->getEcoSideEffect(level);
            const Float b = type->getEcoSellBuyBonus(level);
            for (const cUnitPtr& house : m_houses)
                if (source->inSideEffectArea(house))
                {
                    house->setEcoSideRent(house->getEcoSideRent() + e);
                    house->setEcoSidePrice(house->getEcoSidePrice() + b);
                }
        }
        if (ppl)
        {
            const Float p = type->getPplSideEffect(level);
            for (const cUnitPtr& house : m_houses)
                if (source->inSideEffectArea(house))
                {
                    house->setPplSideK(house->getPplSideK() + p);
                    house->setPplSideValue(house->getPplSideValue() +
                                           roundHalfUp(static_cast<Float>(house->pplValue(false) * p)));
                }
        }
    }
    // The units are not held past the pass.
    m_houses.clear();
    RUK_CATCH("void cGameBase::updateSideEffects()")
}

void cGameBase::updatePplValue()
{
    RUK_TRY
    m_ppl_value = 0;
    for (const cUnitPtr& unit : m_units)
    {
        const eUnitState state = unit->getState();
        if (unit->unitType()->m_population && !unit->isDamaged() && unit->isPowerOn() &&
            (state == US_IDLE || state == US_UPGRADE || state == US_DESTROY))
            m_ppl_value += unit->pplValue(true);
    }
    // People go to the units that need them strictly in list order.
    Int free = m_ppl_value;
    for (const cUnitPtr& unit : m_units)
    {
        const Int need = unit->unitType()->getPplMax(unit->m_eco_up_level);
        if (need <= 0)
            continue;
        if (!unit->isWorking())
        {
            unit->setWorkers(0);
            continue;
        }
        // A negative people total hands out nothing rather than a negative share.
        const Int take = std::max(0, std::min(need, free));
        free -= take;
        unit->setWorkers(take);
    }
    RUK_CATCH("void cGameBase::updatePplValue()")
}

Int cGameBase::updateCommonRent()
{
    RUK_TRY
    m_house_rent = 0;
    m_other_rent = 0;
    for (const cUnitPtr& unit : m_units)
    {
        if (!unit->unitType()->m_rent || !unit->isWorking())
            continue;
        const Int rent = std::max(0, unit->rentValue(true));
        (unit->isCategoryOf(CATEGORY_HOUSE) ? m_house_rent : m_other_rent) += rent;
    }
    const Int base = m_house_rent + m_other_rent;
    // Each unit with a rent bonus adds its own rounded share; houses give none.
    Int bonus = 0;
    for (const cUnitPtr& unit : m_units)
    {
        if (!unit->unitType()->m_rent || !unit->isWorking() || unit->isCategoryOf(CATEGORY_HOUSE))
            continue;
        const Float rent_bonus = unit->rentBonus();
        if (rent_bonus > 0)
            bonus += roundHalfUp(static_cast<Float>(base * rent_bonus));
    }
    m_total_rent = base + bonus;
    return m_total_rent;
    RUK_CATCH("Int cGameBase::updateCommonRent()")
}

// The HUD's own share of these steps (current rent, the bag's figures, the men counts)
// joins when the level has a HUD; a level state without one skips it.
void cGameBase::updateRent()
{
    RUK_TRY
    updateCommonRent();
    m_goals.update(GOAL_RENT, cUnitPtr(), m_total_rent);
    if (m_level_ui)
        m_level_ui->updateCurrentRent(m_total_rent);
    RUK_CATCH("void cGameBase::updateRent()")
}

void cGameBase::onResourcesChanged(cGameResources* res)
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        unit->onResourcesChanged(res);
    if (m_level_ui)
        m_level_ui->onResourcesChanged(res);
    updateRent();
    RUK_CATCH("void cGameBase::onResourcesChanged( cGameResources* res )")
}

void cGameBase::updateUI()
{
    RUK_TRY
    if (m_level_ui)
        m_level_ui->update();
    RUK_CATCH("void cGameBase::updateUI()")
}

void cGameBase::updateAmbientSounds(Int) {}

Int cGameBase::freeCellsNumber()
{
    RUK_TRY
    Int free = 0;
    for (const cUnitPtr& cell : m_cells)
        free += isFreePlot(cell);
    return free;
    RUK_CATCH("ruk::Int cGameBase::freeCellsNumber()")
}

void cGameBase::onPlotsChanged()
{
    RUK_TRY
    // A level being taken down counts nothing.
    if (m_level_state != STATE_FINISHED)
        m_goals.update(GOAL_NO_FREE_LOT, cUnitPtr(), 0);
    RUK_CATCH("void cGameBase::onPlotsChanged()")
}

Int cGameBase::plotsNumber() const
{
    Int plots = 0;
    for (const cUnitPtr& cell : m_cells)
        plots += cell->isTypeOf(UNIT_TYPE_LOT_CELL) && !cell->isFlooded();
    return plots;
}

Bool cGameBase::isFreePlot(const cUnitPtr& cell)
{
    return cell->isFreePlot() && !cell->isFlooded();
}

Int cGameBase::getMoney() const { return m_resources.getItemValue(RES_MONEY); }

void cGameBase::startRentActions()
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        m_controller.produceRent(unit);
    RUK_CATCH("void cGameBase::startRentActions()")
}

void cGameBase::setUnitsChanged(Bool flag)
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        unit->setChanged(flag);
    RUK_CATCH("void cGameBase::setUnitsChanged( Bool changed )")
}
