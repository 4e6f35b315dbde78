// Reading a unit type entry of the unit descriptions.
#include "Units/cUnitType.h"
#include "Units/cUnitsConfig.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "Config/GameStatics.h"
#include "utils/fromString.h"
#include "utils/utf8.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// Names the units file and the type, so the faulty entry can be found from the message alone.
[[noreturn]] void badValue(const String& type, const char* attribute, const String& value)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                String(cUnitsConfig::UNITS_FILE) + ": unit type '" + type + "' has the bad \"" + attribute +
                    "\" value " + value,
                "cUnitType::loadXML");
}

// The type of the field picks the fromString conversion, so changing a member's type also changes
// how its attribute is parsed.
template <class T>
void read(iXml* xml, const char* name, T& value)
{
    fromString(value, xml->getAttribute(name));
}

// The children of the list element in enumeration order, each loaded into a new record.
template <class T, class Load>
void loadRecords(iXml* parent, const char* list_name, std::vector<T>& records, Load load)
{
    // Records are appended and never cleared here, and a missing list leaves them as they are. A
    // child that cannot be fetched is skipped, so later records move up one index.
    iXml* list = nullptr;
    if (!parent->getChild(list_name, list))
        return;
    const UInt count = list->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* child = nullptr;
        if (list->getChild(i, child))
            records.push_back(load(child));
    }
}

// A cell count truncated toward zero; a number no footprint can have is a data error.
Int cellCount(const String& type, Float value)
{
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The check comes before the cast because converting a float that does not fit an Int is
    // undefined. 2.9 gives 2 and -2.9 gives -2.
    if (!(value > -1000.0f && value < 1000.0f))
        badValue(type, "Height", std::to_string(value));
    return static_cast<Int>(value);
}

void loadResUp(iXml* xml, cGameResources& res_up)
{
    iXml* child = nullptr;
    if (xml->getChild("ResUp", child))
        res_up.loadXML(child);
}

// Without a "Plan" element the plan keeps price 0 and level 0, which isAvailable() takes as open
// from the start.
void loadPlan(iXml* xml, sPlanInfo& plan)
{
    iXml* child = nullptr;
    if (xml->getChild("Plan", child))
        plan.loadXML(child);
}
}

void sPlanInfo::loadXML(iXml* xml_doc)
{
    RUK_TRY
    m_name = decodeUtf8(xml_doc->getAttribute("Name"));
    m_descr = decodeUtf8(xml_doc->getAttribute("Descr"));
    read(xml_doc, "Price", m_price);
    read(xml_doc, "Level", m_level);
    RUK_CATCH("void sPlanInfo::loadXML( iXml* xml_doc )")
}

void sLevelValues::loadLevelValues(iXml* xml)
{
    read(xml, "RentValue", m_rent_value);
    read(xml, "PowerConsumption", m_power_consumption);
    read(xml, "PowerSupply", m_power_supply);
    read(xml, "EcoParam", m_eco_param);
    read(xml, "PplValue", m_ppl_value);
    read(xml, "RentBonus", m_rent_bonus);
    read(xml, "PplBonus", m_ppl_bonus);
    read(xml, "PplMax", m_ppl_max);
    read(xml, "EcoBonus", m_eco_bonus);
    read(xml, "EcoEffect", m_eco_effect);
    read(xml, "BankBonus", m_bank_bonus);
    read(xml, "EcoSideEffect", m_eco_side_effect);
    read(xml, "EcoSellBuyBonus", m_eco_sell_buy_bonus);
    read(xml, "PplSideEffect", m_ppl_side_effect);
    read(xml, "EcoMult", m_eco_mult);
    read(xml, "PowerMult", m_power_mult);
}

void sFeature::loadXML(iXml* xml_doc)
{
    RUK_TRY
    loadLevelValues(xml_doc);
    loadResUp(xml_doc, m_res_up);
    loadPlan(xml_doc, m_plan);
    RUK_CATCH("void sFeature::loadXML( iXml* xml_doc )")
}

Bool sFeature::isAvailable() const
{
    RUK_TRY
    if (m_plan.m_level <= 0)
        return true;
    // Reaching the level is enough: a plan of level 5 is open at a stored 5 and closed at 4.
    return cProfile::getInt(PROFILE_MAX_LAUNCHED_LVL) >= m_plan.m_level;
    RUK_CATCH("ruk::Bool sFeature::isAvailable()")
}

void cUnitUpgrade::loadXML(iXml* up_xml)
{
    RUK_TRY
    read(up_xml, "MoveSpeed", m_move_speed);
    read(up_xml, "Acceleration", m_acceleration);
    read(up_xml, "UpgradeTime", m_upgrade_time);
    read(up_xml, "ProduceTime", m_produce_time);
    loadLevelValues(up_xml);
    loadResUp(up_xml, m_res_up);
    loadPlan(up_xml, m_plan);
    // loadRecords() appends, and the index of a weight is its district, so old entries must go
    // first.
    m_districts.clear();
    loadRecords(up_xml, "Districts", m_districts, [](iXml* district) {
        // A district without "w" still takes its place with weight 0, which keeps the districts
        // after it at their own index.
        Int weight = 0;
        read(district, "w", weight);
        return weight;
    });
    RUK_CATCH("void cUnitUpgrade::loadXML( iXml* up_xml )")
}

// m_name must be set before the call, as the error messages use it. The upgrade and feature lists
// are appended to, so an entry belongs in a freshly made type object.
void cUnitType::loadXML(iXml* item_xml)
{
    RUK_TRY
    read(item_xml, "Rent", m_rent);
    read(item_xml, "Power", m_power);
    read(item_xml, "Blackout", m_blackout);
    read(item_xml, "Ecology", m_ecology);
    read(item_xml, "Trade", m_trade);
    read(item_xml, "Damage", m_damage);
    read(item_xml, "Population", m_population);
    read(item_xml, "Size", m_size);
    read(item_xml, "Offset", m_offset);
    Vector2 height(0, 0);
    // Read as a float pair and then cut to whole cells one by one, so either half can be refused.
    read(item_xml, "Height", height);
    m_height[0] = cellCount(m_name, height.x);
    m_height[1] = cellCount(m_name, height.y);
    read(item_xml, "rows", m_rows);
    if (m_blackout < 0)
        badValue(m_name, "Blackout", std::to_string(m_blackout));

    loadRecords(item_xml, "Upgrades", m_upgrades, [](iXml* up_xml) {
        cUnitUpgradePtr upgrade(new cUnitUpgrade());
        upgrade->loadXML(up_xml);
        return upgrade;
    });
    // Guarantees a first upgrade, with zero values, for code that takes front() without asking.
    if (m_upgrades.empty())
        m_upgrades.push_back(cUnitUpgradePtr(new cUnitUpgrade()));
    auto loadFeature = [](iXml* feature_xml) {
        sFeature feature;
        feature.loadXML(feature_xml);
        return feature;
    };
    // The order of the children sets the levels: the first child is feature level 0, the next one
    // level 1.
    loadRecords(item_xml, "PowerUps", m_power_features, loadFeature);
    loadRecords(item_xml, "EcoUps", m_eco_features, loadFeature);
    // Has to come last, since the tables are summed from the upgrades and both feature lists read
    // above.
    precalculateParams();
    RUK_CATCH("void cUnitType::loadXML( iXmlCPtr item_xml )")
}
