/*
 * Checks the ranges the game sets for the Int properties of a player profile, using a
 * configuration of twelve levels and two awards. The fixture installs the ranges before any
 * profile is opened. open() then writes a profile list and a property file to a temporary folder
 * and loads them as the player Anna. The test opens one file of values just outside their ranges,
 * which have to be refused and logged, and then one of values on the edges, which have to load
 * without a warning.
 */
#include "src_ios/cGameDataFixture.h"
#include "Config/GameStatics.h"
#include "Config/profileRanges.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cTempDir.h"
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ruk;

namespace
{
// The game's ranges over a configuration of twelve levels and two awards, and a player
// profile whose property file a test writes.
class GameProfileRanges : public cGameDataFixture
{
protected:
    GameProfileRanges()
    {
        m_engine.mWritableDir = m_writable.path();
        // The awards file is written before the ranges are made, because the award properties and
        // their limits are among them.
        write("Awards/Awards.xml", "<AwardManager><Awards><Award id='award_0' stat_id='award_0_stat'/>"
                                   "<Award id='award_1' stat_id='award_1_stat'/></Awards></AwardManager>");
        cProfile::setRanges(gameProfileRanges(makeConfig("levels_number='12'")));
    }
    ~GameProfileRanges() override
    {
        delete cProfile::getSingletonPtr();
        cProfile::clearProperties();
        // The ranges are set through a static call and would outlive the fixture, so an empty set
        // is put back for later tests.
        cProfile::setRanges({});
    }

    // Opens the profile Anna from a property file of these Int values and no backup.
    void open(const std::vector<std::pair<String, String>>& values)
    {
        const std::string dir = m_writable.path() + "profiles/";
        std::filesystem::create_directories(dir);
        // The stream is a temporary that closes at the end of the statement, so the file is fully
        // written before cProfile reads it. ID 1 belongs to the property file 00000001.xml below.
        std::ofstream(dir + "profiles.xml") << "<Profiles NextID='2' CurrentUser='Anna'><Profile Name='Anna' ID='1'/>"
                                               "</Profiles>";
        std::string props = "<Props Name='Anna'>";
        for (const auto& value : values)
            props += "<prop Name='" + value.first + "' Val='" + value.second + "' Type='Int'/>";
        std::ofstream(dir + "00000001.xml") << props + "</Props>";
        new cProfile(UTFString("Anna"));
    }

    cTempDir m_writable;
    cEngine m_engine;
};

// A value of each of the game's kinds just outside its range, and its edge inside.
struct sValue
{
    String name, outside, edge;
};
// With twelve levels, 12 is the last level accepted and 13 the first refused; districts count from
// 0, so their last is DISTRICTS_COUNT - 1. Level state is tried at both ends, 5 above and -1
// below. An edge of 2147483647, the largest 32-bit Int, means that there is no upper limit short
// of the type's own.
const sValue VALUES[] = {
    {PROFILE_MCOINS, "-1", "2147483647"},
    {PROFILE_COUNTER, "-1", "0"},
    {PROFILE_MAX_LAUNCHED_LVL, "13", "12"},
    {PROFILE_MAX_FINISHED_LVL, "-1", "12"},
    {PROFILE_MAX_WATCHED_LVL, "13", "0"},
    {PROFILE_OPENED_LEVEL, "13", "12"},
    {PROFILE_CURRENT_LEVEL, "13", "1"},
    {PROFILE_CURRENT_DISTRICT, std::to_string(DISTRICTS_COUNT), std::to_string(DISTRICTS_COUNT - 1)},
    {PROFILE_LEVEL_STATE + "5", "5", "4"},
    {PROFILE_LEVEL_STATE + "6", "-1", "0"},
    {PROFILE_DISTRICT_REPUTE + "0", "100501", "100500"},
    {PROFILE_UNLOCKED_LVL + "7", "2", "1"},
    {PROFILE_SHOP_ACTION + "3", "2", "1"},
    {PROFILE_COMICS + "4", "2", "1"},
    {PROFILE_TUTORIAL_TIP + "9", "2", "1"},
    {"award_1", "2", "1"},
    {"award_1_stat", "-1", "2147483647"},
};

TEST_F(GameProfileRanges, RefuseEveryValueJustOutsideAndKeepEveryEdge)
{
    std::vector<std::pair<String, String>> outside;
    for (const sValue& value : VALUES)
        outside.emplace_back(value.name, value.outside);
    // All the bad values share one file, so this also shows that refusing one does not end the
    // check of the rest.
    open(outside);
    const std::string file = m_writable.path() + "profiles/00000001.xml";
    for (const sValue& value : VALUES)
    {
        SCOPED_TRACE(value.name);
        EXPECT_FALSE(cProfile::hasInt(value.name));
        EXPECT_TRUE(m_log.contains("Error: the profile file '" + file + "' has the Int property '" + value.name +
                                   "' = '" + value.outside + "', which lies outside its range"));
    }
    // Refusing values leaves a file with the added suffix ".damaged" beside the property file.
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));

    // The first profile is deleted before another is opened, and the log is emptied so that the
    // count at the end covers the second opening alone.
    delete cProfile::getSingletonPtr();
    m_log.clear();
    std::vector<std::pair<String, String>> edges;
    for (const sValue& value : VALUES)
        edges.emplace_back(value.name, value.edge);
    open(edges);
    for (const sValue& value : VALUES)
        EXPECT_EQ(std::to_string(cProfile::getInt(value.name)), value.edge) << value.name;
    EXPECT_EQ(warnings(), 0u) << m_log.problems();
}
}
