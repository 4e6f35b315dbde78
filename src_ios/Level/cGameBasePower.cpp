// The level rules for power and ecology.
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "core/callStack.h"
#include "core/log.h"
#include <algorithm>

using namespace ruk;

// Settles who gets power and what the level's ecology comes to, both recounted from the whole unit
// list. checkPowerBalance refreshes the totals, then either powers every unit that takes part or
// turns production into a budget that servePower spends queue by queue. isPowerOk and getFreePower
// read the stored totals, so they are only as fresh as the last updatePowerBalance. updateEcoValue
// stores the summed eco effect first, because ecoShare reads it for each unit's contribution.
void cGameBase::updatePowerBalance()
{
    RUK_TRY
    Float mult = 1.0f;
    m_produced_power = m_base_power;
    m_consumed_power = 0;
    for (const cUnitPtr& unit : m_units)
    {
        if (!unit->canModifyPowerBalance())
            continue;
        m_produced_power += unit->powerSupply();
        m_consumed_power += unit->powerConsumption();
        // Multipliers compound, so 1.5 and 2 give 3. Zero or less is skipped rather than wiping
        // out the product.
        const Float p = unit->powerMult();
        if (p > 0 && (unit->isWorking() || unit->getState() == US_UPGRADE))
            mult = mult * p;
    }
    m_power_mult = mult;
    RUK_CATCH("void cGameBase::updatePowerBalance()")
}

// Compares the raw totals without the multiplier; equal supply and demand count as enough.
Bool cGameBase::isPowerOk() const { return m_consumed_power <= m_produced_power; }

void cGameBase::checkPowerBalance()
{
    RUK_TRY
    updatePowerBalance();
    if (isPowerOk())
    {
        setPowerOnAllUnits();
        return;
    }
    m_power_failure = true;
    Int budget = roundHalfUp(static_cast<Float>(m_produced_power * m_power_mult));
    m_other_power.clear();
    m_player_power.clear();
    for (const cUnitPtr& unit : m_units)
    {
        if (!unit->canModifyPowerBalance())
            continue;
        const Int blackout = unit->unitType()->m_blackout;
        if (blackout != 0)
        {
            (unit->getPlayer() ? m_player_power : m_other_power).emplace_back(blackout, unit.get());
            continue;
        }
        // Units never switched off should draw nothing; one that does is kept on and its
        // demand comes off the budget before anyone else is served.
        const Int consumption = unit->powerConsumption();
        if (unit->isPowerOn() && consumption == 0)
            continue;
        // The insert succeeds only for a type not seen before, so each type is logged once.
        if (m_blackout_warned.insert(unit->typeId()).second)
            logWarning("Units of type \"" + unit->unitType()->m_name +
                       "\" have \"Blackout\" 0 but were unpowered or draw power in a shortage; they stay on");
        budget -= consumption;
        unit->setPowerOn(true);
    }
    // Both calls share one budget by reference, so the player's units get only what the others
    // leave.
    servePower(m_other_power, budget);
    servePower(m_player_power, budget);
    RUK_CATCH("void cGameBase::checkPowerBalance()")
}

// Serves lower blackout numbers first, and the stable sort keeps list order among equals. With a
// budget of 10 and draws of 6, 5 and 2, the budget runs 4, -1, -3: the first unit stays on and the
// other two go off, although 2 would have fitted into 4.
void cGameBase::servePower(tPowerQueue& queue, Int& budget)
{
    // Only the priorities that occur are walked; the budget is never given back, so
    // once it is below zero every later unit goes off.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const tPowerQueue::value_type& a, const tPowerQueue::value_type& b) { return a.first < b.first; });
    for (const tPowerQueue::value_type& entry : queue)
    {
        budget -= entry.second->powerConsumption();
        entry.second->setPowerOn(budget >= 0);
    }
}

void cGameBase::setPowerOnAllUnits()
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        if (unit->canModifyPowerBalance())
            unit->setPowerOn(true);
    RUK_CATCH("void cGameBase::setPowerOnAllUnits()")
}

Int cGameBase::getFreePower() const
{
    const Int spare = m_produced_power - m_consumed_power;
    // A deficit is returned unscaled. With 100 produced and a multiplier of 1.5, consuming 60
    // gives 60, while consuming 130 gives -30.
    if (spare <= 0)
        return spare;
    return roundHalfUp(static_cast<Float>(m_power_mult * spare));
}

Int cGameBase::ecoShare(const cUnitType& type, Int eco) const
{
    // The effect cancels the pollution of each house and industry separately.
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    // With an effect of 3, a house at -5 counts as -2. With 8 it counts as 0, since the cap stops
    // a polluter from adding ecology.
    if (eco < 0 && (units.isCategoryOf(type.m_category_id, CATEGORY_HOUSE) ||
                    units.isCategoryOf(type.m_category_id, CATEGORY_INDUSTRIAL)))
        return std::min(eco + m_eco_effect, 0);
    return eco;
}

void cGameBase::updateEcoValue()
{
    RUK_TRY
    Float effect = 0.0f;
    Float mult = 1.0f;
    m_cleaners.clear();
    for (const cUnitPtr& unit : m_units)
    {
        const Bool working = unit->isWorking();
        if (working)
            effect = effect + unit->ecoEffect();
        const Float m = unit->ecoMult();
        if (m > 0 && (working || unit->getState() == US_UPGRADE))
            mult = mult * m;
        if (working && (unit->isTypeOf(UNIT_TYPE_AIR_CONTROL) || unit->isTypeOf(UNIT_TYPE_WATER_CLEANER)))
            m_cleaners.push_back(unit.get());
    }
    // Must be set before the second pass, where ecoShare uses it.
    m_eco_effect = roundHalfUp(effect);

    Int eco = m_base_ecology;
    for (const cUnitPtr& unit : m_units)
    {
        if (!unit->canModifyEcology())
            continue;
        eco = eco + ecoShare(*unit->unitType(), unit->ecoValue());
    }
    // Only a positive total is scaled; a multiplier above 1 would push a negative one further
    // down.
    if (eco > 0)
        eco = roundHalfUp(static_cast<Float>(eco * mult));

    updateAmbientSounds(eco);
    m_eco_value = eco;
    m_goals.updateOneParamGoal(eco, GOAL_ECOLOGY);
    for (cUnit* cleaner : m_cleaners)
        cleaner->showNoEcoIcon(m_eco_value <= 0);
    RUK_CATCH("void cGameBase::updateEcoValue()")
}
