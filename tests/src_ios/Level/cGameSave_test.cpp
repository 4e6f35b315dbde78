/*
 * Checks the binary level save: its exact bytes, what a resumed level gets back, and what happens
 * when writing fails, the process dies or the file is damaged. A save is a head of 70 bytes, the
 * resource bag, goals, units, actions and changed cells, closed by a trailer with a checksum. Most
 * records vary in length, so the fixture walks a good save to find where its sections begin. The
 * damage tests then change bytes at those places, give the file a fresh trailer or keep the old
 * one, and load it. A refused file must be set aside and the level must start afresh.
 */
#include "Controllers/ActionItem.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Units/cUnitsConfig.h"
#include "src_ios/cSaveFixture.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <csignal>
#include <limits>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator reports every block to hooks installed with this.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                          void (*)(const volatile void*));
#endif

using namespace ruk;

namespace
{
// The four letters, a number of 4 bytes and the checksum of 4 bytes that withTrailer appends.
const size_t TRAILER = 12;

// Copies the value as it lies in memory, so the result has the byte order of the machine that runs
// the test.
std::string le32(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
std::string f32(float value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
int32_t int32At(const std::string& bytes, size_t at)
{
    int32_t value = 0;
    // Offsets into a save need not be aligned for an int, hence a copy of the bytes and not a cast
    // of the pointer.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// The items with a fresh trailer of their own.
std::string withTrailer(const std::string& items)
{
    std::string bytes = items + "PVLS" + le32(1);
    // The checksum covers the items and the first 8 bytes of the trailer, so it has to be taken
    // after those are appended and before its own 4 bytes are.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
    return bytes + le32(static_cast<int32_t>(crc));
}

// The largest heap block asked for while the call runs (0 where the heap can't be watched).
size_t s_largest = 0;
bool s_watching = false;
size_t largestBlock(const std::function<void()>& call)
{
    s_largest = 0;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) {
            // The flag limits the record to the call being watched, since the hook also sees
            // allocations made before and after it.
            if (s_watching && size > s_largest)
                s_largest = size;
        },
        [](const volatile void*) {});
#endif
    // Raised after the hook is installed and lowered right after the call, so the test's own
    // strings do not count.
    s_watching = true;
    call();
    s_watching = false;
    return s_largest;
}

class GameSave : public cSaveFixture
{
protected:
    // Where the sections of a save of the scripted level begin.
    struct sPlaces
    {
        // A constant because the head has a fixed size; the other places depend on the counts and
        // strings before them and are filled in by places().
        size_t bag = 70;
        size_t goals = 0;
        size_t units = 0;
        size_t first_id = 0;
        size_t first_holder = 0;
        size_t first_inside = 0;
        size_t second_unit = 0;
        size_t actions = 0;
        size_t first_action = 0;
        // The count of the changed cells; their records begin 4 bytes later.
        size_t cells = 0;
        // Where the trailer begins, which is also the length of the items without it.
        size_t end = 0;
    };
    // The end of the unit record at `at`; the places of the first record's fields.
    static size_t skipUnit(const std::string& bytes, size_t at, sPlaces* first)
    {
        // A type of 4 bytes and a cell of two floats come before the id, which is stored as a
        // length and then its letters.
        const size_t id = at + 12;
        at = id + 4 + size_t(int32At(bytes, id));
        // 32 bytes of fixed fields lie between the id and the holder. For the id "mine" the holder
        // stands 12 + 4 + 4 + 32 = 52 bytes into the record.
        at += 12 + 4 + 4 + 8 + 4;
        const size_t holder = at;
        // Holder, lock, two flag bytes, two fields of 4 bytes and the flag of the unit's bag: the
        // bag's flag is therefore at holder + 18.
        at += 4 + 4 + 2 + 4 + 4 + 1;
        // The unit's bag: a count and 8 bytes for each item. A string with its length follows, and
        // then the list of inside cells.
        at += 4 + 8 * size_t(int32At(bytes, at));
        at += 4 + size_t(int32At(bytes, at));
        const size_t inside = at;
        // Each inside cell is two floats, and one more byte ends the record.
        at += 4 + 8 * size_t(int32At(bytes, at)) + 1;
        if (first)
        {
            first->first_id = id;
            first->first_holder = holder;
            first->first_inside = inside;
        }
        return at;
    }
    // The start of unit record `index` of a save whose units begin at `units`; where its
    // holder stands, when asked.
    static size_t unitRecord(const std::string& bytes, size_t units, int32_t index, size_t* holder = nullptr)
    {
        // Records differ in length, so the earlier ones have to be walked. The index must be below
        // the unit count; nothing here checks it.
        size_t at = units + 4;
        for (int32_t unit = 0; unit < index; ++unit)
            at = skipUnit(bytes, at, nullptr);
        sPlaces record;
        skipUnit(bytes, at, &record);
        if (holder)
            *holder = record.first_holder;
        return at;
    }
    static sPlaces places(const std::string& bytes, size_t goals, size_t changed_cells)
    {
        sPlaces p;
        // The bag takes a flag byte, a count of 4 bytes and 8 bytes for each item: with two items
        // the goals begin at 70 + 5 + 16 = 91.
        p.goals = p.bag + 5 + 8 * size_t(int32At(bytes, p.bag + 1));
        // The save holds no goal count at this place, so the caller passes the number of goals;
        // each takes 9 bytes.
        p.units = p.goals + 9 * goals;
        size_t at = p.units + 4;
        for (int32_t unit = 0; unit < int32At(bytes, p.units); ++unit)
        {
            at = skipUnit(bytes, at, unit == 0 ? &p : nullptr);
            if (unit == 0)
                p.second_unit = at;
        }
        p.actions = at;
        p.first_action = at + 4;
        p.end = bytes.size() - TRAILER;
        // Counted back from the end, because the action records in between have lengths that
        // depend on their kind. Each cell record takes 18 bytes, and the 4 are the count before
        // them.
        p.cells = p.end - 4 - 18 * changed_cells;
        return p;
    }
    // The scripted level's save and its places.
    void prepare()
    {
        cGame& game = scriptedLevel();
        game.save();
        m_good = readSave();
        // The numbers of goals and changed cells come from the live level, so this has to run
        // before the level is dropped below.
        m_places = places(m_good, game.m_goals.m_goals.size(), game.m_changed_cells.size());
        m_unit_count = int32At(m_good, m_places.units);
        m_game.reset();
    }

    std::string m_good;
    sPlaces m_places;
    int32_t m_unit_count = 0;
};

TEST_F(GameSave, TheHeadOfAKnownLevelHasItsGoldenBytes)
{
    cGame& game = playLevel(false);
    // Mostly different values, so that two fields written in the wrong order would show in the
    // bytes.
    game.m_level_time = 12.5f;
    game.m_rent_countdown = 3;
    game.m_damage_time = 0.5f;
    game.m_dyn_garbage_time = 0;
    game.m_treasure_time = 7;
    game.m_treasures_created = 1;
    game.m_workers = 9;
    game.m_unit_destroyed = true;
    game.m_power_failure = false;
    game.m_lvl_info.total_repute = 150;
    game.m_lvl_info.district_max_repute = 300;
    game.m_lvl_info.traffic_density = Vector2(2, 4);
    game.save();
    // Level and district, four flag bytes of which the first is the continue flag, then the level
    // description up to its last level, 6. Five times, the treasure count, the workers and two
    // flags follow: 40 + 20 + 4 + 4 + 2 = 70 bytes. The offsets in the damage tests rest on this
    // layout.
    const std::string golden = le32(1) + le32(2) + std::string("\0\0\0\0", 4) + le32(2) + le32(1) + le32(150) +
                               le32(300) + f32(2) + f32(4) + le32(6) + f32(12.5f) + f32(3) + f32(0.5f) + f32(0) +
                               f32(7) + le32(1) + le32(9) + std::string("\1\0", 2);
    ASSERT_EQ(golden.size(), 70u);
    const std::string bytes = readSave();
    ASSERT_GT(bytes.size(), 70u + TRAILER);
    EXPECT_EQ(bytes.substr(0, 70), golden);
    // Rebuilding the trailer from the items must give the same file, which checks the mark, the
    // number and the checksum together.
    EXPECT_EQ(bytes, withTrailer(bytes.substr(0, bytes.size() - TRAILER)));
    EXPECT_FALSE(exists(savePath() + ".tmp"));
    EXPECT_EQ(saveErrors(), 0u);
}

TEST_F(GameSave, OnlyARunningLevelIsSaved)
{
    cGame& game = loadLevel(false);
    // The level is loaded but not in play yet, so save() has to leave no file; the same call after
    // runLevel writes one.
    game.save();
    EXPECT_FALSE(hasBinarySave());
    game.onLoadFinish();
    game.runLevel();
    game.save();
    EXPECT_TRUE(hasBinarySave());
}

TEST_F(GameSave, AResumedLevelSavesWhatItResumedAndKeepsItsSize)
{
    cGame& first = scriptedLevel();
    const size_t units = first.m_units.size();
    const size_t actions = first.m_controller.getStartedActions().size();
    ASSERT_GE(actions, 1u);
    first.save();
    const std::string saved = readSave();
    ASSERT_FALSE(saved.empty());

    // Each cycle resumes from the file that the cycle before wrote, so a small loss or growth
    // would add up and show.
    for (int cycle = 0; cycle < 10; ++cycle)
    {
        cGame& resumed = playLevel(true);
        ASSERT_EQ(resumed.m_level_state, LEVEL_RUNNING);
        EXPECT_TRUE(resumed.m_lvl_info.continue_save);
        EXPECT_EQ(resumed.m_units.size(), units);
        EXPECT_EQ(resumed.m_controller.getStartedActions().size(), actions);
        EXPECT_TRUE(resumed.getUnitById("rival")->isDamaged());
        EXPECT_FLOAT_EQ(resumed.m_level_time, 42.5f);
        resumed.save();
        const std::string again = readSave();
        ASSERT_EQ(again.size(), saved.size()) << "cycle " << cycle;
        // Only the continue flag and the checksum differ.
        for (size_t at = 0; at < saved.size() - 4; ++at)
            if (at != 8)
            {
                ASSERT_EQ(again[at], saved[at]) << "byte " << at << " in cycle " << cycle;
            }
        EXPECT_EQ(again[8], 1);
        EXPECT_EQ(saved[8], 0);
    }
    EXPECT_EQ(saveErrors(), 0u);
}

TEST_F(GameSave, ASaveTakenWhileAnActionFinishesResumesWithoutIt)
{
    cGame& game = scriptedLevel();
    cUnitPtr mine = game.getUnitById("mine");
    const Int level = mine->upgradeLevel();
    // The upgrade ends in this frame; the level saves in its reaction.
    for (int frame = 0; frame < 200 && mine->upgradeLevel() == level; ++frame)
        m_frames.frame(0.1f);
    ASSERT_EQ(mine->upgradeLevel(), level + 1);
    // The test itself never calls save(): what is resumed here is the file the level wrote in its
    // own reaction to the finished upgrade.
    cGame& resumed = playLevel(true);
    for (const auto& entry : resumed.m_controller.getStartedActions())
        EXPECT_NE(entry.second->getType(), AT_UPGRADE);
    EXPECT_EQ(resumed.getUnitById("mine")->upgradeLevel(), level + 1);
}

TEST_F(GameSave, ASaveTakenWhileAHouseIsPlacedResumesWithPlainPlots)
{
    cGame& game = scriptedLevel();
    const Vector2 free(1, 1);
    // Puts the plot among the changed cells, so that it has a record in the save before the drag
    // paints it.
    game.addCell(game.getCell(free));
    game.startDragHouse(cUnitsConfig::getSingletonPtr()->getUnitType(
        cUnitsConfig::getSingletonPtr()->unitIntType("House")));
    ASSERT_NE(game.getCell(free)->getState(), US_IDLE) << "the placement paints the free plots";
    game.save();
    cGame& resumed = playLevel(true);
    EXPECT_EQ(resumed.getCell(free)->getState(), US_IDLE);
    EXPECT_EQ(resumed.getCell(Vector2(0, 0))->getState(), US_HIDDEN) << "the house's plot";
    EXPECT_TRUE(resumed.getCell(Vector2(3, 3))->isFlooded());
}

TEST_F(GameSave, AFailedWriteKeepsTheLastSaveAndThePlayGoesOn)
{
    cGame& game = scriptedLevel();
    game.save();
    const std::string good = readSave();

    // A record that can't be written: an action whose writer throws.
    struct cBrokenAction : ActionItem
    {
        cBrokenAction() : ActionItem(AT_BUILD) { m_running = true; }
        // Throws in the middle of the save, when the records before it have already been produced;
        // the text has to reach the log line.
        void save(Ogre::DataStream&, const std::map<cUnitPtr, Int>&) override { throw String("disk full"); }
    };
    game.m_controller.addToStartedActions(ActionItemPtr(new cBrokenAction()));
    game.save();
    EXPECT_EQ(readSave(), good);
    EXPECT_FALSE(exists(savePath() + ".tmp"));
    EXPECT_EQ(m_log.count("Error: Can't write the level save " + savePath() + ": disk full"), 1u);
    // Clears the actions so that the next failure comes from the folder and not from the broken
    // action again.
    game.m_controller.Stop();

    // A folder that takes no new files.
    m_log.clear();
    const std::string folder = std::filesystem::path(savePath()).parent_path();
    // Without the write permission, existing files can still be read but none can be created or
    // renamed in the folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    game.m_level_time = 99;
    game.save();
    // Given back before the checks, so that a failed one can't leave a folder that the clean-up is
    // unable to empty.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // The superuser is not held back by permission bits, so the save may succeed there and the two
    // checks would not apply.
    if (::geteuid() != 0)
    {
        EXPECT_EQ(readSave(), good);
        EXPECT_EQ(m_log.count("Error: Can't write the level save " + savePath() + ": Permission denied"), 1u);
    }
    EXPECT_FALSE(exists(savePath() + ".tmp"));
    EXPECT_EQ(game.m_level_state, LEVEL_RUNNING);
}
}

TEST_F(GameSave, AChildKilledWhileSavingLeavesASaveWhoseTrailerChecks)
{
    cGame& game = scriptedLevel();
    // A complete save exists before the first child starts, so a child killed before it finishes
    // one still leaves a whole file to read.
    game.save();
    // A fixed seed gives the same delays on every run with the same library; where the kill lands
    // in the write still depends on the machine.
    std::mt19937 draws(35);
    // Microseconds, so the child lives between 1 and 40 milliseconds.
    std::uniform_int_distribution<int> moment(1000, 40000);
    for (int kill = 0; kill < 20; ++kill)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The child saves without end and never returns into the test, so it can't run the
            // parent's checks or clean-up. The changing time makes its files differ from each
            // other.
            for (Float time = 0;; time += 1)
            {
                game.m_level_time = time;
                game.save();
            }
        }
        ::usleep(static_cast<useconds_t>(moment(draws)));
        ::kill(child, SIGKILL);
        // Waits until the child is gone, so that nobody is still writing when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string bytes = readSave();
        ASSERT_GT(bytes.size(), TRAILER) << "kill " << kill;
        EXPECT_EQ(bytes, withTrailer(bytes.substr(0, bytes.size() - TRAILER))) << "kill " << kill;
    }
}

