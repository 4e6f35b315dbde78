/*
 * Checks how the registry of unit types turns the entries of its XML into ids, names and
 * categories, and how it answers for names and ids it does not know. Most tests hand makeUnits a
 * piece of XML and then ask the registry both ways, from name to id and back. The last two go
 * through the file itself: without it the construction fails, and with it the first level creates
 * a registry that later levels share.
 */
#include "../cGameDataFixture.h"
#include "Level/cGameBase.h"

using namespace ruk;

namespace
{
typedef cGameDataFixture UnitsConfig;

TEST_F(UnitsConfig, NumbersEntriesByElementNameThenDocumentOrder)
{
    // Elements are grouped by name before ids are given: the A entries come first, so Park is 0,
    // then the B entries in their written order, Shop 1 and Home 2. The two A entries with a
    // missing or empty Name take no id. The empty second argument leaves out the Money and Men
    // entries seen in the next test.
    cUnitsConfig& units = makeUnits("<B Name='Shop' Category='commercial'/>"
                                    "<A Name='Park' Category='Eco_Unit'/>"
                                    "<A Category='house'/>"
                                    "<A Name='' Category='house'/>"
                                    "<B Name='Home' Category='HOUSE'/>",
                                    "");
    const struct
    {
        const char* name;
        UnitTypeId id;
    } cases[] = {{"Park", 0}, {"Shop", 1}, {"Home", 2}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(units.unitIntType(c.name), c.id) << c.name;
        EXPECT_EQ(units.unitTypeName(c.id), c.name);
        EXPECT_EQ(units.getUnitType(c.id)->m_name, c.name);
        EXPECT_EQ(units.getUnitType(c.id)->m_type_id, c.id);
    }
    // 3 is the first id past the last entry, and -1 is what findUnitType gives for an unknown
    // name. Looking up an id that is not there is no error: it gives an empty name and a null
    // type.
    for (UnitTypeId unknown : {3, 7, -1})
    {
        EXPECT_EQ(units.unitTypeName(unknown), "");
        EXPECT_FALSE(units.getUnitType(unknown));
    }
    // Categories are numbered in the same order as the types. Had the nameless house entry
    // counted, house would be 1 and commercial 2.
    EXPECT_EQ(units.unitIntCategory("eco_unit"), 0);
    EXPECT_EQ(units.unitIntCategory("commercial"), 1);
    EXPECT_EQ(units.unitIntCategory("house"), 2) << "entries without a name number no category";
}

TEST_F(UnitsConfig, ResourcesComeFirst)
{
    cUnitsConfig& units = makeUnits("<Unit Name='Shop' Category='commercial'/>");
    EXPECT_EQ(units.unitIntType("Money"), 0);
    EXPECT_EQ(units.unitIntType("Men"), 1);
    EXPECT_EQ(units.unitIntType("Shop"), 2);
    EXPECT_EQ(units.unitTypeName(1), "Men");
}

TEST_F(UnitsConfig, CategoriesAreLowerCased)
{
    cUnitsConfig& units = makeUnits("<Unit Name='A' Category='House'/><Unit Name='B' Category='house'/>"
                                    "<Unit Name='C'/>");
    cUnitTypePtr a = type("A");
    EXPECT_EQ(a->m_category_id, type("B")->m_category_id);
    EXPECT_TRUE(units.isCategoryOf(a->m_category_id, "house"));
    EXPECT_FALSE(units.isCategoryOf(a->m_category_id, "res"));
    EXPECT_EQ(type("C")->m_category_id, units.unitIntCategory("")) << "no category is the empty name";
    // The category is lower-cased when read from the XML, but the name asked for is compared as
    // given, so "House" is refused although both entries resolve to "house".
    std::string trace = failure([&] { units.isCategoryOf(a->m_category_id, "House"); });
    EXPECT_NE(trace.find("Unknown unit category 'House'"), std::string::npos) << trace;
    // The trace quotes the signature as text, so its spacing has to match letter for letter.
    EXPECT_NE(trace.find("Bool cUnitsConfig::isCategoryOf(UnitCategoryId category_id, const String& category_name) "
                         "const"),
              std::string::npos)
        << trace;
}

TEST_F(UnitsConfig, UnknownNamesAreNamedInTheFailure)
{
    cUnitsConfig& units = makeUnits("<Unit Name='A' Category='house'/>");
    std::string trace = failure([&] { units.unitIntType("Gold"); });
    EXPECT_NE(trace.find("Unknown unit type 'Gold'"), std::string::npos) << trace;
    EXPECT_NE(trace.find("UnitTypeId cUnitsConfig::unitIntType( const String& type_name ) const"), std::string::npos);
    // An unknown category has to fail before anything is appended.
    tIntToUnitTypeMap list;
    EXPECT_NE(failure([&] { units.getUnitTypesByCategory(list, "castle"); }).find("Unknown unit category 'castle'"),
              std::string::npos);
    EXPECT_TRUE(list.empty());
    // findUnitType is the lookup that does not fail: it answers -1 where unitIntType raises an
    // error.
    EXPECT_EQ(units.findUnitType("Gold"), -1);
}

TEST_F(UnitsConfig, ARepeatedNameKeepsItsIdAndTakesTheLaterEntry)
{
    // Money and Men take 0 and 1, A takes 2 and B takes 3. The second A goes back to id 2 with its
    // own rows and category, so id 4 is never given out.
    cUnitsConfig& units = makeUnits("<Unit Name='A' Category='house' Rows='1' rows='1'/>"
                                    "<Unit Name='B' Category='house'/>"
                                    "<Unit Name='A' Category='special' rows='2'/>");
    EXPECT_EQ(units.unitIntType("A"), 2);
    EXPECT_EQ(units.unitIntType("B"), 3);
    cUnitTypePtr a = units.getUnitType(2);
    EXPECT_EQ(a->m_rows, 2);
    EXPECT_TRUE(units.isCategoryOf(a->m_category_id, "special"));
    EXPECT_FALSE(units.getUnitType(4));
}

TEST_F(UnitsConfig, TypesByCategoryAreAppendedInIdOrder)
{
    cUnitsConfig& units = makeUnits("<Unit Name='H1' Category='house'/><Unit Name='S1' Category='commercial'/>"
                                    "<Unit Name='H2' Category='house'/>");
    // The list starts with entries of other categories to show that the call adds to it and
    // neither clears nor sorts what is there. The houses follow with ids 2 and 4.
    tIntToUnitTypeMap list{type("S1"), type("Money")};
    units.getUnitTypesByCategory(list, "house");
    std::vector<std::string> names;
    for (const cUnitTypePtr& entry : list)
        names.push_back(entry->m_name);
    EXPECT_EQ(names, (std::vector<std::string>{"S1", "Money", "H1", "H2"}));
}

TEST_F(UnitsConfig, AMissingFileFailsTheConstruction)
{
    // The index is made without writing Units/Units.xml first, so the constructor finds no file to
    // read.
    index();
    std::string trace = failure([] { new cUnitsConfig(); });
    // The trace names the innermost function first, then its caller.
    EXPECT_NE(trace.find("void cUnitsConfig::loadUnitTypes()\ncUnitsConfig::cUnitsConfig()"), std::string::npos)
        << trace;
    // A failed construction must not leave the singleton pointing at an object that was never
    // finished.
    EXPECT_EQ(cUnitsConfig::getSingletonPtr(), nullptr);
}

TEST_F(UnitsConfig, TheFirstLevelReadsTheTypesAndLaterLevelsKeepThem)
{
    write("Units/Units.xml", "<Units><Unit Name='Money' Category='res'/></Units>");
    index();
    {
        cGameBase first;
        ASSERT_NE(cUnitsConfig::getSingletonPtr(), nullptr);
    }
    cUnitsConfig* units = cUnitsConfig::getSingletonPtr();
    ASSERT_NE(units, nullptr) << "the registry outlives the level";
    EXPECT_EQ(units->unitIntType("Money"), 0);
    cGameBase second;
    EXPECT_EQ(cUnitsConfig::getSingletonPtr(), units);
}
}

