// The records of the demolition and the field's own actions in the level save.
#include "Controllers/CreateDynGarbageAction.h"
#include "Controllers/CreateTreasureAction.h"
#include "Controllers/DestroyActionItem.h"
#include "Controllers/DestroyTreasureAction.h"
#include "Controllers/RemoveDisasterAction.h"
#include "cFieldActionFixture.h"
#include <limits>

using namespace ruk;

namespace
{

// Sets three working units on cells of their own and compares saved actions with bytes built by
// hand. A test either saves the running actions and loads them back, or feeds the controller a
// record it wrote itself, which can hold times and indices that play would not give at that
// moment.
class FieldActionSaves : public cFieldActionFixture
{
protected:
    FieldActionSaves()
    {
        m_house = working("Shack", Vector2(1, 1));
        m_ruin = working("Ruin", Vector2(2, 2));
        m_platform = working("PlatformSand", Vector2(3, 3));
    }
    // Records name a unit by its index among the level's units, so expected bytes have to look it
    // up the same way.
    Int index(const cUnitPtr& unit) { return unitsIDs().at(unit); }
    // Stops the running actions first, so that what runs afterwards came from the saved bytes
    // alone. The stream reads straight from the vector without owning it; the const_cast only
    // satisfies its constructor.
    void reload(const std::vector<unsigned char>& saved)
    {
        controller().Stop();
        Ogre::MemoryDataStream in(const_cast<unsigned char*>(saved.data()), saved.size());
        controller().load(in, unitsVector());
    }