// A damaged save, seen as it is and with its trailer made good again, so that the
// reader's own checks run.
// A keep of four levels on the lot, standing at its top level: the level pulls it down
// in stages of a second and 10 money each.
class SpecialUnitSave : public GameSave
{
protected:
    SpecialUnitSave()
    {
        // The fixture's unit configuration has to go before a new one is made from the rewritten
        // types, as it is a singleton.
        delete cUnitsConfig::getSingletonPtr();
        std::string stages;
        // Four entries give the levels 0 to 3, and the unit below is placed at level 3.
        for (int level = 0; level < 4; ++level)
            stages += "<U UpgradeTime='1'><ResUp><R Name='Money' Count='10'/></ResUp></U>";
        rewrite("Units/Units.xml", "<Units><Unit Name='Money' Category='res'/><Unit Name='Men' Category='res'/>" +
                                       std::string(unitTypes()) +
                                       "<Unit Name='Keep' Category='special' Size='1 1'><Upgrades>" + stages +
                                       "</Upgrades></Unit></Units>");
        // Made after the file is rewritten and before the level is loaded, because the level looks
        // up the type Keep.
        new cUnitsConfig();
        rewrite(cSpecialProgress::LAYOUT_FILE, "<SpecialProgress Visible='true' Enable='true' Size='56 56'"
                                             " FramesCount='13' AnimLength='1'><Btn Visible='true' Enable='true'"
                                             " Size='28 28'/><Icon Visible='false'/><Lines/></SpecialProgress>");
        write("Effects/FlyingIconText.xml", "<FlyingIconText Visible='false' Enable='true' fly_up_time='1'>"
                                            "<Text Visible='true' Localized='false'/></FlyingIconText>");
        writeLevel("treasure_delay='0 0'",
                   "<InitialResources><R Name='Money' Count='500'/></InitialResources>"
                   "<Goals><G type='16' number='20'/></Goals><Cells>" +
                       cells("LotCell", 0, 0, 3, 3) + "</Cells><Units><U Id='keep' Type='Keep' Cell='1 1' Level='3'/>"
                       "</Units>");
    }
};

