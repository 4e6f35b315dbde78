/*
 * Fixes the byte layout of saved unit and cell records and checks that they load back. The golden
 * tests spell out the expected bytes with the small writers below, while the round trips save,
 * start a new level and load from the bytes alone. A holder is saved as a number from a map the
 * caller fills, and loadUnit returns that number because the holder's own record may come later.
 * The numbering must therefore follow the order in which units are saved. Damaged records have to
 * be refused by field number and name.
 */
#include "../cLevelFixture.h"
#include "Util/Util.h"
#include <OgreDataStream.h>
#include <cstring>
#include <vector>

using namespace ruk;

namespace
{
typedef std::vector<unsigned char> tBytes;

// Writes the lowest byte first on any machine: 999, or 0x3e7, becomes e7 03 00 00. The patches in
// the damage tests are spelled the same way.
void le32(tBytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// The cast wraps negative values, so -1 is written as four ff bytes.
void i32(tBytes& out, Int v) { le32(out, static_cast<uint32_t>(v)); }
// The bits are copied, not the value converted: 1.0 is written as 00 00 80 3f.
void f32(tBytes& out, Float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    le32(out, bits);
}
void u8(tBytes& out, unsigned char v) { out.push_back(v); }

class UnitSave : public cLevelFixture
{
protected:
    // The write position marks the end of the record; the rest of the buffer was never filled.
    static tBytes bytes(Ogre::MemoryDataStream& stream)
    {
        return tBytes(stream.getPtr(), stream.getPtr() + stream.tell());
    }
    tBytes unitRecord(const cUnitPtr& unit, const cUnit::tUnitsIDs& ids = cUnit::tUnitsIDs())
    {
        Ogre::MemoryDataStream out(4096);
        cUnit::saveUnit(out, unit, ids);
        return bytes(out);
    }
    // Reads one record; the stream is a copy of the bytes.
    Int load(tBytes record, cUnitPtr& unit)
    {
        // The stream neither frees the bytes, which belong to the vector, nor allows writing to
        // them.
        Ogre::MemoryDataStream in(record.data(), record.size(), false, true);
        return cUnit::loadUnit(in, unit);
    }
    // A plain record: a player's idle house at (1, 2) with no id and nothing inside.
    tBytes plainRecord()
    {
        cUnitPtr house = build("House", Vector2(1, 2));
        house->setId("");
        house->setPlayer(true);
        house->setState(US_IDLE, true);
        tBytes record = unitRecord(house);
        // The house leaves the level again, so that the damage test can expect an empty unit list
        // after each refusal.
        house->destroy();
        return record;
    }
};

// A field that is moved, widened or dropped fails here. The damage test below patches bytes by
// their offsets in this layout, so a change to one has to be carried over to the other.
TEST_F(UnitSave, GoldenBytesOfAUnitRecord)
{
    cUnitPtr house = build("House", Vector2(1, 2));
    house->setId("");
    house->setPlayer(true);
    house->setHdwd(true);
    house->m_locked_by = 5;
    house->setState(US_IDLE, true);
    tBytes expected;
    i32(expected, type("House")->m_type_id);
    f32(expected, 1);
    f32(expected, 2);
    // A text is its length followed by its characters, so an empty one takes just these four
    // bytes.
    i32(expected, 0);  // id
    i32(expected, 0);  // upgrade level
    // At offset 20 comes the power-up level, where -1 means none is reached.
    i32(expected, -1);
    i32(expected, -1);
    u8(expected, 1);  // player
    u8(expected, 1);  // powered
    u8(expected, 0);  // damaged
    u8(expected, 1);  // HDWD
    i32(expected, -1);  // road kind
    f32(expected, 0);
    f32(expected, 0);
    i32(expected, -1);  // sell state
    i32(expected, -1);  // no holder
    i32(expected, 5);   // locked by
    u8(expected, 0);    // rent forced
    u8(expected, 0);    // dimmed
    i32(expected, -1);  // status icon
    i32(expected, US_IDLE);
    u8(expected, 0);  // the bag: flag and no items
    i32(expected, 0);
    i32(expected, 0);  // disaster id
    i32(expected, 0);  // nothing inside
    u8(expected, 1);   // special build
    EXPECT_EQ(unitRecord(house), expected);
    EXPECT_EQ(expected.size(), 80u);
}

TEST_F(UnitSave, GoldenBytesOfACellRecord)
{
    loadCells("<C Type='LotCell' Pos='2 3' Flooded='true'/>");
    cUnitPtr cell = m_level->getCell(Vector2(2, 3));
    cUnitPtr holder = make("House", Vector2(2, 3));
    holder->addInsideUnits(cell);
    Ogre::MemoryDataStream out(64);
    cell->saveCell(out, cUnit::tUnitsIDs{{holder, 4}});
    tBytes expected;
    f32(expected, 2);
    f32(expected, 3);
    // The flooded byte comes before the destroyed one.
    u8(expected, 1);
    u8(expected, 0);
    i32(expected, 4);
    // The plot inside the house is saved as hidden.
    i32(expected, US_HIDDEN);
    EXPECT_EQ(bytes(out), expected);
    EXPECT_EQ(expected.size(), 18u);

    Ogre::MemoryDataStream unnumbered(64);
    cell->saveCell(unnumbered, cUnit::tUnitsIDs());
    // Two floats and two flag bytes come first, so the holder number begins at byte 10.
    EXPECT_EQ(bytes(unnumbered)[10], 0xff) << "a holder missing from the numbering is -1";
}

TEST_F(UnitSave, AUnitComesBackAsItWasSaved)
{
    loadCells(lots(0, 0, 3, 3));
    cUnitPtr house = build("House", Vector2(1, 1));
    house->setId("home");
    house->setPlayer(false);
    house->setSellState(0);
    house->setDamaged(true);
    // Damage dims a unit, so the dimming is taken back by hand: a loader that derived it from the
    // damage or the owner would bring it back and fail the check below.
    house->setDimmed(false);
    house->setDisasterId("quake");
    house->setRentForced(true);
    house->setSpecialBuild(false);
    house->m_resources.addItem("Men", 3);
    house->setState(US_UPGRADE, true);
    const tBytes record = unitRecord(house);

    newLevel();
    // The lots are loaded before the unit, so the new level has plots again where the house stood.
    loadCells(lots(0, 0, 3, 3));
    cUnitPtr loaded;
    EXPECT_EQ(load(record, loaded), -1);
    EXPECT_EQ(unitRecord(loaded), record) << "the record of the loaded unit is the same, byte for byte";
    EXPECT_EQ(loaded->getId(), "home");
    EXPECT_FALSE(loaded->isSpecialBuild()) << "a false special flag survives";
    EXPECT_FALSE(loaded->isDimmed()) << "the saved dimming wins";
    EXPECT_TRUE(loaded->isDamaged());
    EXPECT_FALSE(loaded->isEnabled());
    EXPECT_EQ(loaded->getInsideUnits().size(), 1u);
    EXPECT_EQ(m_level->getUnitById("home"), loaded);
}

TEST_F(UnitSave, HoldersAreNumbersLinkedAfterTheLastRecord)
{
    cUnitPtr a = build("House", Vector2(5, 5));
    cUnitPtr b = build("Block", Vector2(8, 8));
    // A sits inside B but is saved first, so B does not exist yet when A is read; all the loader
    // can give is B's number, 1.
    b->addInsideUnits(a);
    const cUnit::tUnitsIDs ids{{a, 0}, {b, 1}};
    tBytes save = unitRecord(a, ids);
    const tBytes second = unitRecord(b, ids);
    save.insert(save.end(), second.begin(), second.end());

    newLevel();
    Ogre::MemoryDataStream in(save.data(), save.size(), false, true);
    cUnitPtr loaded_a, loaded_b;
    EXPECT_EQ(cUnit::loadUnit(in, loaded_a), 1) << "A, saved first, names B";
    EXPECT_EQ(cUnit::loadUnit(in, loaded_b), -1);
    // The two reads use up both records exactly; a field read too long or too short would leave
    // the second read out of step.
    EXPECT_EQ(bytesLeft(in), 0u);
}

// Each cycle saves the level that the one before loaded, so a plot linked or listed twice would
// show as a count that grows.
TEST_F(UnitSave, FiveSavesAndLoadsKeepTheListsTheirLength)
{
    loadCells(lots(0, 0, 2, 2));
    cUnitPtr house = build("House", Vector2(1, 1));
    m_level->addCell(m_level->getCell(Vector2(1, 1)));
    for (int cycle = 0; cycle < 5; ++cycle)
    {
        cUnit::tUnitsIDs ids;
        Int number = 0;
        for (const cUnitPtr& unit : m_level->m_units)
            ids[unit] = number++;
        Ogre::MemoryDataStream out(4096);
        for (const cUnitPtr& unit : m_level->m_units)
            cUnit::saveUnit(out, unit, ids);
        for (const cUnitPtr& cell : m_level->m_changed_cells)
            cell->saveCell(out, ids);
        const tBytes save = bytes(out);

        newLevel();
        loadCells(lots(0, 0, 2, 2));
        Ogre::MemoryDataStream in(const_cast<unsigned char*>(save.data()), save.size(), false, true);
        // Cell records name their holder by its place in this list, which therefore has to be
        // filled in saving order before the first cell is read.
        tUnitsPtrVector units(1);
        ASSERT_EQ(cUnit::loadUnit(in, units[0]), -1);
        // The cells follow the units with no count before them, so reading goes on to the end of
        // the data.
        while (bytesLeft(in) > 0)
        {
            // x is read in a statement of its own, because C++ does not fix the order in which two
            // arguments of one call are evaluated.
            const Float x = loadFloat(in);
            cUnitPtr cell = m_level->getCell(Vector2(x, loadFloat(in)));
            cell->loadCell(in, units);
            m_level->addCell(cell);
            EXPECT_TRUE(cell->isChanged()) << "no later build or demolition lists it again";
        }
        ASSERT_EQ(units[0]->getInsideUnits().size(), 1u) << "cycle " << cycle;
        ASSERT_EQ(m_level->m_changed_cells.size(), 1u) << "cycle " << cycle;
    }
}

TEST_F(UnitSave, DamagedUnitRecordsAreRefusedNamingTheFieldAndBuildNothing)
{
    const tBytes good = plainRecord();
    ASSERT_EQ(good.size(), 80u);
    // Overwrites bytes at an offset and keeps the length: 12 is the length of the id, 44 the sell
    // state, 62 the state. The bytes 0, 0, 0, 0x40 make 1073741824, far more entries than an
    // 80-byte record could hold.
    auto with = [&](size_t at, std::initializer_list<unsigned char> patch) {
        tBytes bad = good;
        std::copy(patch.begin(), patch.end(), bad.begin() + static_cast<long>(at));
        return bad;
    };
    // Keeps only the front of the record: 79 loses just the last byte, and 40 ends between the two
    // floats of the road direction.
    auto cut = [&](size_t length) { return tBytes(good.begin(), good.begin() + static_cast<long>(length)); };
    const struct
    {
        tBytes record;
        const char* field;
    } cases[] = {
        {tBytes(), "field 1 (type) is cut short"},
        {with(0, {0xe7, 0x03, 0, 0}), "field 1 (type) names the unregistered type 999"},
        {with(12, {0xff, 0xff, 0xff, 0xff}), "field 3 (id) gives -1 entries"},
        {with(12, {0, 0, 0, 0x40}), "field 3 (id) gives 1073741824 entries"},
        {with(16, {1, 0, 0, 0}), "field 4 (upgrade level) is 1, not 0 to 0"},
        {with(20, {0, 0, 0, 0}), "field 5 (power-up level) is 0, not -1 to -1"},
        {with(44, {1, 0, 0, 0}), "field 13 (sell state) is 1"},
        {with(48, {0xfe, 0xff, 0xff, 0xff}), "field 14 (holder) is -2"},
        {with(62, {21, 0, 0, 0}), "field 19 (state) is 21, not -1 to 20"},
        {with(67, {0xff, 0xff, 0xff, 0x7f}), "field 20 (resources) gives 2147483647 entries"},
        {with(75, {0xfe, 0xff, 0xff, 0xff}), "field 22 (inside count) gives -2 entries"},
        {cut(79), "field 24 (special build) is cut short"},
        {cut(40), "field 12 (road direction) is cut short"},
    };
    for (const auto& c : cases)
    {
        cUnitPtr unit;
        const std::string refused = failure([&] { load(c.record, unit); });
        EXPECT_NE(refused.find(std::string("Damaged unit record: ") + c.field), std::string::npos)
            << c.field << "\n"
            << refused;
        // A refusal leaves the caller's pointer null and adds nothing to the level.
        EXPECT_FALSE(unit);
        EXPECT_TRUE(m_level->m_units.empty()) << c.field;
    }
}

TEST_F(UnitSave, DamagedCellRecordsAreRefusedNamingTheField)
{
    loadCells(lots(0, 0, 0, 0));
    cUnitPtr cell = m_level->getCell(Vector2(0, 0));
    // With a single unit in the list, the valid holder numbers are -1 and 0.
    tUnitsPtrVector units{make("House", Vector2(0, 0))};
    // The caller reads the position, field 1, to find the cell, so these records begin with the
    // flooded byte. The single byte of the first one thus ends before field 3.
    const struct
    {
        tBytes record;
        const char* field;
    } cases[] = {
        {tBytes{1}, "field 3 (destroyed) is cut short"},
        {tBytes{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, "field 4 (holder) is 1, not -1 to 0"},
        {tBytes{0, 0, 0xff, 0xff, 0xff, 0xff, 30, 0, 0, 0}, "field 5 (state) is 30"},
    };
    for (const auto& c : cases)
    {
        tBytes record = c.record;
        Ogre::MemoryDataStream in(record.data(), record.size(), false, true);
        EXPECT_NE(failure([&] { cell->loadCell(in, units); }).find(std::string("Damaged cell record: ") + c.field),
                  std::string::npos)
            << c.field;
    }
    EXPECT_FALSE(cell->getHolder());
}

TEST_F(UnitSave, ADestroyedCellIsReadAndLinked)
{
    loadCells(lots(0, 0, 0, 0));
    cUnitPtr cell = m_level->getCell(Vector2(0, 0));
    tUnitsPtrVector units{make("House", Vector2(0, 0))};
    // Flooded, destroyed, holder 0, which is the first unit of the list, and state 1.
    tBytes record{1, 1, 0, 0, 0, 0, 1, 0, 0, 0};
    Ogre::MemoryDataStream in(record.data(), record.size(), false, true);
    cell->loadCell(in, units);
    EXPECT_TRUE(cell->isFlooded() && cell->isDestroyed());
    EXPECT_EQ(cell->getHolder(), units[0]);
    EXPECT_EQ(cell->getState(), US_IDLE);
}
}
