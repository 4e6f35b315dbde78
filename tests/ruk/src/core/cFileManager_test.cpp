/*
 * Runs the file manager against a real temporary folder and checks both the disk and the report of
 * each refusal. Folder making, removing and renaming answer false when they fail, whereas opening
 * or creating a file throws, so the tests read the exception's text for those. Listing gives full
 * paths of files.
 */
#include "core/cFileManager.h"
#include "support/cLogCapture.h"
#include "support/cTempDir.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace
{
using ruk::cFileManager;

// Gives the text of an Ogre exception, or an empty string when the call returns normally.
// Exceptions of other types pass through and fail the test.
std::string thrownDescription(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Ogre::Exception& e)
    {
        return e.getDescription();
    }
    return "";
}

class FileManager : public ::testing::Test
{
protected:
    void write(const std::string& name, const std::string& text) { std::ofstream(m_dir.file(name)) << text; }

    cLogCapture m_log;
    cTempDir m_dir;
    cFileManager m_files;
};

TEST_F(FileManager, FoldersAreMadeLevelByLevelForTheUserAlone)
{
    const std::string deep = m_dir.file("a/b/c");
    EXPECT_TRUE(m_files.createDirectory(deep));
    // The parents made on the way get the same owner-only mode as the last folder, not the wider
    // default.
    for (const std::string& folder : {m_dir.file("a"), m_dir.file("a/b"), deep})
    {
        struct stat status;
        ASSERT_EQ(::stat(folder.c_str(), &status), 0) << folder;
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
    }
    // An existing folder is left as it is.
    ::chmod(deep.c_str(), 0750);
    // Mode 0750 differs from the 0700 of a new folder, so a reset would show. The trailing slash
    // must still find the same folder.
    EXPECT_TRUE(m_files.createDirectory(deep + "/"));
    struct stat status;
    ::stat(deep.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0750u);
}

TEST_F(FileManager, RefusalsAreReportedNotHidden)
{
    write("plain", "x");
    // A folder can't be made below a file, nor a file opened that is a folder or missing.
    EXPECT_FALSE(m_files.createDirectory(m_dir.file("plain/sub")));
    EXPECT_TRUE(m_log.contains("Error: can't create folder '" + m_dir.file("plain/sub") + "'"));
    EXPECT_EQ(thrownDescription([&] { m_files.openFile(m_dir.file("missing")); }),
              "Cannot open file: " + m_dir.file("missing"));
    EXPECT_EQ(thrownDescription([&] { m_files.openFile(m_dir.path()); }), "Cannot open file: " + m_dir.path());
    // Creating a file does not create its missing parent folder.
    EXPECT_EQ(thrownDescription([&] { m_files.createFile(m_dir.file("nowhere/file"), true); }),
              "Cannot open file: " + m_dir.file("nowhere/file"));
    // A missing file counts as removed; a full folder can't be removed.
    EXPECT_TRUE(m_files.removeFile(m_dir.file("missing")));
    EXPECT_TRUE(m_files.createDirectory(m_dir.file("full")));
    write("full/file", "x");
    EXPECT_FALSE(m_files.removeFile(m_dir.file("full")));
    EXPECT_TRUE(m_log.contains("Error: can't remove '" + m_dir.file("full") + "'"));
}

TEST_F(FileManager, RenamingNeverReplacesAFile)
{
    write("old", "old");
    write("taken", "taken");
    // A plain rename on POSIX would replace the target silently, so the content of "taken" is
    // compared as well as the result.
    EXPECT_FALSE(m_files.renameFile(m_dir.file("old"), m_dir.file("taken")));
    EXPECT_EQ(readFile(m_dir.file("taken")), "taken");
    EXPECT_TRUE(m_files.renameFile(m_dir.file("old"), m_dir.file("new")));
    EXPECT_EQ(readFile(m_dir.file("new")), "old");
    EXPECT_FALSE(m_files.fileExists(m_dir.file("old")));
    // The earlier rename moved "old" away, so there is no source left.
    EXPECT_FALSE(m_files.renameFile(m_dir.file("old"), m_dir.file("other")));
}

TEST_F(FileManager, ListsFilesOnlyAndAMissingFolderIsEmpty)
{
    write("one", "1");
    m_files.createDirectory(m_dir.file("sub"));
    write("sub/two", "2");
    auto flat = m_files.listFiles(m_dir.path(), false);
    EXPECT_EQ(*flat, std::vector<std::string>{m_dir.file("one")});
    auto deep = m_files.listFiles(m_dir.path(), true);
    // Sorted first because the order of a folder listing is not something to rely on.
    std::sort(deep->begin(), deep->end());
    EXPECT_EQ(*deep, (std::vector<std::string>{m_dir.file("one"), m_dir.file("sub/two")}));
    // The result is dereferenced, so a missing folder has to give an empty list and not a null
    // one.
    EXPECT_TRUE(m_files.listFiles(m_dir.file("absent"), true)->empty());
}
}
