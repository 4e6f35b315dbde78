#pragma once
#include "Units/cDictionary.h"
#include "Units/cUnitType.h"
#include "utils/cSingleton.h"
#include <list>
#include <map>

typedef std::list<cUnitTypePtr> tIntToUnitTypeMap;

// The registry of unit types: numbers every type and category name of the unit
// descriptions and keeps the loaded types for the rest of the run.
class cUnitsConfig : public ruk::cSingleton<cUnitsConfig>
{
public:
    static const char* const UNITS_FILE;

    cUnitsConfig();
    ~cUnitsConfig() override;

    void loadUnitTypes();
    cUnitTypePtr createUnitType(const ruk::String& name, ruk::iXml* item_xml);

    // Unknown names throw the engine's item-not-found exception naming them.
    UnitTypeId unitIntType(const ruk::String& type_name) const;
    // The id of a type name, -1 when the registry has none of that name.
    UnitTypeId findUnitType(const ruk::String& type_name) const;
    const ruk::String& unitTypeName(const UnitTypeId& id) const;
    // Empty for an id that no type has.
    cUnitTypePtr getUnitType(UnitTypeId id) const;
    // category_name must be lower case, as the descriptions' categories are read.
    UnitCategoryId unitIntCategory(const ruk::String& category_name) const;
    // The id of a category name, -1 when no type of the descriptions has it.
    UnitCategoryId findUnitCategory(const ruk::String& category_name) const;
    ruk::Bool isCategoryOf(UnitCategoryId category_id, const ruk::String& category_name) const;
    // Appends every type of the category in ascending id; types_v is not emptied.
    void getUnitTypesByCategory(tIntToUnitTypeMap& types_v, const ruk::String& category) const;

private:
    cDictionary m_types_dict;
    cDictionary m_categories_dict;
    std::map<UnitTypeId, cUnitTypePtr> m_types;
};