TEST_F(SpecialUnitSave, AUnitAtItsTopLevelComesBackWithItsDemolitionProgress)
{
    playLevel(false).save();
    cGame& resumed = playLevel(true);
    const cUnitPtr keep = resumed.getUnitById("keep");
    ASSERT_TRUE(keep);
    cSpecialProgress* bar = keep->getSpecialProgress();
    ASSERT_TRUE(bar) << "the demolition can still be ordered";
    // At the top level there is nothing left to build, so the bar that comes back must be the one
    // for pulling down.
    EXPECT_FALSE(bar->isForBuild());
    bar->onClick();
    // The click starts a stage that locks the unit; frames run until the lock is released, at most
    // 100 of 0.1 seconds against a stage of 1 second.
    for (int frame = 0; frame < 100 && keep->m_locked_by; ++frame)
        m_frames.frame(0.1f);
    EXPECT_EQ(keep->upgradeLevel(), 2);
}

TEST_F(SpecialUnitSave, AUnitSavedBetweenDemolitionStagesComesBackForTheNextStage)
{
    cGame& game = playLevel(false);
    cUnitPtr keep = game.getUnitById("keep");
    ASSERT_TRUE(keep && keep->getSpecialProgress());
    keep->getSpecialProgress()->onClick();
    for (int frame = 0; frame < 100 && keep->m_locked_by; ++frame)
        m_frames.frame(0.1f);
    ASSERT_EQ(keep->upgradeLevel(), 2);
    // No stage is running at the moment of the save, so the bar can't be brought back from an
    // action under way.
    ASSERT_EQ(keep->m_locked_by, 0);
    const Float reached = keep->getSpecialProgress()->getAnimPosition();
    // From level 3 down to 0 there are three stages, so level 2 stands at 1/3.
    EXPECT_NEAR(reached, 1.0f / 3, 1e-5f) << "one stage of three done";
    game.save();

    cGame& resumed = playLevel(true);
    const cUnitPtr again = resumed.getUnitById("keep");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->upgradeLevel(), 2);
    // A unit below its top level could also be on its way up, so the direction has to survive the
    // save as well as the level.
    EXPECT_FALSE(again->isSpecialBuild());
    cSpecialProgress* bar = again->getSpecialProgress();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isForBuild()) << "still for pulling down";
    EXPECT_NEAR(bar->getAnimPosition(), reached, 1e-5f) << "where the stages left it";

    // The next stage runs from there and takes the unit down one more level.
    bar->onClick();
    // While a stage runs, the lock holds the type of the action that took the unit.
    EXPECT_EQ(again->m_locked_by, AT_SPECIAL_DESTROY);
    for (int frame = 0; frame < 100 && again->m_locked_by; ++frame)
        m_frames.frame(0.1f);
    EXPECT_EQ(again->upgradeLevel(), 1);
    // The bar goes on from 1/3 to 2/3 and does not begin again at 0 after the resume.
    EXPECT_NEAR(bar->getAnimPosition(), 2.0f / 3, 1e-5f);
}