    cUnitPtr m_house;
    cUnitPtr m_ruin;
    cUnitPtr m_platform;
};

// Half a second is run before saving, so that elapsed time differs from both zero and the full
// time and a swapped or missing field shows up in the bytes.
TEST_F(FieldActionSaves, EachRecordIsItsHeaderAndItsFieldsByteForByte)
{
    controller().destroyUnit(m_house);
    controller().removeDisaster(m_ruin);
    controller().createDynGarbageAction(Vector2(4, 4), type("Junk"), m_level->cellCenterPoint(Vector2(4, 4)));
    controller().createTreasureAction(Vector2(5, 5), m_level->cellCenterPoint(Vector2(5, 5)));
    seconds(0.5f);
    const cUnitPtr junk = running<CreateDynGarbageAction>(AT_CREATE_DYN_GARBAGE)->getUnit();
    const cUnitPtr treasure = running<CreateTreasureAction>(AT_CREATE_TREASURE)->getUnit();

    const std::vector<unsigned char> demolition = record(*running<DestroyActionItem>(AT_DESTROY));
    EXPECT_EQ(demolition, cBytes()
                              .header(AT_DESTROY)
                              .i32(index(m_house))
                              .f32(2)
                              .f32(0.5f)
                              .bag(MEN, 2)
                              .bag(MEN, 2)
                              .i32(US_IDLE)
                              .data);
    // 10 bytes of header and three fields of 4 make 22, the two one-entry bags take 13 each and
    // the previous state 4: 52 in all.
    EXPECT_EQ(demolition.size(), 22u + 2 * 13 + 4);
    EXPECT_EQ(record(*running<RemoveDisasterAction>(AT_REMOVE_DISASTER)),
              cBytes().header(AT_REMOVE_DISASTER).i32(index(m_ruin)).f32(1.5f).f32(0.5f).data);
    EXPECT_EQ(record(*running<CreateDynGarbageAction>(AT_CREATE_DYN_GARBAGE)),
              cBytes().header(AT_CREATE_DYN_GARBAGE).i32(index(junk)).f32(2).f32(0.5f).data);
    EXPECT_EQ(record(*running<CreateTreasureAction>(AT_CREATE_TREASURE)),
              cBytes().header(AT_CREATE_TREASURE).i32(index(treasure)).f32(1).f32(0.5f).data);
    // Creating the treasure also started its life. Its record holds the 10 s stay, the 1 s fade
    // and the time remaining: 11 s at the start, less 0.5 s, is 10.5. Unlike the other records it
    // counts down, and its four fields after the header make 26 bytes.
    const std::vector<unsigned char> life = record(*running<DestroyTreasureAction>(AT_DESTROY_TREASURE));
    EXPECT_EQ(life, cBytes().header(AT_DESTROY_TREASURE).i32(index(treasure)).f32(10).f32(1).f32(10.5f).data);
    EXPECT_EQ(life.size(), 26u);
    for (ActionTypes kind : {AT_REMOVE_DISASTER, AT_CREATE_DYN_GARBAGE, AT_CREATE_TREASURE})
        EXPECT_EQ(record(*running<ActionItem>(kind)).size(), 22u) << kind;
}

// The start takes 50 money and one man, leaving 950 and 4. Loading must not take them again, and
// the end gives back the man but not the money.
TEST_F(FieldActionSaves, AReloadedDemolitionGoesOnWithoutChargingAndShowsThePlatformIcon)
{
    controller().destroyUnit(m_platform);
    seconds(0.5f);
    EXPECT_EQ(money(), 950);
    // Set before the reload, because the bar the loaded action makes is the one that has to come
    // without its cancel button.
    m_tutorial.tip = 28;
    const std::vector<unsigned char> saved = section();
    // Stopping puts the unit's earlier state back, so the US_DESTROY seen after the reload is set
    // by the load itself.
    controller().Stop();
    EXPECT_EQ(m_platform->getState(), US_IDLE);
    // Forgets the first run's bar; the single bar counted below is then the reloaded action's.
    m_hud.m_bars.clear();
    reload(saved);
    EXPECT_EQ(m_platform->m_locked_by, AT_DESTROY);
    EXPECT_EQ(m_platform->getState(), US_DESTROY);
    ASSERT_EQ(m_hud.m_bars.size(), 1u);
    EXPECT_EQ(m_hud.m_bars[0]->m_icon, 12);
    EXPECT_FALSE(m_hud.m_bars[0]->m_cancel_shown) << "no cancel during the platform tip";
    EXPECT_EQ(money(), 950);
    EXPECT_EQ(men(), 4);
    // 0.5 s before the save and 0.5 s after it complete the demolition, which leaves a Platform
    // where the PlatformSand stood.
    seconds(0.5f);
    EXPECT_FALSE(onField(m_platform));
    EXPECT_TRUE(find("Platform"));
    EXPECT_EQ(money(), 950);
    EXPECT_EQ(men(), 5);
}

// Alpha falls from 1 to 0 over the removal's time: 0.75 s of 1.5 s gives 0.5 and the full 1.5 s
// gives 0. Both are read before a frame has run, so loading has to set the fade itself.
TEST_F(FieldActionSaves, AReloadedRemovalShowsItsFadeAtOnceAndFinishesWhenItsTimeIsUp)
{
    load({cBytes().header(AT_REMOVE_DISASTER).i32(index(m_ruin)).f32(1.5f).f32(0.75f).data});
    EXPECT_EQ(m_ruin->m_locked_by, AT_REMOVE_DISASTER);
    EXPECT_FLOAT_EQ(m_ruin->getCurrentState()->getAlpha(), 0.5f);
    controller().Stop();
    // Clears the lock by hand, so the second record meets the unit free as the first did.
    m_ruin->m_locked_by = 0;
    load({cBytes().header(AT_REMOVE_DISASTER).i32(index(m_ruin)).f32(1.5f).f32(1.5f).data});
    EXPECT_FLOAT_EQ(m_ruin->getCurrentState()->getAlpha(), 0);
    // A record whose time is already up loads with its unit still on the field; the next update
    // takes the unit away.
    frame();
    EXPECT_FALSE(onField(m_ruin));
}

TEST_F(FieldActionSaves, ALifeSavedAfterThePickUpHoldsNoTreasureAndCancelsItselfAfterTheReload)
{
    controller().createTreasureAction(Vector2(5, 5), m_level->cellCenterPoint(Vector2(5, 5)));
    // Past the 1 s fade-in, so of the two treasure actions only the life is left to record.
    seconds(2);
    const cUnitPtr treasure = find("Treasure");
    m_game.pickupTreasure(treasure);
    const std::vector<unsigned char> life = record(*running<DestroyTreasureAction>(AT_DESTROY_TREASURE));
    // The unit index follows the 10 header bytes. Here -1 is a legal value meaning no treasure,
    // and the load below has to accept it.
    EXPECT_EQ(std::vector<unsigned char>(life.begin() + 10, life.begin() + 14), cBytes().i32(-1).data);
    controller().Stop();
    load({life});
    frame();
    EXPECT_TRUE(controller().getStartedActions().empty());
    // The one removal counted is the pick-up's; a life that cancels itself adds none.
    EXPECT_EQ(m_game.treasures_removed, 1);
}

TEST_F(FieldActionSaves, AReloadedFadeInLocksItsUnitAndGoesOn)
{
    controller().createDynGarbageAction(Vector2(4, 4), type("Junk"), m_level->cellCenterPoint(Vector2(4, 4)));
    // Half of the 2 s fade. After the reload another 0.5 s makes 1.5 of 2, alpha 0.75, and the
    // last 0.5 s ends the fade and frees the unit.
    seconds(1);
    const cUnitPtr junk = find("Junk");
    const std::vector<unsigned char> saved = section();
    reload(saved);
    EXPECT_EQ(junk->m_locked_by, AT_CREATE_DYN_GARBAGE);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(junk->getCurrentState()->getAlpha(), 0.75f);
    seconds(0.5f);
    EXPECT_EQ(junk->m_locked_by, 0);
}

// A refused record must leave nothing behind: no running action, no locked unit, nothing charged.
TEST_F(FieldActionSaves, DamagedRecordsAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<unsigned char>> good = {
        cBytes().header(AT_DESTROY).i32(index(m_house)).f32(2).f32(1).bag(MEN, 2).bag(MEN, 2).i32(US_IDLE).data,
        cBytes().header(AT_REMOVE_DISASTER).i32(index(m_ruin)).f32(1.5f).f32(1).data,
        cBytes().header(AT_CREATE_DYN_GARBAGE).i32(index(m_ruin)).f32(2).f32(1).data,
        cBytes().header(AT_CREATE_TREASURE).i32(index(m_ruin)).f32(1).f32(0.5f).data,
        cBytes().header(AT_DESTROY_TREASURE).i32(index(m_ruin)).f32(10).f32(1).f32(3).data};
    std::vector<std::pair<std::string, std::vector<unsigned char>>> bad;
    // Cuts each good record at every length from the bare 10-byte header to one byte short of
    // whole. The 52-byte demolition alone gives 42 cases, and the five records together 94.
    for (const auto& record : good)
        for (size_t cut = 10; cut < record.size(); ++cut)
            bad.emplace_back("kind " + std::to_string(record[0]) + " cut at " + std::to_string(cut),
                             std::vector<unsigned char>(record.begin(), record.begin() + cut));
    bad.emplace_back("unit past the units", cBytes().header(AT_REMOVE_DISASTER).i32(9).f32(1.5f).f32(1).data);
    // -2 is tried because -1 stands for a treasure already gone and is accepted.
    bad.emplace_back("treasure past the units",
                     cBytes().header(AT_DESTROY_TREASURE).i32(-2).f32(10).f32(1).f32(3).data);
    bad.emplace_back("previous state 40",
                     cBytes().header(AT_DESTROY).i32(0).f32(2).f32(1).bag(MEN, 2).bag(MEN, 2).i32(40).data);
    bad.emplace_back("removal of no time", cBytes().header(AT_REMOVE_DISASTER).i32(1).f32(0).f32(0).data);
    // Comparisons such as less-than are false for NaN, so a plain range test lets it through; it
    // needs a case of its own.
    bad.emplace_back("elapsed not a number", cBytes().header(AT_CREATE_DYN_GARBAGE).i32(1).f32(2).f32(nan).data);
    bad.emplace_back("remaining not a number",
                     cBytes().header(AT_DESTROY_TREASURE).i32(1).f32(10).f32(1).f32(nan).data);
    for (const auto& c : bad)
    {
        const std::string trace = failure([&] { load({c.second}); });
        EXPECT_NE(trace.find("Damaged"), std::string::npos) << c.first << ": " << trace;
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.first;
    }
    // Checked once after all the bad records, so a lock or a charge left by any one of them would
    // show here.
    for (const cUnitPtr& unit : {m_house, m_ruin, m_platform})
        EXPECT_EQ(unit->m_locked_by, 0);
    EXPECT_EQ(money(), 1000);
    EXPECT_EQ(men(), 5);
}
}
