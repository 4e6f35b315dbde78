// A unit's values, prices and costs.
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include <OgreException.h>
#include <algorithm>

using namespace ruk;

// Works out a unit's figures from its type's tables, its own levels and the state of its level,
// and changes nothing in the unit. Power figures are looked up by the power-up level, and eco,
// rent and bank figures by the eco-up level. Sale prices build on one another: the invested money
// gives the slow price, and the slow price gives the fast one. Repair costs start from the
// resources of the reached upgrades, demolition money from the type's build money. getProblem
// brings rent, bonuses and level totals together in one set of flags.
cGameBase& cUnit::level() const
{
    if (!m_game_base)
        refuse("it belongs to no level");
    return *m_game_base;
}

Int cUnit::powerSupply() const { return cUnitType::lookup(unitType()->m_lvl_power_supply, m_power_up_level); }

Int cUnit::powerConsumption() const
{
    return cUnitType::lookup(unitType()->m_lvl_power_consumption, m_power_up_level);
}

Int cUnit::ecoValue() const { return cUnitType::lookup(unitType()->m_lvl_eco_param, m_eco_up_level); }

Float cUnit::ecoEffect() const { return cUnitType::lookup(unitType()->m_lvl_eco_effect, m_eco_up_level); }

Float cUnit::ecoBonus() const { return unitType()->getEcoBonus(m_eco_up_level); }

Float cUnit::ecoMult() const { return unitType()->getEcoMult(m_eco_up_level); }

Float cUnit::rentBonus() const { return unitType()->getRentBonus(m_eco_up_level); }

Float cUnit::bankBonus() const { return unitType()->getBankBonus(m_eco_up_level); }

Float cUnit::powerMult() const { return unitType()->getPowerMult(m_power_up_level); }

Int cUnit::rentValue(Bool with_eco_side_effect) const
{
    RUK_TRY
    Float rent = static_cast<Float>(unitType()->getRent(level().getMoney(), m_eco_up_level, m_workers));
    if (with_eco_side_effect && isCategoryOf(CATEGORY_HOUSE))
    {
        // The side rent is a fraction of the base rent: 200 with m_eco_side_rent at 0.1 gives 220,
        // and roundPrice is applied after that.
        const Float side = rent * m_eco_side_rent;
        rent = rent + side;
    }
    return roundPrice(rent);
    RUK_CATCH("ruk::Int cUnit::rentValue( Bool with_eco_side_effect )")
}

// The bonus is a share of the level's house and other rent together, not of this unit's rent:
// totals of 300 and 100 with a bonus of 0.1 give 40 before roundPrice. The totals are read as they
// stand, so they must be up to date before the call.
Int cUnit::rentWithBonus() const
{
    RUK_TRY
    const Float bonus = rentBonus();
    // A NaN bonus is no bonus either.
    if (!(bonus > 0))
        return 0;
    const Int total = level().m_house_rent + level().m_other_rent;
    return roundPrice(static_cast<Float>(total) * bonus);
    RUK_CATCH("ruk::Int cUnit::rentWithBonus()")
}

Int cUnit::pplValue(Bool with_ppl_side_effect) const
{
    RUK_TRY
    Int ppl = currentUpgrade()->m_ppl_value;
    // Only the current feature of each kind, not the levels below it.
    if (m_power_up_level > -1)
        ppl += currentPowerFeature().m_ppl_value;
    if (m_eco_up_level > -1)
        ppl += currentEcoFeature().m_ppl_value;
    if (with_ppl_side_effect && isCategoryOf(CATEGORY_HOUSE))
        ppl += m_ppl_side_value;
    return ppl;
    RUK_CATCH("ruk::Int cUnit::pplValue( Bool with_ppl_side_effect )")
}

