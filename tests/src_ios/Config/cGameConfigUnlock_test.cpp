/*
 * Checks how the configuration reads its lock table and how a level's lock combines with the
 * player's profile value. The fixture writes a table with ordinary, repeated, level-less and empty
 * locks, and each test builds the configuration from it with makeConfig. The lock data comes from
 * the configuration, while the opened state is an Int named "UnlockedLvl" plus the level number.
 * Without a profile no level counts as locked, so the locking test creates one first.
 */
#include "src_ios/cGameDataFixture.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cTempDir.h"

using namespace ruk;

namespace
{
// The configuration with a lock table, and a writable folder for a player profile.
class UnlockTable : public cGameDataFixture
{
protected:
    UnlockTable()
    {
        // The folder is set before a test creates a cProfile, so player data goes to the temporary
        // directory.
        m_engine.mWritableDir = m_profiles.path();
        writeLocks("<Lock lvl='7' stars='12' coins='300' pic='ui/lock.png' title='Locked' descr='Get stars'/>"
                   "<Lock lvl='9' lock_type='1' stars='5' coins='5' pic='ui/other.png'/>"
                   "<Lock lvl='12' stars='3' title='First'/>"
                   "<Lock lvl='12' coins='50'/>"
                   "<Lock stars='2'/>"
                   "<Lock lvl='3' lock_type='0'/>");
    }
    ~UnlockTable() override
    {
        // The tests create the profile with new and keep no pointer, so it is deleted through the
        // singleton; for tests without one this deletes null, which does nothing. Properties are
        // reached through static calls and are cleared separately, so no value reaches the next
        // test.
        delete cProfile::getSingletonPtr();
        cProfile::clearProperties();
    }

    // Declared before the engine, so the directory exists first and is removed after the engine is
    // gone.
    cTempDir m_profiles;
    cEngine m_engine;
};

TEST_F(UnlockTable, ReadsEveryLockAndTheLaterOfTwoForOneLevel)
{
    const cGameConfig& config = makeConfig("");
    const sLockInfo& seven = config.getLockInfo(7);
    EXPECT_EQ(seven.lock_type, 0);
    EXPECT_EQ(seven.stars, 12);
    EXPECT_EQ(seven.coins, 300);
    EXPECT_EQ(seven.pic, "ui/lock.png");
    EXPECT_EQ(seven.title, "Locked");
    EXPECT_EQ(seven.descr, "Get stars");

    const sLockInfo& other = config.getLockInfo(9);
    EXPECT_EQ(other.lock_type, 1);
    EXPECT_EQ(other.stars, 0) << "only a progression lock reads its stars, coins and texts";
    EXPECT_EQ(other.pic, "");

    const sLockInfo& twice = config.getLockInfo(12);
    EXPECT_EQ(twice.stars, 0) << "the later entry replaces every field";
    EXPECT_EQ(twice.coins, 50);
    EXPECT_EQ(twice.title, "");
    EXPECT_TRUE(m_log.contains("Warning: UnlockTable.xml: level 12 is locked twice; the later lock holds"));

    EXPECT_EQ(config.getLockInfo(0).stars, 2) << "a lock without a level is the lock of level 0";
    EXPECT_EQ(config.getLockInfo(3).stars, 0);
    const sLockInfo& none = config.getLockInfo(99);
    EXPECT_EQ(none.coins, 0);
    EXPECT_EQ(none.pic, "");
}

TEST_F(UnlockTable, WithoutAProfileEveryLevelIsOpen)
{
    const cGameConfig& config = makeConfig("");
    for (Int lvl : {0, 3, 7, 12, 99})
        EXPECT_FALSE(config.isLevelLocked(lvl)) << lvl;
    // With no profile the question leaves no value behind, unlike the same question asked with a
    // profile.
    EXPECT_FALSE(cProfile::hasInt("UnlockedLvl7"));
}

TEST_F(UnlockTable, ALockedLevelOpensOnlyWithItsProfileValueOne)
{
    const cGameConfig& config = makeConfig("");
    new cProfile(UTFString("Anna"));
    EXPECT_FALSE(config.isLevelLocked(8)) << "a level without a lock";
    EXPECT_FALSE(cProfile::hasInt("UnlockedLvl8"));

    EXPECT_TRUE(config.isLevelLocked(7));
    ASSERT_TRUE(cProfile::hasInt("UnlockedLvl7")) << "the question adds the value";
    EXPECT_EQ(cProfile::getInt("UnlockedLvl7"), 0);
    // Only exactly 1 opens the level: 2 and -1 count as locked just like 0, so the check is not a
    // plain test for non-zero.
    for (Int value : {0, 2, -1})
    {
        cProfile::setInt("UnlockedLvl7", value);
        EXPECT_TRUE(config.isLevelLocked(7)) << value;
    }
    cProfile::setInt("UnlockedLvl7", 1);
    EXPECT_FALSE(config.isLevelLocked(7));

    cProfile::setInt("UnlockedLvl12", 1);
    EXPECT_FALSE(config.isLevelLocked(12));
    // The lock of level 3 has no stars and no coins, yet it still locks: having an entry in the
    // table is enough.
    EXPECT_TRUE(config.isLevelLocked(3));

    // Another player has not opened level 7.
    delete cProfile::getSingletonPtr();
    new cProfile(UTFString("Bob"));
    EXPECT_TRUE(config.isLevelLocked(7));
}
}