class DamagedSave : public GameSave
{
protected:
    // The items of the good save with bytes put in at a place.
    std::string put(size_t at, const std::string& bytes) const
    {
        // Works on the items without their trailer and overwrites as many bytes as it is given, so
        // later places do not move. The caller decides which trailer follows.
        std::string items = m_good.substr(0, m_places.end);
        items.replace(at, bytes.size(), bytes);
        return items;
    }
    std::string cut(size_t at) const { return m_good.substr(0, at); }

    // The damaged file goes aside with one line, and the level starts afresh in bounded frames.
    void expectRefused(const std::string& name, const std::string& file)
    {
        SCOPED_TRACE(name);
        m_log.clear();
        writeSave(file);
        // Asks for a resume with at most 200 frames, so a load that gets stuck on bad data ends as
        // a failed check. The fresh string and file were made before the watch began.
        const size_t largest = largestBlock([this] { loadLevel(true, 200); });
        EXPECT_LT(m_load_frames, 200);
        EXPECT_EQ(m_log.count("Error: Level save " + savePath() + " is damaged: "), 1u);
        EXPECT_EQ(m_log.count("; the level starts afresh"), 1u);
        EXPECT_FALSE(exists(savePath()));
        // The refused file is kept byte for byte under its new name, and the name of the save is
        // free again.
        EXPECT_EQ(readFile(savePath() + ".damaged"), file);
        EXPECT_FALSE(m_game->m_lvl_info.continue_save);
        // The four units of the scripted level as its description gives them, so none was taken
        // over from the save.
        EXPECT_EQ(m_game->m_units.size(), 4u);
        EXPECT_TRUE(m_game->getUnitById("mine") && m_game->getUnitById("chest"));
        EXPECT_EQ(m_game->m_changed_cells.size(), 0u);
        EXPECT_FLOAT_EQ(m_game->m_level_time, 0);
        // A count read from the file must not decide how much memory is reserved: the limit is the
        // size of the file plus 64 KiB, while a believed count of 2147483647 would ask for
        // gigabytes.
        EXPECT_LE(largest, file.size() + 65536) << "a block of " << largest << " bytes";
        // Refusing the save is not enough; the level that started afresh must also reach play.
        m_game->onLoadFinish();
        m_game->runLevel();
        EXPECT_EQ(m_game->m_level_state, LEVEL_RUNNING);
    }
};

