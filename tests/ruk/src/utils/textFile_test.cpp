#include "core/cFileManager.h"
#include "utils/textFile.h"
#include "support/cTempDir.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

using namespace ruk;

namespace
{
class TextFile : public ::testing::Test
{
protected:
    cTempDir m_dir;
    cFileManager m_files;
};

TEST_F(TextFile, CreatesMissingFoldersAndWritesExactUtf8)
{
    UTFString text(String("caf\xc3\xa9 <x>\n"));
    const std::string path = m_dir.file("a/b/c.xml");
    ASSERT_TRUE(saveTextFile(path, text));
    EXPECT_EQ(readFile(path), "caf\xc3\xa9 <x>\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(TextFile, ReplacesAnExistingFile)
{
    const std::string path = m_dir.file("f.txt");
    ASSERT_TRUE(saveTextFile(path, UTFString(String("a long first content"))));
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

TEST_F(TextFile, Utf16LittleEndianWithByteOrderMark)
{
    UTFString text;
    text.push_back('A');
    text.push_back(UTFString::code_point(0x20ac));
    const std::string path = m_dir.file("u/16.txt");
    ASSERT_TRUE(saveTextFileUtf16(path, text));
    EXPECT_EQ(readFile(path), std::string("\xff\xfe" "A\0\xac\x20", 6));
}
}