Int cUnit::upgradesResource(const char* name) const
{
    // The returned upgrade is dropped; the call comes first because the loop below indexes by the
    // same level.
    currentUpgrade();
    const cUnitTypePtr ut = unitType();
    Int sum = 0;
    // Costs add up over the levels: at upgrade level 2 the entries 0, 1 and 2 are summed.
    for (Int i = 0; i <= m_upgrade_level; ++i)
        sum += ut->m_upgrades[static_cast<size_t>(i)]->m_res_up.getItemValue(name);
    return sum;
}

Int cUnit::investedMoney() const
{
    if (m_power_up_level > -1)
        currentPowerFeature();
    if (m_eco_up_level > -1)
        currentEcoFeature();
    const cUnitTypePtr ut = unitType();
    Int invested = upgradesResource(RES_MONEY);
    // Feature levels start at -1 for none, so such a unit skips the loop, while level 0 already
    // counts one feature.
    for (Int i = 0; i <= m_power_up_level; ++i)
        invested += ut->powerUpPriceInMoney(i);
    for (Int i = 0; i <= m_eco_up_level; ++i)
        invested += ut->ecoUpPriceInMoney(i);
    return invested;
}

Int cUnit::sellSlowPrice(Bool for_sell, Bool with_eco_side_effect) const
{
    RUK_TRY
    const cGameConfig& cfg = cGameConfig::loaded();
    // The waste factor matters for buying alone; waste that is being sold takes the same factor as
    // any other unit.
    const Float k = for_sell                       ? cfg.sell_price_k
                    : isCategoryOf(CATEGORY_WASTE) ? cfg.buy_waste_price_k
                                                   : cfg.buy_price_k;
    Float price = k * static_cast<Float>(investedMoney());
    if (with_eco_side_effect)
    {
        const Float side = price * m_eco_side_price;
        price = price + side;
    }
    // Rounded before the multiplier.
    const Int n = roundHalfUp(price) * cfg.houses_rent_kk;
    return roundPrice(static_cast<Float>(n));
    RUK_CATCH("ruk::Int cUnit::sellSlowPrice( Bool for_sell, Bool with_eco_side_effect )")
}

// Starts from the slow sale price, already rounded and with the eco side effect in it, and rounds
// again after its own factor. A change to sellSlowPrice therefore moves both prices.
Int cUnit::sellFastPrice() const
{
    RUK_TRY
    return roundPrice(cGameConfig::loaded().sell_fast_price_k * static_cast<Float>(sellSlowPrice(true, true)));
    RUK_CATCH("ruk::Int cUnit::sellFastPrice()")
}

Int cUnit::repairMoneyValue() const
{
    RUK_TRY
    if (m_power_up_level > -1)
        currentPowerFeature();
    if (m_eco_up_level > -1)
        currentEcoFeature();
    const cUnitTypePtr ut = unitType();
    // The features' own costs, not their prices.
    Int money = upgradesResource(RES_MONEY);
    for (Int i = 0; i <= m_power_up_level; ++i)
        money += ut->m_power_features[static_cast<size_t>(i)].m_res_up.getItemValue(RES_MONEY);
    for (Int i = 0; i <= m_eco_up_level; ++i)
        money += ut->m_eco_features[static_cast<size_t>(i)].m_res_up.getItemValue(RES_MONEY);
    return roundPrice(cGameConfig::loaded().repair_mats_factor * static_cast<Float>(money));
    RUK_CATCH("ruk::Int cUnit::repairMoneyValue()")
}

// Men come from the upgrades alone; power and eco features add none. The count is rounded by
// roundHalfUp, not by roundPrice as money is.
Int cUnit::repairMenValue() const
{
    RUK_TRY
    return roundHalfUp(cGameConfig::loaded().repair_men_factor * static_cast<Float>(upgradesResource(RES_MEN)));
    RUK_CATCH("ruk::Int cUnit::repairMenValue()")
}

Float cUnit::repairTime() const
{
    RUK_TRY
    currentUpgrade();
    const cUnitTypePtr ut = unitType();
    Float time = 0;
    for (Int i = 0; i <= m_upgrade_level; ++i)
        time += ut->m_upgrades[static_cast<size_t>(i)]->m_upgrade_time;
    return cGameConfig::loaded().repair_time_factor * time;
    RUK_CATCH("ruk::Float cUnit::repairTime()")
}

