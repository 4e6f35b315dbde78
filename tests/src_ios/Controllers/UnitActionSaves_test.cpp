// The records of the unit actions in the level save.
#include "Controllers/BuildActionItem.h"
#include "Controllers/RentActionItem.h"
#include "Controllers/SellUnitAction.h"
#include "Controllers/UpgradeActionItem.h"
#include "cUnitActionFixture.h"
#include <limits>

using namespace ruk;

namespace
{

// The units the records refer to: a cottage in use, a tower at upgrade level 1 and a cottage still
// to be built. Some records below give the unit index as a plain number and rely on 0, 1 and 2
// being house, port and site.
class UnitActionSaves : public cUnitActionFixture
{
protected:
    UnitActionSaves()
    {
        m_house = working("Cottage", Vector2(1, 1));
        m_port = working("Tower", Vector2(3, 3));
        m_port->setUpgradeLevel(1, US_IDLE, true);
        m_site = build("Cottage", Vector2(5, 5));
    }
    // at() throws for a unit absent from the map, where operator[] would quietly hand out index 0.
    Int index(const cUnitPtr& unit) { return unitsIDs().at(unit); }


    cUnitPtr m_house;
    cUnitPtr m_port;
    cUnitPtr m_site;
};

TEST_F(UnitActionSaves, EachRecordIsItsHeaderAndItsFieldsByteForByte)
{
    controller().buildUnit(m_site, cUnitPtr());
    controller().upgradeUnit(m_port);
    controller().sellUnit(m_house, false);
    // The sale lasts 2 seconds, the shortest of the three, so at 1.5 all of them still run and
    // share one elapsed time.
    seconds(1.5f);
    auto build = running<BuildActionItem>(AT_BUILD);
    auto upgrade = running<UpgradeActionItem>(AT_UPGRADE);
    auto sale = running<SellUnitAction>(AT_SELL_UNIT);
    EXPECT_EQ(record(*build), cBytes()
                                  .header(AT_BUILD)
                                  .i32(index(m_site))
                                  .f32(10)
                                  .f32(1.5f)
                                  .bag(MEN, 2)
                                  .bag(MONEY, 300)
                                  .data);
    // 22 is the 10-byte header, the unit index and two floats; a bag with one item adds 13 bytes.
    EXPECT_EQ(record(*build).size(), 22u + 2 * 13);
    EXPECT_EQ(record(*upgrade),
              cBytes().header(AT_UPGRADE).i32(index(m_port)).f32(8).f32(1.5f).bag(MEN, 1).u8(0).f32(1.0f / 3).data);
    EXPECT_EQ(record(*sale), cBytes().header(AT_SELL_UNIT).i32(index(m_house)).f32(2).f32(1.5f).u8(0).data);
    EXPECT_EQ(record(*sale).size(), 23u);

    // One house serves both the sale and the rent cycle, so the sale has to be stopped first.
    controller().Stop();
    controller().produceRent(m_house);
    seconds(1);
    auto rent = running<RentActionItem>(AT_RENT);
    EXPECT_EQ(record(*rent), cBytes().header(AT_RENT).i32(index(m_house)).f32(5).f32(1).i32(100).f32(0).data);
    // The 10-byte header and five fields of 4 bytes.
    EXPECT_EQ(record(*rent).size(), 30u);
}

TEST_F(UnitActionSaves, AReloadedActionGoesOnFromItsElapsedTimeWithoutCharging)
{
    controller().buildUnit(m_site, cUnitPtr());
    controller().upgradeUnit(m_port);
    seconds(3);
    const std::vector<unsigned char> saved = section();
    controller().Stop();
    // 1000 less 300 for the build and 50 for the upgrade; 5 men less 2 and 1. Stopping gives none
    // of it back.
    EXPECT_EQ(money(), 650);
    EXPECT_EQ(men(), 2);
    // Emptied so that the bar counted below can only come from the load.
    m_hud.m_bars.clear();

    // The stream reads the vector's own memory, so the vector must outlive it. The cast is there
    // because the stream takes a non-const pointer.
    Ogre::MemoryDataStream in(const_cast<unsigned char*>(saved.data()), saved.size());
    controller().load(in, unitsVector());
    EXPECT_EQ(m_site->m_locked_by, AT_BUILD);
    EXPECT_EQ(m_site->getState(), US_BUILD);
    EXPECT_EQ(m_port->m_locked_by, AT_UPGRADE);
    EXPECT_EQ(m_port->getState(), US_UPGRADE);
    ASSERT_EQ(m_hud.m_bars.size(), 1u) << "the build's bar";
    EXPECT_TRUE(m_hud.m_bars[0]->m_cancel_shown);
    EXPECT_EQ(money(), 650);

    // The upgrade takes 8 seconds and was saved at 3, so it is due after 5 more. Stopping one
    // frame short shows that the elapsed time was neither lost nor counted twice.
    seconds(5 - FRAME);
    EXPECT_EQ(m_port->upgradeLevel(), 1);
    frame();
    EXPECT_EQ(m_port->upgradeLevel(), 2);
    // 3 + 5 + 2 seconds make up the build's 10. Both actions then return their men, 2 + 2 + 1,
    // while the money stays spent.
    seconds(2);
    EXPECT_EQ(m_site->getState(), US_IDLE);
    EXPECT_EQ(m_site->m_locked_by, 0);
    EXPECT_EQ(money(), 650);
    EXPECT_EQ(men(), 5);
}

TEST_F(UnitActionSaves, ARecordWhoseTimeIsUpFinishesOnItsFirstUpdate)
{
    // The unit record of a site being built holds it as the player's.
    m_site->setPlayer(true);
    // Build and sale stand exactly at their duration, the upgrade a second past it (9 of 8), so
    // both the equal and the greater case must finish.
    load({cBytes().header(AT_BUILD).i32(index(m_site)).f32(10).f32(10).bag(MEN, 2).bag(MONEY, 300).data,
          cBytes().header(AT_UPGRADE).i32(index(m_port)).f32(8).f32(9).bag(MEN, 1).u8(0).f32(1.0f / 3).data,
          cBytes().header(AT_SELL_UNIT).i32(index(m_house)).f32(2).f32(2).u8(0).data});
    EXPECT_EQ(controller().getStartedActions().size(), 3u);
    frame();
    EXPECT_EQ(m_site->getState(), US_IDLE);
    EXPECT_EQ(m_port->upgradeLevel(), 2);
    EXPECT_FALSE(m_house->getPlayer());
    // The returned men come from the records' bags. They were not taken from this level before, so
    // the count rises above the starting 5.
    EXPECT_EQ(men(), 5 + 2 + 1);
    for (const cUnitPtr& unit : {m_site, m_port, m_house})
        EXPECT_EQ(unit->m_locked_by, 0);
    // The finished build started the cottage's rent cycle.
    ASSERT_EQ(controller().getStartedActions().size(), 1u);
    EXPECT_EQ(controller().getStartedActions().begin()->second->getType(), AT_RENT);
}

TEST_F(UnitActionSaves, AnActionWithoutItsUnitIsWrittenAsNoneAndLeavesWithoutChangingAnything)
{
    controller().buildUnit(m_site, cUnitPtr());
    auto build = running<BuildActionItem>(AT_BUILD);
    Ogre::MemoryDataStream out(256);
    // An empty map has no index for the site, which makes the action write -1.
    build->save(out, std::map<cUnitPtr, Int>());
    // The buffer has room for 256 bytes; tell() marks how many were written.
    std::vector<unsigned char> orphan(out.getPtr(), out.getPtr() + out.tell());
    EXPECT_EQ(std::vector<unsigned char>(orphan.begin() + 10, orphan.begin() + 14), cBytes().i32(-1).data);
    controller().Stop();
    const Int finished = level().m_finished;

    load({orphan, cBytes().header(AT_RENT).i32(-1).f32(5).f32(1).i32(100).f32(0).data,
          cBytes().header(AT_SELL_UNIT).i32(-1).f32(2).f32(1).u8(0).data,
          cBytes().header(AT_UPGRADE).i32(-1).f32(8).f32(1).bag(MEN, 1).u8(0).f32(0).data});
    EXPECT_EQ(controller().getStartedActions().size(), 4u);
    frame();
    EXPECT_TRUE(controller().getStartedActions().empty());
    // The build's 300 stays spent, its 2 men stay away, and the rent's 100 is not paid out.
    EXPECT_EQ(money(), 700);
    EXPECT_EQ(men(), 3);
    EXPECT_EQ(level().m_finished, finished + 1) << "only the rent cycle finishes, as a cycle whose unit is gone";
}

TEST_F(UnitActionSaves, ASaveTakenWhileAnActionFinishesLacksIt)
{
    controller().buildUnit(m_site, cUnitPtr());
    std::vector<unsigned char> saved_in_finish;
    level().m_onFinished = [&] {
        // Keeps the section of the first finish; a later one would overwrite the moment under
        // test.
        if (saved_in_finish.empty())
            saved_in_finish = section();
    };
    seconds(10);
    // A 4-byte count and a single 30-byte rent record. The build's 48 bytes are already gone when
    // the level hears of the finish, and the rent cycle it started is already in.
    ASSERT_EQ(saved_in_finish.size(), 4u + 30u);
    EXPECT_EQ(saved_in_finish[0], 1);
    EXPECT_EQ(saved_in_finish[4], AT_RENT);
}

TEST_F(UnitActionSaves, DamagedRecordsAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<unsigned char>> good = {
        cBytes().header(AT_BUILD).i32(index(m_site)).f32(10).f32(1).bag(MEN, 2).bag(MONEY, 300).data,
        cBytes().header(AT_UPGRADE).i32(index(m_port)).f32(8).f32(1).bag(MEN, 1).u8(1).f32(0).data,
        cBytes().header(AT_RENT).i32(index(m_house)).f32(5).f32(1).i32(100).f32(0).data,
        cBytes().header(AT_SELL_UNIT).i32(index(m_house)).f32(2).f32(1).u8(1).data};
    std::vector<std::pair<std::string, std::vector<unsigned char>>> bad;
    for (const auto& record : good)
        for (size_t cut = 10; cut < record.size(); ++cut)
            bad.emplace_back("kind " + std::to_string(record[0]) + " cut at " + std::to_string(cut),
                             std::vector<unsigned char>(record.begin(), record.begin() + cut));
    // With three units, 3 is the first index out of range.
    bad.emplace_back("unit past the units", cBytes().header(AT_SELL_UNIT).i32(3).f32(2).f32(1).u8(0).data);
    bad.emplace_back("fast flag 2", cBytes().header(AT_SELL_UNIT).i32(0).f32(2).f32(1).u8(2).data);
    bad.emplace_back("dust flag 7",
                     cBytes().header(AT_UPGRADE).i32(1).f32(8).f32(1).bag(MEN, 1).u8(7).f32(0).data);
    // The byte and the count stand in for the first bag; the money bag after it is intact, so the
    // negative count is the sole damage.
    bad.emplace_back("bag of -1 items",
                     cBytes().header(AT_BUILD).i32(2).f32(10).f32(1).u8(0).i32(-1).bag(MONEY, 300).data);
    // Comparisons with NaN are false, so a plain range test such as "less than 0" would let it
    // through.
    bad.emplace_back("elapsed not a number", cBytes().header(AT_RENT).i32(0).f32(5).f32(nan).i32(0).f32(0).data);
    for (const auto& c : bad)
    {
        const std::string trace = failure([&] { load({c.second}); });
        EXPECT_NE(trace.find("Damaged"), std::string::npos) << c.first << ": " << trace;
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.first;
    }
    // A refused record must leave no trace: a lock left behind would block the unit's next action.
    for (const cUnitPtr& unit : {m_site, m_port, m_house})
        EXPECT_EQ(unit->m_locked_by, 0);
    EXPECT_EQ(money(), 1000);
    EXPECT_EQ(men(), 5);
}
}
