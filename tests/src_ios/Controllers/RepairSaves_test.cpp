// The records of the repair, feature and special demolition actions in the level save.
#include "Controllers/GiveFeatureAction.h"
#include "Controllers/RepairActionItem.h"
#include "Controllers/SpecialDestroyAction.h"
#include "cRepairFixture.h"
#include <functional>
#include <limits>

using namespace ruk;

namespace
{

// Checks what the controller writes for running actions and what it rebuilds from those bytes. The
// usual path is to start an action, advance the clock, take the section as bytes, stop the
// controller and load the bytes into the same units, then compare tiles, locks, bars and resources
// and often let the action finish. Other tests compare single records with hand-built bytes, save
// from inside a cancel, or feed in broken records. Units are stored as indexes, so saving and
// loading must see the same set of units.
class RepairSaves : public cRepairFixture
{
protected:
    RepairSaves()
    {
        m_house = damaged("Shack", Vector2(0, 0));
        m_villa = unit("Shack", Vector2(3, 0));
        // A special unit at level 3 with its progress set for demolition, so that specialDestroy()
        // has a level to take off.
        m_keep = unit("Keep", Vector2(0, 3));
        m_keep->setUpgradeLevel(3, US_IDLE, true);
        m_keep->createSpecialProgress(false);
        // This unit's feature runs without tiles, which covers the shorter form of the feature
        // record.
        m_reserve = unit("ForestReserve", Vector2(3, 3));
    }
    // The number a record stores for the unit; at() throws for a unit that is not in the map.
    Int index(const cUnitPtr& unit) { return unitsIDs().at(unit); }

    std::vector<unsigned char> section()
    {
        // The buffer has a fixed size, so the whole section has to fit in 2048 bytes. tell() then
        // gives the bytes really written, and the unused tail is left out of the copy.
        Ogre::MemoryDataStream out(2048);
        controller().save(out, unitsIDs());
        return std::vector<unsigned char>(out.getPtr(), out.getPtr() + out.tell());
    }
    void load(const std::vector<unsigned char>& section)
    {
        // The stream reads straight from the vector's memory without a copy, so the vector must
        // live until load() returns. The cast is needed because the constructor takes a non-const
        // pointer.
        Ogre::MemoryDataStream in(const_cast<unsigned char*>(section.data()), section.size());
        controller().load(in, unitsVector());
    }
    void loadRecords(const std::vector<std::vector<unsigned char>>& records)
    {
        cBytes all;
        // A section is a 32-bit count followed by the records back to back, with no length before
        // each one. A reader that takes too few or too many bytes from one record therefore
        // misreads the next.
        all.i32(static_cast<Int>(records.size()));
        for (const auto& r : records)
            all.data.insert(all.data.end(), r.begin(), r.end());
        load(all.data);
    }
    // The level's actions come down: the tiles go, nothing comes back.
    void stop()
    {
        controller().Stop();
        // Emptied so that the bars counted after a reload are those the reload made.
        m_hud.m_bars.clear();
    }

