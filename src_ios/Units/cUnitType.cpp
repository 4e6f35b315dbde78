/*
 * Turns the values read for a unit type into per-level lookup tables and works out its prices and
 * rent from them. precalculateParams() must run once the upgrade and feature lists are filled,
 * since the level getters read its tables and throw while those are empty. Prices start from the
 * resource costs summed over the upgrades. getRent() joins both sides: a base rent from the
 * upgrade or the eco feature, plus bonuses looked up in the tables for the same level.
 */
#include "Units/cUnitType.h"
#include "Config/GameStatics.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include <OgreException.h>
#include <cmath>

using namespace ruk;

namespace
{
// Entry 0 is the first upgrade's value, entry i + 1 adds feature i's value.
template <class T>
void buildTable(std::vector<T>& table, const cUnitUpgrade& first, const std::vector<sFeature>& features,
                T sLevelValues::*value)
{
    // One entry more than there are features leaves room for level -1 at index 0. Every entry is
    // overwritten, so a second run gives the same sums. A first value of 10 with features adding 2
    // and 3 gives 10, 12, 15.
    table.resize(features.size() + 1);
    table[0] = first.*value;
    for (size_t i = 0; i < features.size(); ++i)
    {
        T sum = table[i] + features[i].*value;
        table[i + 1] = sum;
    }
}
}

// Takes the count of features, not the table size, which is one larger. It must not return:
// lookup() and getRent() index right after the check that calls it.
void throwFeatureLevelOutOfRange(Int lvl, size_t features)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                "Feature level " + std::to_string(lvl) + " is out of range: the type has " +
                    std::to_string(features) + " feature levels",
                "cUnitType");
}

sPlanInfo::sPlanInfo() : m_price(0), m_level(0) {}

cUnitUpgrade::cUnitUpgrade() : m_move_speed(0), m_acceleration(0), m_upgrade_time(0), m_produce_time(0) {}

cUnitType::cUnitType()
    : m_type_id(-1), m_category_id(-1), m_rent(false), m_power(false), m_blackout(0), m_ecology(false),
      m_trade(false), m_population(false), m_size(0, 0), m_height{0, 0}, m_offset(0, 0), m_rows(0), m_damage(0)
{
}

// The tables are snapshots: a later change to the upgrades or features shows in them after another
// run. The rent value gets no table because getRent() reads it from the feature itself.
void cUnitType::precalculateParams()
{
    RUK_TRY
    if (m_upgrades.empty())
        m_upgrades.push_back(cUnitUpgradePtr(new cUnitUpgrade()));
    const cUnitUpgrade& first = *m_upgrades.front();
    buildTable(m_lvl_eco_param, first, m_eco_features, &sLevelValues::m_eco_param);
    // The power tables follow the power feature list and the others the eco list, so each must be
    // read with the unit's level of the same kind.
    buildTable(m_lvl_power_consumption, first, m_power_features, &sLevelValues::m_power_consumption);
    buildTable(m_lvl_power_supply, first, m_power_features, &sLevelValues::m_power_supply);
    buildTable(m_lvl_ppl_max, first, m_eco_features, &sLevelValues::m_ppl_max);
    buildTable(m_lvl_rent_bonus, first, m_eco_features, &sLevelValues::m_rent_bonus);
    buildTable(m_lvl_ppl_bonus, first, m_eco_features, &sLevelValues::m_ppl_bonus);
    buildTable(m_lvl_eco_bonus, first, m_eco_features, &sLevelValues::m_eco_bonus);
    buildTable(m_lvl_bank_bonus, first, m_eco_features, &sLevelValues::m_bank_bonus);
    buildTable(m_lvl_eco_side_effect, first, m_eco_features, &sLevelValues::m_eco_side_effect);
    buildTable(m_lvl_ppl_side_effect, first, m_eco_features, &sLevelValues::m_ppl_side_effect);
    buildTable(m_lvl_eco_sell_buy_bonus, first, m_eco_features, &sLevelValues::m_eco_sell_buy_bonus);
    buildTable(m_lvl_eco_effect, first, m_eco_features, &sLevelValues::m_eco_effect);
    buildTable(m_lvl_eco_mult, first, m_eco_features, &sLevelValues::m_eco_mult);
    buildTable(m_lvl_power_mult, first, m_power_features, &sLevelValues::m_power_mult);
    RUK_CATCH("void cUnitType::precalculateParams()")
}

// With two eco features, lvl -1 reads entry 0, lvl 1 reads entry 2 and lvl 2 throws.
Float cUnitType::getRentBonus(Int lvl) const { return lookup(m_lvl_rent_bonus, lvl); }
Float cUnitType::getPplBonus(Int lvl) const { return lookup(m_lvl_ppl_bonus, lvl); }
Float cUnitType::getEcoBonus(Int lvl) const { return lookup(m_lvl_eco_bonus, lvl); }
Float cUnitType::getBankBonus(Int lvl) const { return lookup(m_lvl_bank_bonus, lvl); }
Float cUnitType::getEcoSideEffect(Int lvl) const { return lookup(m_lvl_eco_side_effect, lvl); }
Float cUnitType::getEcoSellBuyBonus(Int lvl) const { return lookup(m_lvl_eco_sell_buy_bonus, lvl); }
Float cUnitType::getPplSideEffect(Int lvl) const { return lookup(m_lvl_ppl_side_effect, lvl); }
Float cUnitType::getEcoMult(Int lvl) const { return lookup(m_lvl_eco_mult, lvl); }
Int cUnitType::getPplMax(Int lvl) const { return lookup(m_lvl_ppl_max, lvl); }
Float cUnitType::getPowerMult(Int lvl) const { return lookup(m_lvl_power_mult, lvl); }