TEST_F(DamagedSave, IsSetAsideAndTheLevelStartsAfresh)
{
    prepare();
    const sPlaces& p = m_places;
    // The largest signed number of 32 bits, for which a size of count times 8 would no longer fit
    // in 32 bits.
    const int32_t big = 0x7fffffff;
    // Each entry is a good save with one thing wrong. Holders and unit references are indexes into
    // the unit list with -1 for none, so -2 and the unit count are the nearest wrong values on
    // either side. In an action the unit stands at byte 10, and in a cell record the holder does;
    // first_id + 5 cuts after the length and one letter.
    const std::vector<std::pair<std::string, std::string>> items = {
        {"empty", ""},
        {"cut after the head", cut(70)},
        {"cut after the bag", cut(p.goals)},
        {"cut after the goals", cut(p.units)},
        {"cut after the unit count", cut(p.units + 4)},
        {"cut after a unit", cut(p.second_unit)},
        {"cut inside a string", cut(p.first_id + 5)},
        {"cut after the units", cut(p.actions)},
        {"cut inside an action", cut(p.first_action + 7)},
        {"cut after the actions", cut(p.cells)},
        {"cut after the cell count", cut(p.cells + 4)},
        {"bag count -1", put(p.bag + 1, le32(-1))},
        {"bag count 2^31-1", put(p.bag + 1, le32(big))},
        {"unit count -1", put(p.units, le32(-1))},
        {"unit count 2^31-1", put(p.units, le32(big))},
        {"string length -1", put(p.first_id, le32(-1))},
        {"string length 2^31-1", put(p.first_id, le32(big))},
        {"inside count -1", put(p.first_inside, le32(-1))},
        {"inside count 2^31-1", put(p.first_inside, le32(big))},
        {"action count -1", put(p.actions, le32(-1))},
        {"action count 2^31-1", put(p.actions, le32(big))},
        {"cell count -1", put(p.cells, le32(-1))},
        {"cell count 2^31-1", put(p.cells, le32(big))},
        {"holder -2", put(p.first_holder, le32(-2))},
        {"holder N", put(p.first_holder, le32(m_unit_count))},
        {"action unit -2", put(p.first_action + 10, le32(-2))},
        {"action unit N", put(p.first_action + 10, le32(m_unit_count))},
        {"cell holder N", put(p.cells + 4 + 10, le32(m_unit_count))},
        {"unknown unit type", put(p.units + 4, le32(9999))},
        {"unknown resource", put(p.bag + 5, le32(9999))},
        {"action kind 0", put(p.first_action, le32(0))},
        {"action kind 2", put(p.first_action, le32(2))},
        {"action kind 8", put(p.first_action, le32(8))},
        {"action kind 11", put(p.first_action, le32(11))},
        {"action kind 25", put(p.first_action, le32(25))},
        {"a cell record naming no cell", put(p.cells + 4, f32(999))},
        {"a cell record at NaN", put(p.cells + 4, f32(std::nanf("")))},
        {"a unit at NaN", put(p.units + 8, f32(std::nanf("")))},
        {"a unit at infinity", put(p.units + 12, f32(std::numeric_limits<float>::infinity()))},
        {"a unit far off the grid", put(p.units + 8, f32(3e9f))},
        {"an inside cell at NaN", put(p.first_inside + 4, f32(std::nanf("")))},
        {"a unit locked by an action that does not run", put(p.first_holder + 4, le32(AT_REPAIR))},
        {"a head naming another level", put(0, le32(7))},
        {"trailing bytes", m_good.substr(0, p.end) + "x"},
    };
    for (const auto& item : items)
    {
        // With a matching checksum the damage can be found only by the checks on the items
        // themselves; the second call keeps the old trailer, as a file damaged on disk would have
        // it.
        expectRefused(item.first + ", with its trailer made good", withTrailer(item.second));
        expectRefused(item.first + ", as it is", item.second + m_good.substr(p.end));
    }
    // Five bytes less leave 7 of the 12 bytes of the trailer.
    expectRefused("cut inside the trailer", m_good.substr(0, m_good.size() - 5));
    // A file larger than any level save is refused unread.
    const std::string huge = withTrailer(m_good.substr(0, p.end) + std::string(8 << 20, '\0'));
    m_log.clear();
    writeSave(huge);
    // Staying below 1 MiB shows that the 8 MiB were not read into one block before the size was
    // judged.
    EXPECT_LT(largestBlock([this] { loadLevel(true, 200); }), size_t(1) << 20);
    EXPECT_EQ(m_log.count(" is damaged: it holds " + std::to_string(huge.size()) + " bytes, more than "), 1u);
    EXPECT_FALSE(m_game->m_lvl_info.continue_save);
    EXPECT_TRUE(exists(savePath() + ".damaged"));
    // One changed byte under the old trailer, whose checksum no longer matches.
    expectRefused("a flipped bit", put(p.units + 5, "\x7f") + m_good.substr(p.end));
    // The line names what was wrong and where.
    expectRefused("another level", withTrailer(put(0, le32(7))));
    // The head begins with the level, here 7 where the loaded level is 1. The place given is byte
    // 4, just behind the item that was read.
    EXPECT_EQ(m_log.count("Error: Level save " + savePath() +
                          " is damaged: Damaged level save head: item 1 (level) names level 7, not 1 at byte 4;"
                          " the level starts afresh"),
              1u);
}