    cUnitPtr m_house;
    cUnitPtr m_villa;
    cUnitPtr m_keep;
    cUnitPtr m_reserve;
};

TEST_F(RepairSaves, EachRecordIsItsHeaderAndItsFieldsByteForByte)
{
    controller().repairUnit(m_house);
    controller().giveUnitFeature(m_villa, true);
    controller().specialDestroy(m_keep);
    controller().giveUnitFeature(m_reserve, false);
    // One second is 1 / (3/16) = 5.33 steps for 16 tiles, hence column 5, and 1 / (3/8) = 2.67
    // steps for 8 tiles, hence column 2. Row 0 is still being filled in both.
    seconds(1);
    // Five tiles are up by 1 s for the houses' 16 in 3 s; two for the keep's 8 in 3 s.
    EXPECT_EQ(record(*running<RepairActionItem>(AT_REPAIR)), cBytes()
                                                                 .header(AT_REPAIR)
                                                                 .i32(index(m_house))
                                                                 .f32(10)
                                                                 .f32(1)
                                                                 .i32(0)
                                                                 .i32(5)
                                                                 .u8(0)
                                                                 .bag(MEN, 1)
                                                                 .u8(0)
                                                                 .i32(2)
                                                                 .i32(MONEY)
                                                                 .i32(30)
                                                                 .i32(MEN)
                                                                 .i32(1)
                                                                 .data);
    // Two actions share this type, so both are collected. The villa's was started first and is
    // expected first.
    std::vector<boost::shared_ptr<GiveFeatureAction>> features;
    for (const auto& entry : controller().getStartedActions())
        if (auto feature = boost::dynamic_pointer_cast<GiveFeatureAction>(entry.second))
            features.push_back(feature);
    ASSERT_EQ(features.size(), 2u);
    // The byte after the two times says whether the feature runs without tiles. With 0, as here,
    // the effect's row, column and look flag follow it; with 1 the bags come next. A reader has to
    // branch on it before going on.
    EXPECT_EQ(record(*features[0]), cBytes()
                                        .header(AT_GIVE_FEATURE)
                                        .i32(index(m_villa))
                                        .f32(10)
                                        .f32(1)
                                        .u8(0)
                                        .i32(0)
                                        .i32(5)
                                        .u8(0)
                                        .bag(MEN, 1)
                                        .bag(MONEY, 50)
                                        .i32(US_IDLE)
                                        .u8(1)
                                        .i32(m_villa->ecoValue())
                                        .i32(-3)
                                        .data);
    EXPECT_EQ(record(*features[1]), cBytes()
                                        .header(AT_GIVE_FEATURE)
                                        .i32(index(m_reserve))
                                        .f32(4)
                                        .f32(1)
                                        .u8(1)
                                        .bag(MEN, 0)
                                        .bag(MONEY, 20)
                                        .i32(US_IDLE)
                                        .u8(0)
                                        .i32(2)
                                        .i32(m_reserve->powerSupply() - m_reserve->powerConsumption())
                                        .data)
        << "without tiles, no effect record";
    // The third float is where the progress bar started, a value the other kinds of record lack.
    EXPECT_EQ(record(*running<SpecialDestroyAction>(AT_SPECIAL_DESTROY)), cBytes()
                                                                             .header(AT_SPECIAL_DESTROY)
                                                                             .i32(index(m_keep))
                                                                             .f32(16)
                                                                             .f32(1)
                                                                             .f32(0)
                                                                             .i32(0)
                                                                             .i32(2)
                                                                             .u8(0)
                                                                             .bag(MEN, 2)
                                                                             .data);
}

TEST_F(RepairSaves, ASaveWhileTheTilesComeDownReloadsEveryTileBuiltAndTheClearingGoesOn)
{
    // Looked up anew on each call, because loading creates another action object and a finished
    // one must come back as null.
    auto repair = [&] { return running<RepairActionItem>(AT_REPAIR); };
    controller().repairUnit(m_house);
    // Tiles start to go at 7 s of the 10, so at 8 s some are gone and some still stand.
    seconds(8);
    const size_t shown = repair()->getTiles().size();
    ASSERT_LT(shown, 16u) << "coming down";
    const std::vector<unsigned char> saved = section();
    stop();
    EXPECT_EQ(tilesOnField(), 0u);
    EXPECT_EQ(m_house->m_locked_by, 0);

    load(saved);
    ASSERT_TRUE(repair());
    // The save holds no count of tiles already removed, so the rows come back full and the surplus
    // is cleared again afterwards.
    EXPECT_EQ(repair()->getTiles().size(), 16u) << "every tile of the rows built";
    EXPECT_EQ(tilesOnField(), 16u);
    EXPECT_TRUE(repair()->isVisualDone());
    EXPECT_EQ(m_house->m_locked_by, AT_REPAIR);
    ASSERT_EQ(m_hud.m_bars.size(), 1u);
    EXPECT_EQ(m_hud.m_bars[0]->m_icon, 8);
    EXPECT_TRUE(m_hud.m_bars[0]->m_cancel_shown);
    // The price of 30 was paid at the start, 1000 - 30 = 970, and one of the 5 men is still out
    // until the repair ends.
    EXPECT_EQ(money(), 970) << "nothing taken again";
    EXPECT_EQ(men(), 4);
    // Time is already past the moment of several removals, yet only one tile may go per pass until
    // the count is back at its value in the save. The counter is unsigned, so the loop relies on
    // shown being above 0.
    for (size_t expected = 15; expected >= shown; --expected)
    {
        frame(FRAME / 2); // a single pass of the controller
        EXPECT_EQ(repair()->getTiles().size(), expected) << "one tile a frame";
    }
    // Takes the clock past 11 s, well beyond the end of a 10 s repair.
    seconds(3);
    EXPECT_FALSE(repair());
    EXPECT_FALSE(m_house->isDamaged());
    EXPECT_EQ(men(), 5);
}

TEST_F(RepairSaves, ASaveBeforeTheFirstTileReloadsNone)
{
    controller().repairUnit(m_house);
    // Saved with no time passed, so row, column and elapsed time are all 0.
    const std::vector<unsigned char> saved = section();
    stop();
    load(saved);
    auto repair = running<RepairActionItem>(AT_REPAIR);
    ASSERT_TRUE(repair);
    EXPECT_TRUE(repair->getTiles().empty());
    EXPECT_EQ(repair->getRow(), 0u);
    EXPECT_EQ(repair->getColumn(), 0u);
    // One default frame falls short of 0.1875 s and two reach it, which shows that the reloaded
    // clock starts from 0.
    frame();
    EXPECT_EQ(repair->getTiles().size(), 0u) << "the first is due at 3/16 s";
    frame();
    EXPECT_EQ(repair->getTiles().size(), 1u);
}

TEST_F(RepairSaves, AReloadedTileHasItsDustJustInFrontOfItAndOnlyWithTheParticleLook)
{
    controller().repairUnit(m_house);
    seconds(1);
    const std::vector<unsigned char> saved = section();
    // The same bytes are loaded under both settings: whether a tile gets dust is decided by the
    // setting at load time, not by the save.
    for (Bool pyro : {true, false})
    {
        stop();
        config().UsePyro = pyro;
        load(saved);
        auto repair = running<RepairActionItem>(AT_REPAIR);
        ASSERT_EQ(repair->getTiles().size(), 5u) << pyro;
        for (RepairEffect::tTile* tile : repair->getTiles())
        {
            ASSERT_EQ(tile->getChildren().size(), pyro ? 1u : 0u) << pyro;
            if (pyro)
            {
                auto* dust = dynamic_cast<cPicture*>(*tile->getChildren().begin());
                // The sign is the reverse of a newly raised tile's dust, which lies 0.01 behind
                // its tile.
                EXPECT_NEAR(dust->getDeep(), tile->getDeep() + 0.01f, 1e-5f);
            }
        }
    }
}

TEST_F(RepairSaves, AReloadedFeatureShowsTheUpgradeLookAndGoesOnFromItsTime)
{
    controller().giveUnitFeature(m_villa, true);
    controller().giveUnitFeature(m_reserve, false);
    seconds(2);
    const std::vector<unsigned char> saved = section();
    stop();
    // Both units are put back to idle by hand, so the upgrade state checked below can come only
    // from the load.
    m_villa->setState(US_IDLE, true);
    m_reserve->setState(US_IDLE, true);
    load(saved);
    for (const cUnitPtr& unit : {m_villa, m_reserve})
    {
        EXPECT_EQ(unit->getState(), US_UPGRADE);
        EXPECT_EQ(unit->m_locked_by, AT_GIVE_FEATURE);
    }
    ASSERT_EQ(m_hud.m_bars.size(), 2u);
    EXPECT_EQ(m_hud.m_bars[0]->m_icon, 5);
    EXPECT_EQ(m_hud.m_bars[1]->m_icon, 2);
    // Saved at 2 s of 4, the reserve is one frame short of its end after this step. A reload that
    // lost the elapsed time would still be far from done on the next frame.
    seconds(2 - FRAME);
    EXPECT_EQ(m_reserve->m_eco_up_level, -1);
    frame();
    EXPECT_EQ(m_reserve->m_eco_up_level, 0) << "at the reserve's 4 s";
    // The villa's clock is now past 2 + 2 + 8 = 12 s, beyond its 10 s.
    seconds(8);
    EXPECT_EQ(m_villa->m_power_up_level, 0);
    EXPECT_EQ(money(), 1000 - 50 - 20);
    EXPECT_EQ(men(), 5);
}

TEST_F(RepairSaves, AReloadedStageTakesBackTheDemolitionProgressAtTheLookItHad)
{
    struct sCase
    {
        Float saved_at;
        Int level;
        eUnitState look;
    };
    // The stage lasts 16 s and drops the level at half time, 8 s. A save at 2 s still has level 3
    // and the demolition look; one at 9 s has level 2 and the idle look.
    for (const sCase& c : {sCase{2, 3, US_DESTROY}, sCase{9, 2, US_IDLE}})
    {
        // The first case leaves the keep at level 2, so each case has to start by raising it
        // again.
        m_keep->setUpgradeLevel(3, US_IDLE, true);
        controller().specialDestroy(m_keep);
        seconds(c.saved_at);
        const std::vector<unsigned char> saved = section();
        stop();
        // The unit record brings a special unit back with its progress for building.
        m_keep->setSpecialBuild(true);
        m_keep->deleteSpecProgress();
        m_keep->setState(US_IDLE, true);
        load(saved);
        EXPECT_EQ(m_keep->upgradeLevel(), c.level) << c.saved_at;
        EXPECT_EQ(m_keep->getState(), c.look) << c.saved_at;
        EXPECT_EQ(m_keep->m_locked_by, AT_SPECIAL_DESTROY) << c.saved_at;
        cSpecialProgress* bar = m_keep->getSpecialProgress();
        ASSERT_TRUE(bar) << c.saved_at;
        EXPECT_FALSE(bar->isForBuild()) << c.saved_at;
        EXPECT_FALSE(bar->m_action_btn->m_visible) << c.saved_at;
        // The count of 200 only keeps a stage that never ends from hanging the test.
        for (int i = 0; i < 200 && running<SpecialDestroyAction>(AT_SPECIAL_DESTROY); ++i)
            frame();
        // Both cases end at 2: the save from 9 s had dropped its level already and must not drop
        // it a second time.
        EXPECT_EQ(m_keep->upgradeLevel(), 2) << c.saved_at;
        EXPECT_EQ(m_keep->m_locked_by, 0) << c.saved_at;
        EXPECT_TRUE(bar->m_action_btn->m_visible) << c.saved_at << ": the next stage is offered";
    }
}

TEST_F(RepairSaves, ASaveTakenWhileAnActionIsCancelledLacksIt)
{
    const struct
    {
        const char* action;
        std::function<void()> start;
    } cases[] = {
        {"a repair", [this] { controller().repairUnit(m_house); }},
        {"a feature", [this] { controller().giveUnitFeature(m_villa, true); }},
        {"a feature without tiles", [this] { controller().giveUnitFeature(m_reserve, false); }},
        {"a stage of a demolition", [this] { controller().specialDestroy(m_keep); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        c.start();
        ASSERT_EQ(controller().getStartedActions().size(), 1u);
        frames(2);
        // A copy of the pointer, so the action outlives its removal from the controller during
        // cancel().
        const ActionItemPtr action = controller().getStartedActions().begin()->second;
        std::vector<unsigned char> saved_in_cancel;
        level().m_onFinished = [&] {
            // Only the first call saves; a later one would see a controller further along in the
            // cancel.
            if (saved_in_cancel.empty())
                saved_in_cancel = section();
        };
        action->cancel();
        // The callback refers to a variable of this loop pass, so it must be gone before the pass
        // ends.
        level().m_onFinished = nullptr;
        // Four zero bytes are a count of 0. An empty vector would fail here too, so this also
        // proves that the callback ran.
        EXPECT_EQ(saved_in_cancel, std::vector<unsigned char>(4, 0)) << "no action listed";
        EXPECT_TRUE(controller().getStartedActions().empty());
    }
}

TEST_F(RepairSaves, DamagedRecordsAreRefusedAndLeaveNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Int house = index(m_house);
    const Int villa = index(m_villa);
    const Int keep = index(m_keep);
    const auto repair = [&](Float time, Int row, Int column, unsigned char look) {
        return cBytes().header(AT_REPAIR).i32(house).f32(time).f32(1).i32(row).i32(column).u8(look).bag(MEN, 1).bag(
            MONEY, 30);
    };
    // As in a real record, the three effect fields are written only when the first flag is 0; any
    // other value goes straight on to the bags.
    const auto feature = [&](unsigned char without, Int state, unsigned char power) {
        cBytes b;
        b.header(AT_GIVE_FEATURE).i32(villa).f32(10).f32(1).u8(without);
        if (!without)
            b.i32(0).i32(3).u8(0);
        return b.bag(MEN, 1).bag(MONEY, 50).i32(state).u8(power).i32(0).i32(-3);
    };
    const auto stage = [&](Float start, Int level_row, unsigned char look) {
        return cBytes().header(AT_SPECIAL_DESTROY).i32(keep).f32(16).f32(1).f32(start).i32(level_row).i32(0).u8(
            look).bag(MEN, 2);
    };
    const std::vector<std::vector<unsigned char>> good = {repair(10, 0, 3, 0).data, feature(0, US_IDLE, 1).data,
                                                          feature(1, US_IDLE, 0).data, stage(0, 0, 0).data};
    std::vector<std::pair<std::string, std::vector<unsigned char>>> bad;
    // Each record is cut at every length from 10 bytes up to one short of whole, so the complete
    // record never gets among the bad ones.
    for (const auto& record : good)
        for (size_t cut = 10; cut < record.size(); ++cut)
            bad.emplace_back("kind " + std::to_string(record[0]) + " cut at " + std::to_string(cut),
                             std::vector<unsigned char>(record.begin(), record.begin() + cut));
    bad.emplace_back("a duration of 0", repair(0, 0, 3, 0).data);
    // NaN makes every ordered comparison false, so a plain check for a time of 0 or less would let
    // it through.
    bad.emplace_back("a duration that is no number", repair(nan, 0, 3, 0).data);
    bad.emplace_back("a look flag of 2", repair(10, 0, 3, 2).data);
    bad.emplace_back("a negative row", repair(10, -1, 3, 0).data);
    // A row of this house has 8 columns, 0 to 7.
    bad.emplace_back("a column past the row", repair(10, 0, 8, 0).data);
    // Two full rows and one tile make 2 x 8 + 1 = 17, one more than the 16 there are.
    bad.emplace_back("tiles past the rows", repair(10, 2, 1, 0).data);
    bad.emplace_back("a without-tiles flag of 2", feature(2, US_IDLE, 1).data);
    bad.emplace_back("a state of 99", feature(0, 99, 1).data);
    bad.emplace_back("a power flag of 3", feature(0, US_IDLE, 3).data);
    bad.emplace_back("a progress start of 1.5", stage(1.5f, 0, 0).data);
    bad.emplace_back("a unit past the units",
                     cBytes().header(AT_REPAIR).i32(99).f32(10).f32(1).i32(0).i32(0).u8(0).bag(MEN, 1).data);
    // The records are only bytes until the loop below, so the keep is at level 0 for each load. A
    // look flag of 0 means the drop is still to come, and there is no level left to take.
    m_keep->setUpgradeLevel(0, US_IDLE, true);
    bad.emplace_back("a stage at level 0 before its drop", stage(0, 0, 0).data);
    for (const auto& c : bad)
    {
        // A good repair with three tiles goes first, so refusing the second record must also undo
        // an action already read. Being last, a cut record runs out of data instead of reading
        // into a neighbour.
        const std::string trace = failure([&] { loadRecords({good[0], c.second}); });
        EXPECT_NE(trace.find("Damaged"), std::string::npos) << c.first << ": " << trace;
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.first;
        EXPECT_EQ(tilesOnField(), 0u) << c.first;
        // The bars are not emptied between the cases here, so those of earlier cases are checked
        // again too.
        for (const auto& bar : m_hud.m_bars)
            EXPECT_TRUE(bar->m_discarded) << c.first;
    }
    for (const cUnitPtr& unit : {m_house, m_villa, m_keep})
        EXPECT_EQ(unit->m_locked_by, 0);
    // Undoing a load must neither pay back the price in the records nor return their men, since
    // nothing was taken in this test.
    EXPECT_EQ(money(), 1000);
    EXPECT_EQ(men(), 5);
}
}
