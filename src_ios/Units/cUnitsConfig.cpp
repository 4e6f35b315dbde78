/*
 * Reads the unit descriptions when the registry is constructed and answers lookups from the
 * result. Two dictionaries turn type and category names into ids, and a map holds the loaded type
 * under its type id. A caller therefore goes from name to id first and from id to type second. The
 * lookups built on require reject unknown names, while those built on find let the caller test for
 * them.
 */
#include "Units/cUnitsConfig.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include <OgreStringConverter.h>

using namespace ruk;

const char* const cUnitsConfig::UNITS_FILE = "Units/Units.xml";

cUnitsConfig::cUnitsConfig()
{
    RUK_TRY
    loadUnitTypes();
    RUK_CATCH("cUnitsConfig::cUnitsConfig()")
}

cUnitsConfig::~cUnitsConfig() {}

void cUnitsConfig::loadUnitTypes()
{
    RUK_TRY
    cXmlResourcePtr document = cXmlManager::getSingletonPtr()->getXml(UNITS_FILE);
    iXml* root = document->getXml();
    const UInt count = root->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* item = nullptr;
        if (!root->getChild(i, item))
            continue;
        const String& name = item->getAttribute("Name");
        // A nameless entry could not be looked up by name, so it gets no id and no type.
        if (name.empty())
            continue;
        createUnitType(name, item);
    }
    RUK_CATCH("void cUnitsConfig::loadUnitTypes()")
}

cUnitTypePtr cUnitsConfig::createUnitType(const String& name, iXml* item_xml)
{
    RUK_TRY
    cUnitTypePtr type(new cUnitType());
    type->m_type_id = m_types_dict.idOf(name);
    type->m_name = name;
    String category = item_xml->getAttribute("Category");
    // The category is folded to lower case in a local copy, so "Garbage" and "garbage" share one
    // id.
    Ogre::StringUtil::toLowerCase(category);
    type->m_category_id = m_categories_dict.idOf(category);
    // The ids and the name are set before this call, so they are in place while the type reads its
    // description.
    type->loadXML(item_xml);
    // Indexing replaces a type already stored under this id, so the later of two such descriptions
    // wins.
    m_types[type->m_type_id] = type;
    return type;
    RUK_CATCH("cUnitTypePtr cUnitsConfig::createUnitType( const String& name, iXml* item_xml )")
}

UnitTypeId cUnitsConfig::unitIntType(const String& type_name) const
{
    RUK_TRY
    return m_types_dict.require(type_name, "unit type");
    RUK_CATCH("UnitTypeId cUnitsConfig::unitIntType( const String& type_name ) const")
}

UnitTypeId cUnitsConfig::findUnitType(const String& type_name) const { return m_types_dict.find(type_name); }

const String& cUnitsConfig::unitTypeName(const UnitTypeId& id) const { return m_types_dict.nameOf(id); }

cUnitTypePtr cUnitsConfig::getUnitType(UnitTypeId id) const
{
    auto found = m_types.find(id);
    return found == m_types.end() ? cUnitTypePtr() : found->second;
}

UnitCategoryId cUnitsConfig::unitIntCategory(const String& category_name) const
{
    RUK_TRY
    return m_categories_dict.require(category_name, "unit category");
    RUK_CATCH("UnitCategoryId cUnitsConfig::unitIntCategory( const String& category_name ) const")
}

UnitCategoryId cUnitsConfig::findUnitCategory(const String& category_name) const
{
    return m_categories_dict.find(category_name);
}

Bool cUnitsConfig::isCategoryOf(UnitCategoryId category_id, const String& category_name) const
{
    // An unknown category name throws here instead of comparing as false, because the name goes
    // through unitIntCategory.
    RUK_TRY
    return category_id == unitIntCategory(category_name);
    RUK_CATCH("Bool cUnitsConfig::isCategoryOf(UnitCategoryId category_id, const String& category_name) const")
}

void cUnitsConfig::getUnitTypesByCategory(tIntToUnitTypeMap& types_v, const String& category) const
{
    // The name is resolved before the loop, so an unknown category throws while types_v is still
    // untouched.
    RUK_TRY
    const UnitCategoryId category_id = unitIntCategory(category);
    for (const auto& entry : m_types)
        if (entry.second->m_category_id == category_id)
            types_v.push_back(entry.second);
    RUK_CATCH("void cUnitsConfig::getUnitTypesByCategory( tIntToUnitTypeMap& types_v, const String& category )")
}