Int cUnitType::getInitialRent() const
{
    RUK_TRY
    return m_upgrades.empty() ? 0 : m_upgrades.front()->m_rent_value;
    RUK_CATCH("ruk::Int cUnitType::getInitialRent()")
}

// Sums every upgrade and not just the first: upgrades costing 100 and 250 give 350.
// ecoUpPriceInMoney() builds on this total.
Int cUnitType::getBuildMoney() const
{
    RUK_TRY
    Int money = 0;
    for (const cUnitUpgradePtr& upgrade : m_upgrades)
        money += upgrade->m_res_up.getItemValue(RES_MONEY);
    return money;
    RUK_CATCH("ruk::Int cUnitType::getBuildMoney()")
}

// The share of the men grows with the level and is rounded up: with 5 men over all upgrades, level
// 0 needs 3 (2.5), level 1 needs 4 (3.75) and level 2 all 5. The length of the type's feature
// lists is not checked.
Int cUnitType::getPriceInMen(Int feature_lvl) const
{
    RUK_TRY
    if (feature_lvl < 0)
        throwFeatureLevelOutOfRange(feature_lvl, 3);
    Float men = 0;
    for (const cUnitUpgradePtr& upgrade : m_upgrades)
        men += static_cast<Float>(upgrade->m_res_up.getItemValue(RES_MEN));
    // Levels beyond the third cost the full count, as the third does.
    Float price = men;
    if (feature_lvl == 0)
        price = std::ceil(men * 0.5f);
    else if (feature_lvl == 1)
        price = std::ceil(men * 0.75f);
    return static_cast<Int>(price);
    RUK_CATCH("ruk::Int cUnitType::getPriceInMen( Int feature_lvl )")
}

Int cUnitType::ecoUpPriceInMoney(Int feature_lvl) const
{
    RUK_TRY
    Float money = static_cast<Float>(getBuildMoney());
    // The level's factor divides the build money, so a larger factor makes the feature cheaper.
    Float price = money / cGameConfig::getSingletonPtr()->ecoUpgradeK(feature_lvl);
    return roundPrice(price);
    RUK_CATCH("ruk::Int cUnitType::ecoUpPriceInMoney( Int feature_lvl )")
}

Int cUnitType::powerUpPriceInMoney(Int feature_lvl) const
{
    RUK_TRY
    return ecoUpPriceInMoney(feature_lvl);
    RUK_CATCH("ruk::Int cUnitType::powerUpPriceInMoney( Int feature_lvl )")
}

// The level replaces the base rent, while the bonuses are running sums. Base 20, 30 people capped
// at 24 with bonus 0.5, ecology 10 with bonus 0.5 and money 1000 with bank bonus 2 give 20 + 12 +
// 5 + 20 = 57.
Int cUnitType::getRent(const Int& money, const Int& eco_up_lvl, const Int& dyn_ppl_value, Int eco_value) const
{
    RUK_TRY
    const Int lvl = eco_up_lvl;
    Int base = getInitialRent();
    if (lvl >= 0)
    {
        // The vector's operator[] checks nothing, so the level is tested first. Level -1 skips
        // this and keeps the first upgrade's rent.
        if (static_cast<size_t>(lvl) >= m_eco_features.size())
            throwFeatureLevelOutOfRange(lvl, m_eco_features.size());
        base = m_eco_features[lvl].m_rent_value;
    }
    // Houses earn the base alone; people, ecology and bank bonuses do not reach them.
    if (cUnitsConfig::getSingletonPtr()->isCategoryOf(m_category_id, CATEGORY_HOUSE))
        return base;

    Int ppl = dyn_ppl_value;
    // A cap of 0 or less means no limit on the people counted.
    Int cap = getPplMax(lvl);
    if (cap > 0 && cap < ppl)
        ppl = cap;

    Int eco = eco_value;
    if (eco == -1)
    {
        cGameBase* level = cGameBase::getRunningLevel();
        eco = level ? level->m_eco_value : 0;
    }
    // Negative ecology counts as 0, so it adds no term to the rent.
    if (eco < 1)
        eco = 0;

    Float ppl_rent = static_cast<Float>(ppl) * getPplBonus(lvl);
    Float eco_rent = static_cast<Float>(eco) * getEcoBonus(lvl);
    Float bank_product = static_cast<Float>(money) * getBankBonus(lvl);
    Float bank_rent = bank_product / 100.0f;
    // Each part is rounded by itself: two parts of 0.4 add nothing, though their sum of 0.8 would
    // round to 1.
    return base + roundHalfUp(ppl_rent) + roundHalfUp(eco_rent) + roundHalfUp(bank_rent);
    RUK_CATCH("Int cUnitType::getRent( const Int& money, const Int& eco_up_lvl, const Int& dyn_ppl_value )")
}