// What a level holds once loaded, from its head to its changed cells.
std::string stateOf(const cGame& game)
{
    // One text for the whole state lets a test compare two levels at once and shows the differing
    // line when they disagree. A value that is not written here can change unnoticed by those
    // tests.
    std::ostringstream out;
    const sLevelInfo& info = game.m_lvl_info;
    out << "head " << game.m_district << ' ' << info.continue_save << ' ' << info.district << ' ' << info.level << ' '
        << info.total_repute << ' ' << info.district_max_repute << ' ' << info.traffic_density << ' '
        << info.last_level << ' ' << game.m_level_time << ' ' << game.m_rent_countdown << ' ' << game.m_damage_time
        << ' ' << game.m_dyn_garbage_time << ' ' << game.m_treasure_time << ' ' << game.m_treasures_created << ' '
        << game.m_workers << ' ' << game.m_unit_destroyed << ' ' << game.m_power_failure << "\nbag";
    for (const auto& item : game.m_resources.getItems())
        out << ' ' << item.first << '=' << item.second;
    out << "\ngoals";
    for (const sGoal& goal : game.m_goals.m_goals)
        out << ' ' << goal.progress << '/' << goal.reserved << '/' << goal.recount;
    // A holder is shown as present or not, and the units inside as their number, since pointers
    // would differ between two loads of the same level.
    for (const cUnitPtr& unit : game.m_units)
        out << "\nunit " << unit->getId() << ' ' << unit->typeId() << ' ' << unit->upgradeLevel() << ' '
            << unit->getState() << ' ' << unit->m_locked_by << ' ' << unit->getPlayer() << ' ' << unit->isDamaged()
            << ' ' << unit->getInsideUnits().size() << ' ' << bool(unit->getHolder());
    out << "\nactions " << game.m_controller.getStartedActions().size() << "\ncells " << game.m_changed_cells.size();
    for (const cUnitPtr& cell : game.m_cells)
        out << ' ' << cell->isFlooded();
    return out.str();
}

