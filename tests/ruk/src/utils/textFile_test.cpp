/*
 * Checks how text files are saved: the exact bytes, the folders made on the way, the replacement
 * through a temporary file and the order in which things are synced. An fsync defined here records
 * the path of each synced descriptor while g_synced points to a list. Recording, the sync switch
 * and the whole-file writer are global state, so the tests set them just around a save and put
 * them back before an assertion can leave the test.
 */
#include "core/cFileManager.h"
#include "utils/textFile.h"
#include "support/cTempDir.h"
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ruk;

namespace
{
// The files and folders synced while a test records them, by the paths of their descriptors.
std::vector<std::string>* g_synced = nullptr;
}

// Stands in for the C library's fsync in this program: records, then syncs.
extern "C" int fsync(int fd)
{
    // Outside a recording the pointer is null, and the call goes straight on to the real sync.
    if (g_synced)
    {
        char target[4096];
        // The link under /proc/self/fd names the open file. readlink adds no closing zero, so the
        // length has to be passed on; a failure returns -1 and is recorded as an empty path.
        const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof(target));
        g_synced->emplace_back(target, length > 0 ? size_t(length) : 0);
    }
    // RTLD_NEXT looks past this program's own fsync to the next one in the load order. A call by
    // name would end up here again without end.
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace
{
class TextFile : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the file manager goes before the folder.
    cTempDir m_dir;
    cFileManager m_files;
};

TEST_F(TextFile, CreatesMissingFoldersAndWritesExactUtf8)
{
    UTFString text(String("caf\xc3\xa9 <x>\n"));
    const std::string path = m_dir.file("a/b/c.xml");
    ASSERT_TRUE(saveTextFile(path, text));
    EXPECT_EQ(readFile(path), "caf\xc3\xa9 <x>\n");
    // The text is written to this temporary name first and then renamed, so nothing of it remains
    // after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(TextFile, ReplacesAnExistingFile)
{
    const std::string path = m_dir.file("f.txt");
    ASSERT_TRUE(saveTextFile(path, UTFString(String("a long first content"))));
    // The second text is shorter, so a write over the old bytes without cutting the file would
    // leave a tail of the first.
    ASSERT_TRUE(saveTextFile(path, UTFString(String("short"))));
    EXPECT_EQ(readFile(path), "short");
}

TEST_F(TextFile, FailedWriteKeepsThePreviousFile)
{
    const std::string path = m_dir.file("f.txt");
    ASSERT_TRUE(saveTextFile(path, UTFString(String("kept"))));
    // A folder in the way of the temporary file makes the write fail.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(saveTextFile(path, UTFString(String("lost"))));
    EXPECT_EQ(readFile(path), "kept");
}

TEST_F(TextFile, TheFileAndThenItsFolderReachTheDisk)
{
    const std::string path = m_dir.file("s/f.txt");
    std::vector<std::string> synced;
    g_synced = &synced;
    const bool saved = saveTextFile(path, UTFString(String("kept across a power cut")));
    // The list is a local variable, so the pointer must be cleared before ASSERT_TRUE can return;
    // a later sync would write into a dead vector.
    g_synced = nullptr;
    ASSERT_TRUE(saved);
    // /proc gives paths with their symbolic links resolved, so the expected folder has to be
    // resolved in the same way.
    const std::string folder = std::filesystem::canonical(m_dir.file("s")).string();
    // The bytes before the rename, the folder's entry after it.
    EXPECT_EQ(synced, (std::vector<std::string>{folder + "/f.txt.tmp", folder}));
}

TEST_F(TextFile, UnsyncedWritesStillReplaceTheWholeFile)
{
    const std::string path = m_dir.file("s/f.txt");
    // This save is made before the recording starts, so its syncs are not in the list.
    ASSERT_TRUE(saveTextFile(path, UTFString(String("the first content"))));
    std::vector<std::string> synced;
    g_synced = &synced;
    setWritesSynced(false);
    const bool saved = saveTextFile(path, UTFString(String("second")));
    // The switch outlasts this test, so it goes back on before the first assertion after the save.
    setWritesSynced(true);
    g_synced = nullptr;
    ASSERT_TRUE(saved);
    EXPECT_TRUE(synced.empty());
    EXPECT_EQ(readFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(TextFile, AWriterInPlaceOfTheDiskTakesTheWholeFilesUntilItIsTakenAway)
{
    // A static variable can be used in the lambda without a capture. It also outlives the test,
    // hence the clearing when the test is run again.
    static std::vector<std::pair<std::string, std::string>> written;
    written.clear();
    setWholeFileWriter([](const String& path, const String& bytes, String& reason) {
        written.emplace_back(path, bytes);
        // The reason is filled in for both files, yet the first save succeeds: the returned value
        // alone decides.
        reason = "full";
        return path.find("refused") == String::npos;
    });
    const bool saved = saveUtf8TextFile(m_dir.file("kept.txt"), "in memory");
    const bool refused = !saveTextFile(m_dir.file("refused.txt"), UTFString(String("no room")));
    // A null writer sends later saves to the disk again, as the last save of this test shows.
    setWholeFileWriter(nullptr);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(refused);
    EXPECT_EQ(written, (std::vector<std::pair<std::string, std::string>>{{m_dir.file("kept.txt"), "in memory"},
                                                                         {m_dir.file("refused.txt"), "no room"}}));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("kept.txt")));
    ASSERT_TRUE(saveUtf8TextFile(m_dir.file("kept.txt"), "on disk"));
    EXPECT_EQ(readFile(m_dir.file("kept.txt")), "on disk");
}

TEST_F(TextFile, Utf16LittleEndianWithByteOrderMark)
{
    UTFString text;
    text.push_back('A');
    text.push_back(UTFString::code_point(0x20ac));
    const std::string path = m_dir.file("u/16.txt");
    ASSERT_TRUE(saveTextFileUtf16(path, text));
    // The length 6 is given because the text contains a zero byte: FF FE, then 41 00 for A and AC
    // 20 for U+20AC. The literal is split after \xfe, as the A would otherwise be read as one more
    // hex digit.
    EXPECT_EQ(readFile(path), std::string("\xff\xfe" "A\0\xac\x20", 6));
}
}