Int cUnit::destroyMenValue() const
{
    RUK_TRY
    return roundHalfUp(cGameConfig::loaded().destroy_men_factor * static_cast<Float>(upgradesResource(RES_MEN)));
    RUK_CATCH("ruk::Int cUnit::destroyMenValue()")
}

// Waste alone has this sum; any other unit gives 0.
Int cUnit::destroyInMoney() const
{
    RUK_TRY
    if (!isWaste())
        return 0;
    return roundPrice(cGameConfig::loaded().destroy_resin_k * static_cast<Float>(unitType()->getBuildMoney()));
    RUK_CATCH("ruk::Int cUnit::destroyInMoney()")
}

Int cUnit::destroyOutMoney() const
{
    RUK_TRY
    const Float k = m_damaged ? cGameConfig::loaded().destroy_resout_cracked : cGameConfig::loaded().destroy_resout_k;
    return roundPrice(k * static_cast<Float>(unitType()->getBuildMoney()));
    RUK_CATCH("ruk::Int cUnit::destroyOutMoney()")
}

// An eco unit has its side effect in any state but demolition. Outside that category the answer
// rests on isGarbage alone, whatever the state.
Bool cUnit::isGenerateSideEcoEffect() const
{
    if (isCategoryOf(CATEGORY_ECO_UNIT))
        return m_state != US_DESTROY;
    return isGarbage();
}

Bool cUnit::isGenerateSidePplEffect() const
{
    return !m_damaged && m_player && m_power_on && isCategoryOf(CATEGORY_COMMERCIAL) && m_state != US_DESTROY &&
           m_state != US_BUILD;
}

// Levels count from 0, so a type with three upgrades is at its maximum at level 2.
Bool cUnit::hasMaxUpgrade() const
{
    return m_upgrade_level == static_cast<Int>(unitType()->m_upgrades.size()) - 1;
}

Bool cUnit::canModifyEcology() const
{
    // A damaged unit keeps counting while it harms the ecology.
    return unitType()->m_ecology && m_state != US_BUILD && (!m_damaged || ecoValue() < 0);
}

// Returns a bit mask, so several problems can be told at once: a unit that is not working, with no
// owner and no power, gives 1 + 2 = 3. Zero means that no test matched.
Int cUnit::getProblem() const
{
    RUK_TRY
    Int problem = 0;
    if (!isWorking())
    {
        if (!m_player)
            problem |= 1;
        if (m_damaged)
            problem |= 4;
        if (!m_power_on)
            problem |= 2;
    }
    // The tests from here on run for a working unit too. Each one first asks whether the unit has
    // the ability at all, so a type without room for workers is not flagged for having none.
    if (unitType()->getPplMax(m_eco_up_level) > 0 && m_workers == 0)
        problem |= 8;
    if (bankBonus() > 0 && !(rentValue(true) > 0))
        problem |= 16;
    if (rentBonus() > 0 && !(level().m_total_rent > 0))
        problem |= 32;
    if ((ecoBonus() > 0 || ecoMult() > 0) && !(level().m_eco_value > 0))
        problem |= 64;
    return problem;
    RUK_CATCH("ruk::Int cUnit::getProblem()")
}

Float cUnit::specialProgressValue() const
{
    // A type of one upgrade has no levels to count: its one level is the whole way.
    const Int levels = std::max<Int>(1, static_cast<Int>(unitType()->m_upgrades.size()) - 1);
    // Pulling down counts the levels backwards. With four upgrades there are three steps, so level
    // 1 is 1/3 when building and 2/3 when demolishing.
    const Int done = m_special_build ? m_upgrade_level : levels - m_upgrade_level;
    return static_cast<Float>(done) / static_cast<Float>(levels);
}