TEST_F(DamagedSave, ImpossibleValuesAreRefusedAndNothingOfThemStays)
{
    prepare();
    // The level as it runs when started afresh: a refused save leaves it so.
    const std::string fresh = stateOf(playLevel(false));
    const sPlaces& p = m_places;
    // The scripted upgrade comes after any rent cycle (a record of 30 bytes): its header,
    // unit, duration, elapsed time, men bag, dust flag and start mark.
    size_t upgrade = p.first_action;
    // Skips whole rent records of 30 bytes; the check after the loop stops the test if what
    // follows is not the upgrade, as the offsets below would then point at other fields.
    while (int32At(m_good, upgrade) == AT_RENT)
        upgrade += 30;
    ASSERT_EQ(int32At(m_good, upgrade), AT_UPGRADE);
    // Header, unit, duration and elapsed time take 22 bytes, the bag 5 and 8 for each item, the
    // dust flag 1. With one item in the bag the mark stands at 22 + 5 + 8 + 1 = 36 bytes into the
    // record.
    const size_t start_mark = upgrade + 22 + 5 + 8 * size_t(int32At(m_good, upgrade + 23)) + 1;
    const int32_t upgraded = int32At(m_good, upgrade + 10);
    // Past the id and 12 bytes of fields behind it, where the player flag stands.
    const size_t first_flags = p.first_id + 4 + size_t(int32At(m_good, p.first_id)) + 12;
    size_t second_holder = 0, third_holder = 0;
    unitRecord(m_good, p.units, 1, &second_holder);
    unitRecord(m_good, p.units, 2, &third_holder);
    // -1 means no holder. Both units have to start out free, so that the loops in the table are
    // made by the written indexes alone.
    ASSERT_EQ(int32At(m_good, second_holder), -1);
    ASSERT_EQ(int32At(m_good, third_holder), -1);
    // The upgraded unit's upgrade level, after its type, cell and id.
    const size_t upgraded_record = unitRecord(m_good, p.units, upgraded);
    // Type and cell take 12 bytes, the length of the id 4, then come its letters and the level.
    const size_t upgraded_level = upgraded_record + 16 + size_t(int32At(m_good, upgraded_record + 12));
    const float nan = std::nanf("");
    // Values that can be read without trouble but that no running level could have written. The
    // bag's first count is at + 9 and its second id at + 13, which is overwritten with the first
    // id to list it twice. The ring puts unit 0 in 1, 1 in 2 and 2 in 0, so following holders
    // would never end; replace() works on the copy that put() returns.
    const std::vector<std::pair<std::string, std::string>> items = {
        {"a district other than the map's", put(4, le32(3))},
        {"a description of another district", put(12, le32(3))},
        {"a description of another level", put(16, le32(2))},
        {"a total repute below 0", put(20, le32(-1))},
        {"a district repute below 0", put(24, le32(-1))},
        {"a traffic interval below 0", put(28, f32(-1))},
        {"a traffic interval whose least is above its most", put(28, f32(5) + f32(1))},
        {"a last level below 0", put(36, le32(-1))},
        {"workers below 0", put(64, le32(-1))},
        {"a level bag that reports nowhere", put(p.bag, std::string(1, '\0'))},
        {"a level bag whose flag is 2", put(p.bag, "\2")},
        {"money above its cap", put(p.bag + 9, le32(100000))},
        {"a resource listed twice", put(p.bag + 13, m_good.substr(p.bag + 5, 4))},
        {"a unit's player flag 2", put(first_flags, "\2")},
        {"a unit's dimmed flag 2", put(p.first_holder + 9, "\2")},
        {"a unit bag whose flag is 2", put(p.first_holder + 18, "\2")},
        {"two units inside each other", put(second_holder, le32(0)).replace(p.first_holder, 4, le32(1))},
        {"three units inside each other in a ring",
         put(second_holder, le32(2)).replace(p.first_holder, 4, le32(1)).replace(third_holder, 4, le32(0))},
        {"an action's running flag 2", put(upgrade + 4, "\2")},
        {"an action's fade speed NaN", put(upgrade + 6, f32(nan))},
        {"an action's fade speed below 0", put(upgrade + 6, f32(-1))},
        {"an upgrade of no duration", put(upgrade + 14, f32(0))},
        {"an elapsed time below 0", put(upgrade + 18, f32(-1))},
        {"an upgrade's start mark NaN", put(start_mark, f32(nan))},
        {"an upgrade's start mark above 1", put(start_mark, f32(2))},
        {"an upgrade's start mark at minus infinity", put(start_mark, f32(-std::numeric_limits<float>::infinity()))},
        {"an upgrade of a unit at its last level", put(upgraded_level, le32(1))},
        {"a cell's flooded flag 2", put(p.cells + 4 + 8, "\2")},
    };
    for (const auto& item : items)
    {
        // The trailer is made good in each case, so the refusal has to come from the value and not
        // from the checksum.
        expectRefused(item.first, withTrailer(item.second));
        // Beyond the refusal itself, this finds values that were already copied into the level
        // before the bad one was met.
        EXPECT_EQ(stateOf(*m_game), fresh) << item.first;
    }
}
