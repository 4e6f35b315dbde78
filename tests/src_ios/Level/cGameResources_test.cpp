/*
 * Checks the resource bag, a map from resource id to count: loading from XML, comparison,
 * arithmetic with caps, reports to a level and the binary record. Money has id 0, Men 1 and Wood
 * 2, which the expected maps rely on. A bag reports changes once reportTo has given it a level,
 * and its record carries that fact as a flag which must agree with the bag that loads it. Loading
 * is all or nothing: a refused record leaves the earlier items in place.
 */
#include "Level/cGameBase.h"
#include "src_ios/cGameDataFixture.h"
#include "Level/cGameResources.h"
#include "core/cXml.h"

using namespace ruk;

namespace
{
// A level that counts the reports of its bag.
class cCountingLevel : public cGameBase
{
public:
    void onResourcesChanged(cGameResources* res) override
    {
        ++m_reports;
        // Keeps the address of the reporting bag, so a test can tell its own bag from a copy.
        m_last = res;
    }
    int m_reports = 0;
    cGameResources* m_last = nullptr;
};

class GameResources : public cGameDataFixture
{
protected:
    // Registers a third resource beside Money and Men, one for which the tests set no cap.
    GameResources() { makeUnits("<Unit Name='Wood' Category='res'/>"); }

