/*
 * Checks that the snapshot manager writes the text of each registered builder into a file named
 * after it, and that wrong use throws. Shutdown refuses to run while builders are registered and
 * the fixture calls it at the end, so each test must take out the builders it put in.
 */
#include "core/cFileManager.h"
#include "debug/cSnapshotManager.h"
#include "support/cTempDir.h"
#include "support/thrownDescription.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
using namespace ruk;

class cBuilder : public iDebugInfoBuilderInterface
{
public:
    explicit cBuilder(const String& name) : m_name(name) {}
    String getName() override { return m_name; }
    // The running number shows which build a file's text comes from.
    void build() override { m_text = m_name + " build " + std::to_string(++builds); }
    String getText() override { return m_text; }
    int builds = 0;

private:
    String m_name, m_text;
};


// Snapshots land in the current folder: each test runs in a fresh one.
class SnapshotManager : public ::testing::Test
{
protected:
    SnapshotManager() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(m_folder.path()); }
    ~SnapshotManager() override
    {
        std::filesystem::current_path(m_previous);
        // This throws if a builder is still registered, and an exception that leaves a destructor
        // ends the process.
        m_snapshots.shutdown();
    }
    std::string read(const std::string& name)
    {
        std::ifstream file(m_folder.file(name), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The empty braces make the end iterator, so this counts the folder's entries.
    size_t files() { return size_t(std::distance(std::filesystem::directory_iterator(m_folder.path()), {})); }

    cTempDir m_folder;
    std::filesystem::path m_previous;
    cFileManager m_files;
    cSnapshotManager m_snapshots;
};

TEST_F(SnapshotManager, WritesEachBuilderIntoItsOwnFileTheNewestTextWins)
{
    cBuilder views("views_snapshot"), other("alpha");
    m_snapshots.registerBuilder(&views);
    m_snapshots.registerBuilder(&other);
    m_snapshots.buildSnapshot("views_snapshot");
    // Builds views_snapshot for the second time. Its file is overwritten, so it holds build 2
    // alone and the folder has two files, not three.
    m_snapshots.buildAllSnapshots();
    EXPECT_EQ(read("views_snapshot.txt"), "views_snapshot build 2");
    EXPECT_EQ(read("alpha.txt"), "alpha build 1");
    EXPECT_EQ(files(), 2u);
    m_snapshots.unregisterBuilder(&views);
    m_snapshots.unregisterBuilder(&other);
}

TEST_F(SnapshotManager, ReportsMisuse)
{
    cBuilder first("same"), second("same");
    m_snapshots.registerBuilder(&first);
    // The name decides, not the object: second is a different builder, but its name is taken.
    EXPECT_EQ(thrownDescription([&] { m_snapshots.registerBuilder(&second); }), "Builder is already registered");
    EXPECT_EQ(thrownDescription([&] { m_snapshots.buildSnapshot("none"); }),
              "There is no registered builder for given name: none");
    // A refused shutdown leaves the registration in place, so first can still be taken out below.
    EXPECT_EQ(thrownDescription([&] { m_snapshots.shutdown(); }), "There are some registered builders");
    m_snapshots.unregisterBuilder(&first);
    EXPECT_EQ(thrownDescription([&] { m_snapshots.unregisterBuilder(&first); }), "Builder is not found");
}

TEST_F(SnapshotManager, NoBuilderNoFile)
{
    m_snapshots.buildAllSnapshots();
    EXPECT_EQ(files(), 0u);
}
}
