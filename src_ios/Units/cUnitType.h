#pragma once
#include "Level/cGameResources.h"
#include "core/rukTypes.h"
#include <boost/shared_ptr.hpp>
#include <vector>

namespace ruk
{
class iXml;
}

typedef ruk::Int UnitTypeId;
typedef ruk::Int UnitCategoryId;

// A plan: a named and described offer with a price, available from a game level on.
struct sPlanInfo
{
    sPlanInfo();
    void loadXML(ruk::iXml* xml_doc);

    ruk::UTFString m_name;
    ruk::UTFString m_descr;
    ruk::Int m_price;
    // 0 or less: always available.
    ruk::Int m_level;
};

// One power or eco feature level. Apart from the rent value, which replaces the type's
// rent, and the people value, the numbers add up level by level.
// The values an upgrade level and a feature level both give, read by one reader so that
// a key added for one is read for the other too.
struct sLevelValues
{
    // The attributes of the level's element; one that is missing keeps its value.
    void loadLevelValues(ruk::iXml* xml);

    ruk::Int m_rent_value = 0;
    ruk::Int m_power_consumption = 0;
    ruk::Int m_power_supply = 0;
    ruk::Int m_eco_param = 0;
    ruk::Int m_ppl_value = 0;
    ruk::Float m_rent_bonus = 0;
    ruk::Float m_ppl_bonus = 0;
    ruk::Int m_ppl_max = 0;
    ruk::Float m_eco_bonus = 0;
    ruk::Float m_eco_effect = 0;
    ruk::Float m_bank_bonus = 0;
    ruk::Float m_eco_side_effect = 0;
    ruk::Float m_eco_sell_buy_bonus = 0;
    ruk::Float m_ppl_side_effect = 0;
    ruk::Float m_eco_mult = 0;
    ruk::Float m_power_mult = 0;
};

struct sFeature : sLevelValues
{
    void loadXML(ruk::iXml* xml_doc);
    // Whether the player has reached the level of the feature's plan.
    ruk::Bool isAvailable() const;

    sPlanInfo m_plan;
    // Costs of giving the feature; its "Money" also prices repairs.
    cGameResources m_res_up;
};

// One upgrade level of a unit type.
class cUnitUpgrade : public sLevelValues
{
public:
    cUnitUpgrade();
    void loadXML(ruk::iXml* up_xml);

    ruk::Float m_move_speed;
    ruk::Float m_acceleration;
    ruk::Float m_upgrade_time;
    ruk::Float m_produce_time;
    sPlanInfo m_plan;
    // What building the unit (level 0) or reaching this level costs.
    cGameResources m_res_up;
    // Entry d: the type's weight in district d when vehicles and pedestrians spawn.
    std::vector<ruk::Int> m_districts;
};
typedef boost::shared_ptr<cUnitUpgrade> cUnitUpgradePtr;

// The static description of one entry of the unit descriptions. Read-only once loaded.
// The per-level tables hold running sums over the feature levels: entry 0 is the first
// upgrade's value, entry i + 1 adds feature i.
class cUnitType
{
public:
    typedef std::vector<ruk::Int> tIntTable;
    typedef std::vector<ruk::Float> tFloatTable;

    cUnitType();

    // Reads the entry after the registry has set the name, id and category.
    void loadXML(ruk::iXml* item_xml);
    void precalculateParams();

    // Per-level lookups: lvl is the unit's feature level of the table's kind, -1 for
    // none. A level beyond the feature list throws.
    ruk::Float getRentBonus(ruk::Int lvl) const;
    ruk::Float getPplBonus(ruk::Int lvl) const;
    ruk::Float getEcoBonus(ruk::Int lvl) const;
    ruk::Float getBankBonus(ruk::Int lvl) const;
    ruk::Float getEcoSideEffect(ruk::Int lvl) const;
    ruk::Float getEcoSellBuyBonus(ruk::Int lvl) const;
    ruk::Float getPplSideEffect(ruk::Int lvl) const;
    ruk::Float getEcoMult(ruk::Int lvl) const;
    ruk::Int getPplMax(ruk::Int lvl) const;
    ruk::Float getPowerMult(ruk::Int lvl) const;
    // The same rule for the tables the unit reads directly.
    template <class T>
    static const T& lookup(const std::vector<T>& table, ruk::Int lvl);

    ruk::Int getInitialRent() const;
    // "Money" over all upgrades.
    ruk::Int getBuildMoney() const;
    // Workers that giving feature level 0, 1 or 2 needs.
    ruk::Int getPriceInMen(ruk::Int feature_lvl) const;
    ruk::Int ecoUpPriceInMoney(ruk::Int feature_lvl) const;
    ruk::Int powerUpPriceInMoney(ruk::Int feature_lvl) const;
    // eco_value -1 stands for the running level's ecology value.
    ruk::Int getRent(const ruk::Int& money, const ruk::Int& eco_up_lvl, const ruk::Int& dyn_ppl_value,
                     ruk::Int eco_value = -1) const;

    ruk::String m_name;
    UnitTypeId m_type_id;
    UnitCategoryId m_category_id;
    ruk::Bool m_rent;
    ruk::Bool m_power;
    ruk::Int m_blackout;
    ruk::Bool m_ecology;
    ruk::Bool m_trade;
    ruk::Bool m_population;
    ruk::Vector2 m_size;
    ruk::Int m_height[2];
    ruk::Vector2 m_offset;
    ruk::Int m_rows;
    ruk::Int m_damage;
    std::vector<cUnitUpgradePtr> m_upgrades;
    std::vector<sFeature> m_power_features;
    std::vector<sFeature> m_eco_features;

    tIntTable m_lvl_eco_param;
    tIntTable m_lvl_power_consumption;
    tIntTable m_lvl_power_supply;
    tIntTable m_lvl_ppl_max;
    tFloatTable m_lvl_rent_bonus;
    tFloatTable m_lvl_ppl_bonus;
    tFloatTable m_lvl_eco_bonus;
    tFloatTable m_lvl_bank_bonus;
    tFloatTable m_lvl_eco_side_effect;
    tFloatTable m_lvl_ppl_side_effect;
    tFloatTable m_lvl_eco_sell_buy_bonus;
    tFloatTable m_lvl_eco_effect;
    tFloatTable m_lvl_eco_mult;
    tFloatTable m_lvl_power_mult;
};
typedef boost::shared_ptr<cUnitType> cUnitTypePtr;

// Throws the engine's invalid-parameters exception naming the table and level.
[[noreturn]] void throwFeatureLevelOutOfRange(ruk::Int lvl, size_t features);

template <class T>
const T& cUnitType::lookup(const std::vector<T>& table, ruk::Int lvl)
{
    size_t index = lvl < 0 ? 0 : static_cast<size_t>(lvl) + 1;
    if (index >= table.size())
        throwFeatureLevelOutOfRange(lvl, table.empty() ? 0 : table.size() - 1);
    return table[index];
}