    static cGameResources bag(std::initializer_list<std::pair<const char*, Int>> items)
    {
        cGameResources result;
        for (const auto& item : items)
            result.addItem(item.first, item.second);
        return result;
    }
    static cGameResources parsed(const std::string& text)
    {
        cXml xml;
        // The stream neither frees nor writes the buffer, which still belongs to the string; that
        // is what makes the const_cast acceptable.
        EXPECT_TRUE(xml.parse(Ogre::DataStreamPtr(new Ogre::MemoryDataStream(
            "res", const_cast<char*>(text.data()), text.size(), false, true))));
        cGameResources result;
        result.loadXML(&xml);
        return result;
    }
};

TEST_F(GameResources, LoadsNamedChildrenAndCapsMoney)
{
    const std::string text = "<R><a Name='Money' Count='500'/><b Name='Men' Count='3'/><c Count='7'/>"
                             "<d Name='Wood'/><e Name='Men' Count='x'/></R>";
    // Men is read as 3 and then replaced by the bad count 'x', which gives 0. The child without a
    // name adds nothing, and Wood without a count enters as 0.
    cGameResources loaded = parsed(text);
    EXPECT_EQ(loaded.getItems(), (cGameResources::tItems{{0, 500}, {1, 0}, {2, 0}}))
        << "a later child of a name replaces the earlier one; a bad count reads 0";

    // The caps come from the configuration, so it has to be in place before the text is parsed:
    // 500 becomes 300 and 3 becomes 2.
    makeConfig("max_money_value='300' max_workers_value='2'");
    cGameResources capped = parsed("<R><a Name='Money' Count='500'/><b Name='Men' Count='3'/></R>");
    EXPECT_EQ(capped.getItemValue("Money"), 300);
    EXPECT_EQ(capped.getItemValue("Men"), 2);
    EXPECT_NE(failure([] { parsed("<R><a Name='Gold' Count='1'/></R>"); }).find("Unknown unit type 'Gold'"),
              std::string::npos);
}

TEST_F(GameResources, ContainsEveryNonZeroCount)
{
    // With Money alone in the purse, a cost of 0 Men passes, but -1 Men fails although 0 is more
    // than -1: a non-zero cost needs the item to be there. Money at -5 passes because 100 covers
    // it.
    cGameResources purse = bag({{"Money", 100}});
    const struct
    {
        cGameResources cost;
        bool expected;
    } cases[] = {
        {bag({{"Money", 100}, {"Men", 0}}), true},
        {bag({{"Money", 101}}), false},
        {bag({{"Wood", 1}}), false},
        {bag({}), true},
        {bag({{"Men", -1}}), false},
        {bag({{"Money", -5}}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(purse.contains(c.cost), c.expected);
}

TEST_F(GameResources, ArithmeticHasNoLowerLimit)
{
    cGameResources purse = bag({{"Money", 50}});
    cGameResources workers = bag({{"Men", 2}});
    // The purse has no Men, so taking 2 creates the item at 0 - 2 = -2; adding them back gives 0
    // and does not remove it.
    purse -= workers;
    EXPECT_EQ(purse.getItemValue("Men"), -2);
    purse += workers;
    EXPECT_EQ(purse.getItems(), (cGameResources::tItems{{0, 50}, {1, 0}})) << "Men stays as an item";

    cGameResources money;
    money.addItem("Money", 100);
    money.addItem("Money", 50);
    EXPECT_EQ(money.getItemValue("Money"), 50) << "addItem sets, it does not add";
    // An id without a registered resource reads as 0 here, whereas an unknown name in XML is an
    // error.
    EXPECT_EQ(money.getItemValueById(7), 0);
    EXPECT_EQ(money.getItemValue("Wood"), 0);
}

TEST_F(GameResources, CapsApplyAfterAdding)
{
    makeConfig("max_money_value='1000' max_workers_value='10'");
    cGameResources purse = bag({{"Money", 900}, {"Men", 9}});
    // Money reaches 1400 and is cut to 1000, Men reaches 14 and is cut to 10, and Wood has no cap
    // to meet.
    purse += bag({{"Money", 500}, {"Men", 5}, {"Wood", 5000}});
    EXPECT_EQ(purse.getItems(), (cGameResources::tItems{{0, 1000}, {1, 10}, {2, 5000}}));
}

TEST_F(GameResources, OnlyTheLevelsOwnBagReports)
{
    cCountingLevel level;
    cGameResources own;
    own.reportTo(&level);
    cGameResources other = bag({{"Money", 10}});

    own += other;
    own -= other;
    // Assignment copies the items but leaves each bag's own report target alone, so own goes on
    // reporting after taking the items of a bag that reports nowhere.
    own = other;
    // Assigning a bag to itself still reports, which makes the fourth report.
    own = own;
    EXPECT_EQ(level.m_reports, 4);
    EXPECT_EQ(level.m_last, &own);

    own.addItem("Money", 3);
    cGameResources copy(own);
    copy += other;
    other = own;
    EXPECT_EQ(level.m_reports, 4) << "addItem, copies and other bags never report";
}

TEST_F(GameResources, RecordsKeepIdOrderAndTheFlag)
{
    cGameResources original;
    // Added out of order on purpose; the record below lists ids 0, 1 and 2.
    for (Int id : {2, 0, 1})
        original.addItem(id, id * 10);
    cCountingLevel level;
    original.reportTo(&level);

    Ogre::MemoryDataStream out(64, true, false);
    original.save(out);
    // One flag byte, a count of 4 bytes, then 4 bytes of id and 4 of value for each item, low byte
    // first: 1 + 4 + 3 * 8 = 29 bytes.
    const unsigned char expected[] = {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0,
                                      2, 0, 0, 0, 20, 0, 0, 0};
    ASSERT_EQ(out.tell(), sizeof(expected));
    EXPECT_EQ(std::vector<unsigned char>(out.getPtr(), out.getPtr() + out.tell()),
              std::vector<unsigned char>(expected, expected + sizeof(expected)));

    Ogre::MemoryDataStream in(const_cast<unsigned char*>(expected), sizeof(expected), false, true);
    cGameResources loaded;
    // The record's flag is 1, and load refuses such a record in a bag that has no level to report
    // to.
    loaded.reportTo(&level);
    loaded.load(in);
    EXPECT_EQ(loaded.getItems(), original.getItems());
    EXPECT_EQ(level.m_reports, 0) << "loading reports nothing";
}

TEST_F(GameResources, ADamagedRecordIsRefusedAndChangesNothing)
{
    // More items than the record holds; an id that names no resource; an id listed twice; a
    // flag neither 0 nor 1; the flag of a bag that reports, read into one that does not.
    const std::vector<std::vector<unsigned char>> records = {
        {0, 0xff, 0xff, 0xff, 0x7f, 2, 0, 0, 0, 20, 0, 0, 0},
        {0, 1, 0, 0, 0, 9, 0, 0, 0, 20, 0, 0, 0},
        {0, 2, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 30, 0, 0, 0},
        {2, 0, 0, 0, 0},
        {1, 0, 0, 0, 0}};
    // Each text belongs to the record at the same index. The first record has 13 bytes, of which
    // flag and count take 5, so 8 are left for the claimed 2147483647 entries.
    const std::vector<std::string> why = {"item gives 2147483647 entries with 8 bytes left",
                                          "item names the unregistered resource 9", "item lists resource 1 twice",
                                          "item is 2, not 0 or 1",
                                          "notify flag reports from a bag that reports nowhere"};
    for (size_t i = 0; i < records.size(); ++i)
    {
        std::vector<unsigned char> bytes = records[i];
        Ogre::MemoryDataStream in(bytes.data(), bytes.size(), false, true);
        cGameResources bag;
        // A known item makes a half-applied load visible: the third record begins with a valid
        // entry for resource 1, yet the count must still be 4 afterwards.
        bag.addItem(1, 4);
        const std::string trace = failure([&] { bag.load(in); });
        EXPECT_NE(trace.find("Damaged resource bag: " + why[i]), std::string::npos) << trace;
        EXPECT_EQ(bag.getItems(), (cGameResources::tItems{{1, 4}}));
    }
}
}
