// A start that fails part-way, as one away from the game's data does: the stop after it
// takes down what the start made without throwing, and the next start runs.
#include "support/cLogCapture.h"
#include "support/cTempDir.h"
#include "support/cTestApplication.h"
#include "support/shippedData.h"
#include "support/thrownDescription.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A zip archive of one empty file "a" (stored; the checksum of no bytes is 0): game data
// without any of the game's files.
const unsigned char EMPTY_FILE_ZIP[] = {
    // The file's header and name.
    'P', 'K', 3, 4, 10, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'a',
    // The directory's entry for it.
    'P', 'K', 1, 2, 20, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a',
    // The end of the directory: one entry of 47 bytes at offset 31.
    'P', 'K', 5, 6, 0, 0, 0, 0, 1, 0, 1, 0, 47, 0, 0, 0, 31, 0, 0, 0, 0, 0};

struct sFailedStart
{
    const char* name;
    // The game-data folder: a folder that does not exist, or one whose "data.pack" holds
    // none of the game's files.
    bool emptyPack;
    // Files of the game's data put in the writable folder, where the engine looks for them too.
    std::vector<const char*> writable;
    // What the failure names.
    const char* missing;
};

void PrintTo(const sFailedStart& start, std::ostream* out) { *out << start.name; }

class StartFailure : public ::testing::Test
{
protected:
    // Nothing of a failed start is left in the way of the next.
    static void expectTheNextStartRuns()
    {
        cTestApplication next(false);
        EXPECT_TRUE(next.frames(2));
    }
    // The stop takes down what the start made without throwing, and writes the settings
    // only when the engine had started.
    static void expectCleanStop(cTestApplication& app, bool settingsWritten)
    {
        EXPECT_EQ(thrownDescription([&] { app.stop(); }), "");
        EXPECT_EQ(fs::exists(app.folder().file("common/settings.xml")), settingsWritten);
        expectTheNextStartRuns();
    }

    cLogCapture m_log;
};

class FailedEngineStart : public StartFailure, public ::testing::WithParamInterface<sFailedStart>
{
};

TEST_P(FailedEngineStart, StopsCleanlyAndTheNextStartRuns)
{
    const sFailedStart& start = GetParam();
    cTempDir data;
    std::string gameData = "NoSuchFolder";
    if (start.emptyPack)
    {
        fs::create_directories(data.file("Data"));
        std::ofstream(data.file("Data/data.pack"), std::ios::binary)
            .write(reinterpret_cast<const char*>(EMPTY_FILE_ZIP), sizeof EMPTY_FILE_ZIP);
        // The engine resolves the game-data folder against the working folder.
        gameData = fs::relative(data.file("Data"), fs::current_path()).string();
    }
    cTestApplication app(false, {{"gameData", gameData}}, cTestApplication::START_LATER);
    for (const char* name : start.writable)
    {
        fs::create_directories(fs::path(app.folder().file(name)).parent_path());
        std::ofstream(app.folder().file(name), std::ios::binary) << shippedData(name);
    }
    bool setUp = false, shutDown = false;
    app.delegate().onInitHook = [&] { setUp = true; };
    app.delegate().onShutdownHook = [&] { shutDown = true; };

    const std::string failure = thrownDescription([&] { app.start(); });
    EXPECT_NE(failure.find(start.missing), std::string::npos) << failure;
    expectCleanStop(app, false);
    EXPECT_FALSE(setUp);
    EXPECT_FALSE(shutDown) << "the game is not taken down when it was never set up";
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FailedEngineStart,
    ::testing::Values(sFailedStart{"NoGameDataFolder", false, {}, "NoSuchFolder/data.pack"},
                      sFailedStart{"NoConstants", true, {}, "common/constants.xml"},
                      sFailedStart{"NoSettings", true, {"common/constants.xml"}, "common/settings.xml"}),
    [](const ::testing::TestParamInfo<sFailedStart>& info) { return std::string(info.param.name); });

// A test's engine whose start fails as it is made: no destructor follows, the failed start
// is stopped all the same.
class FailedStartOnConstruction : public StartFailure
{
};

TEST_F(FailedStartOnConstruction, LeavesNothingBehind)
{
    const std::string failure = thrownDescription([] { cTestApplication app(false, {{"gameData", "NoSuchFolder"}}); });
    EXPECT_NE(failure.find("NoSuchFolder/data.pack"), std::string::npos) << failure;
    expectTheNextStartRuns();
}

class FailedGameSetUp : public StartFailure
{
};

TEST_F(FailedGameSetUp, IsTakenDownWithTheEngine)
{
    cTestApplication app(false, {}, cTestApplication::START_LATER);
    bool shutDown = false;
    app.delegate().onInitHook = [] { throw std::runtime_error("the game's set-up failed"); };
    app.delegate().onShutdownHook = [&] { shutDown = true; };

    EXPECT_THROW(app.start(), std::runtime_error);
    expectCleanStop(app, true);
    EXPECT_TRUE(shutDown);
    EXPECT_TRUE(m_log.contains("-*- Shutdown engine -*-"));
}
}
