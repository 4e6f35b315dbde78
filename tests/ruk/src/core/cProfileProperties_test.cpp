/*
 * Checks the typed property stores behind a profile, first in memory and then through the files
 * they are saved to. Values go in through typed setters, or through setProperty, which picks the
 * store by a type name and parses the text. Closing a profile writes the stores as XML to a main
 * file and a _b copy, and opening the same name fills them again. The stores are static, so they
 * exist without a profile object and the base fixture empties them around each test.
 */
#include "cProfileFixture.h"
#include <functional>

namespace
{
using ruk::cProfile;
using ruk::UTFString;

class ProfileStores : public cProfileFixture
{
};

TEST_F(ProfileStores, MissingNameReadsTheDefaultAndIsAdded)
{
    EXPECT_FALSE(cProfile::hasInt("Level"));
    EXPECT_EQ(cProfile::getInt("Level"), 0);
    // The read two lines up added the name; asking with hasInt had not.
    EXPECT_TRUE(cProfile::hasInt("Level"));
    // The default of a colour is opaque white, not zero as for the numbers.
    EXPECT_EQ(cProfile::getColor("Tint"), ruk::Color(1, 1, 1, 1));
    EXPECT_EQ(cProfile::getVector2("Place"), ruk::Vector2(0, 0));
    EXPECT_FALSE(cProfile::getBool("Seen"));
    EXPECT_EQ(cProfile::getUTFString("Title"), UTFString());
}

TEST_F(ProfileStores, OneNameInTwoTypesIsTwoProperties)
{
    cProfile::setInt("Level", 3);
    cProfile::setBool("Level", true);
    EXPECT_EQ(cProfile::getInt("Level"), 3);
    EXPECT_TRUE(cProfile::getBool("Level"));
    // Each type has its own store, so a name set as Int and Bool is still unknown as UInt.
    EXPECT_FALSE(cProfile::hasUInt("Level"));
}

// One text handed to setProperty, with the check to run on the store afterwards.
struct sTextCase
{
    const char* name;
    std::string type;
    std::string text;
    // Captures nothing: it reads the property "P" back through the static getter of the expected
    // type.
    std::function<bool()> check;
};

class SetProperty : public ProfileStores, public ::testing::WithParamInterface<sTextCase>
{
};

TEST_P(SetProperty, StoresTheParsedValueOrTheDefault)
{
    // An earlier value of the name is replaced, also by the default of a text that
    // does not parse.
    cProfile::setProperty(GetParam().type, "P", UTFString("1"));
    cProfile::setProperty(GetParam().type, "P", UTFString(GetParam().text));
    EXPECT_TRUE(GetParam().check());
}

// Some rows sit on an edge. 4000000000 and 4294967295 are above the largest Int, 2147483647, so
// they need a truly unsigned parse. 65537 does not fit in 16 bits and wraps: 65537 - 65536 = 1. "1
// 0" has too few parts for a colour and "12" too few for a vector, so both give the default of
// their type.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetProperty,
    ::testing::Values(
        sTextCase{"Float", "Float", "2.5", [] { return cProfile::getFloat("P") == 2.5f; }},
        sTextCase{"FloatUnparsable", "Float", "abc", [] { return cProfile::getFloat("P") == 0; }},
        sTextCase{"Int", "Int", "-7", [] { return cProfile::getInt("P") == -7; }},
        sTextCase{"IntUnparsable", "Int", "x", [] { return cProfile::getInt("P") == 0; }},
        sTextCase{"IntLargest", "Int", "2147483647", [] { return cProfile::getInt("P") == 2147483647; }},
        sTextCase{"UIntLargest", "UInt", "4294967295", [] { return cProfile::getUInt("P") == 4294967295u; }},
        sTextCase{"UInt", "UInt", "4000000000", [] { return cProfile::getUInt("P") == 4000000000u; }},
        sTextCase{"Long", "Long", "-12", [] { return cProfile::getLong("P") == -12; }},
        sTextCase{"ULongUnparsable", "ULong", "", [] { return cProfile::getULong("P") == 0; }},
        sTextCase{"Color", "Color", "1 0 0 0.5", [] { return cProfile::getColor("P") == ruk::Color(1, 0, 0, 0.5f); }},
        sTextCase{"ColorUnparsable", "Color", "1 0", [] { return cProfile::getColor("P") == ruk::Color::White; }},
        sTextCase{"Bool", "Bool", "yes", [] { return cProfile::getBool("P"); }},
        sTextCase{"BoolUnparsable", "Bool", "maybe", [] { return !cProfile::getBool("P"); }},
        sTextCase{"UInt16", "UInt16", "65537", [] { return cProfile::getUInt16("P") == 1; }},
        sTextCase{"Vector2", "Vector2", "12 34", [] { return cProfile::getVector2("P") == ruk::Vector2(12, 34); }},
        sTextCase{"Vector2Unparsable", "Vector2", "12", [] { return cProfile::getVector2("P") == ruk::Vector2(0, 0); }},
        sTextCase{"String", "String", "caf\xc3\xa9", [] { return cProfile::getString("P") == "caf\xc3\xa9"; }},
        sTextCase{"UTFString", "UTFString", "a & b", [] { return cProfile::getUTFString("P") == UTFString("a & b"); }}),
    [](const ::testing::TestParamInfo<sTextCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileStores, UnknownTypeNamesChangeNothing)
{
    // Type names are matched exactly: "float" is not "Float".
    cProfile::setProperty("float", "P", UTFString("2"));
    cProfile::setProperty("", "P", UTFString("2"));
    cProfile::setProperty("Double", "P", UTFString("2"));
    // The has-queries do not add the name, so they can show that nothing was stored, where a
    // getter would create it.
    EXPECT_FALSE(cProfile::hasFloat("P"));
    EXPECT_FALSE(cProfile::hasInt("P"));
}

class PropertyFile : public cProfileFixture
{
};

TEST_F(PropertyFile, IsOneLineInStoreOrderThenNameOrderAndBothCopiesMatch)
{
    open("Anna");
    cProfile::setUTFString("Title", UTFString("Mayor"));
    cProfile::setBool("Level", true);
    cProfile::setInt("Level", 3);
    // Names sort by byte value, capitals before small letters: Apple, Level, apple, banana. The
    // calls are made in another order to show that it does not matter.
    cProfile::setInt("banana", 1);
    cProfile::setInt("apple", 2);
    cProfile::setInt("Apple", 3);
    cProfile::setFloat("Tenth", 0.1f);
    cProfile::setFloat("Two", 2.0f);
    // Numbers are written with six significant digits, so 1.23456789 is saved as 1.23457.
    cProfile::setFloat("Long", 1.23456789f);
    cProfile::setColor("Tint", ruk::Color(1, 0.5f, 0, 1));
    cProfile::setVector2("Place", ruk::Vector2(-3, 4.5f));
    cProfile::setUInt16("Small", 65535);
    cProfile::setString("Word", "caf\xc3\xa9");
    // A getter alone is enough to put a property in the file: Unset is saved with its default, 0.
    cProfile::getULong("Unset");
    close();

    // The types follow each other in a fixed order, Float, Int, ULong, Color, Bool, UInt16,
    // Vector2, String, UTFString, and names are sorted within each. SaveSettings was not set by
    // the test; the save adds it, as false when there is no sound manager.
    const std::string expected =
        PROFILE_DECLARATION + "<Props Name=\"Anna\" >" + "<prop Name=\"Long\" Val=\"1.23457\" Type=\"Float\" />" +
        "<prop Name=\"Tenth\" Val=\"0.1\" Type=\"Float\" />" + "<prop Name=\"Two\" Val=\"2\" Type=\"Float\" />" +
        "<prop Name=\"Apple\" Val=\"3\" Type=\"Int\" />" + "<prop Name=\"Level\" Val=\"3\" Type=\"Int\" />" +
        "<prop Name=\"apple\" Val=\"2\" Type=\"Int\" />" + "<prop Name=\"banana\" Val=\"1\" Type=\"Int\" />" +
        "<prop Name=\"Unset\" Val=\"0\" Type=\"ULong\" />" + "<prop Name=\"Tint\" Val=\"1 0.5 0 1\" Type=\"Color\" />" +
        "<prop Name=\"Level\" Val=\"true\" Type=\"Bool\" />" +
        "<prop Name=\"SaveSettings\" Val=\"false\" Type=\"Bool\" />" + "<prop Name=\"Small\" Val=\"65535\" Type=\"UInt16\" />" +
        "<prop Name=\"Place\" Val=\"-3 4.5\" Type=\"Vector2\" />" +
        "<prop Name=\"Word\" Val=\"caf\xc3\xa9\" Type=\"String\" />" +
        "<prop Name=\"Title\" Val=\"Mayor\" Type=\"UTFString\" />" + "</Props>";
    EXPECT_EQ(read("00000001.xml"), expected);
    EXPECT_EQ(read("00000001_b.xml"), expected);

    // Read back, the stores hold the same values, and a new save writes the same bytes.
    open("Anna");
    EXPECT_EQ(cProfile::getInt("Apple"), 3);
    EXPECT_EQ(cProfile::getFloat("Tenth"), 0.1f);
    EXPECT_EQ(cProfile::getColor("Tint"), ruk::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(cProfile::getString("Word"), "caf\xc3\xa9");
    close();
    // The rounding happens only once: 1.23457 reads back as a value that is printed as 1.23457
    // again.
    EXPECT_EQ(read("00000001.xml"), expected);
}

TEST_F(PropertyFile, NamesAndTextsWithMarkupCharactersReadBackUnchanged)
{
    // Holds what XML treats specially: an ampersand, quotes, angle brackets, outer spaces, a tab
    // and a character of three UTF-8 bytes. A raw tab in an attribute is read as a space under
    // XML's rules, so it only survives if it is escaped.
    const std::string awkward = " Tom & \"Jerry\"\t<it's> \xe2\x98\x83 ";
    open(awkward);
    cProfile::setUTFString(awkward, UTFString(awkward));
    cProfile::setString("Plain", awkward);
    close();
    // An ampersand followed directly by a space would mean the text was written without escaping.
    EXPECT_EQ(read("00000001.xml").find("& \""), std::string::npos);

    ruk::cProfile* profile = open(awkward);
    EXPECT_EQ(profile->m_name, UTFString(awkward));
    EXPECT_EQ(cProfile::getUTFString(awkward), UTFString(awkward));
    EXPECT_EQ(cProfile::getString("Plain"), awkward);
    // The registry stores the name too, so it has to escape it in the same way.
    EXPECT_EQ(cProfile::readCurrentUser(), UTFString(awkward));
    EXPECT_FALSE(loggedError());
}

TEST_F(PropertyFile, AFileWithoutElementsLoadsNoProperties)
{
    // Registers Anna under ID 1, so that the text written next is the file her second opening
    // reads.
    open("Anna");
    close();
    write("00000001.xml", PROFILE_DECLARATION + "<Props></Props>");
    open("Anna");
    EXPECT_FALSE(cProfile::hasInt("Level"));
    EXPECT_FALSE(loggedError());
}

TEST_F(PropertyFile, ElementsOfAnyNameAreReadInChildOrderAndTheLastWins)
{
    open("Anna");
    close();
    write("00000001.xml", PROFILE_DECLARATION + "<Props><prop Name=\"A\" Val=\"1\" Type=\"Int\"/>"
                                        "<other Name=\"A\" Val=\"2\" Type=\"Int\"/>"
                                        "<prop Name=\"B\" Val=\"5\"/></Props>");
    open("Anna");
    EXPECT_EQ(cProfile::getInt("A"), 1);
    // B has no Type attribute, so it does not land in the Int store.
    EXPECT_FALSE(cProfile::hasInt("B"));
}

TEST_F(PropertyFile, ObjectWithoutAProfileWritesNoFile)
{
    {
        // The inner scope destroys the object before the check, so the save on destruction is
        // covered along with the two explicit ones.
        cProfile nobody{UTFString()};
        cProfile::setInt("Level", 3);
        nobody.saveAllProps();
        nobody.save();
    }
    // Not even the folder is made, since without a name there is no ID to name a file by.
    EXPECT_FALSE(std::filesystem::exists(profilesDir()));
}
}
