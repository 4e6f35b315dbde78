/*
 * Opens the log on a file in a temporary folder, sends it messages of several kinds and compares
 * what reached the terminal with what reached the file.
 */
#include "core/log.h"
#include "support/cTempDir.h"
#include <OgreLogManager.h>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

TEST(Log, TerminalShowsWarningsAndErrorsPlainAndTheFileKeepsEverything)
{
    // The log manager is an OGRE singleton, and the check after closeLog expects none to be left.
    if (Ogre::LogManager::getSingletonPtr())
        GTEST_SKIP() << "an earlier test of this process made its own log manager";
    cTempDir folder;
    openLog(folder.file("ruk.log"));
    testing::internal::CaptureStderr();
    logMessage("-*- Initialize engine -*-");
    logWarning("a texture is missing");
    logError("the save is damaged");
    Ogre::LogManager::getSingleton().logMessage("OGRE's own notice", Ogre::LML_WARNING);
    logMessage("Call stack: \nvoid cGame::update()");
    const std::string terminal = testing::internal::GetCapturedStderr();
    closeLog();
    EXPECT_EQ(Ogre::LogManager::getSingletonPtr(), nullptr);

    // Section marks belong in the file only. The escape character starts a terminal's colour
    // codes, and captured output is no terminal.
    EXPECT_EQ(terminal.find("-*-"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find('\x1b'), std::string::npos) << terminal;
    for (const char* line : {"Warning: a texture is missing", "Error: the save is damaged", "OGRE's own notice",
                             "void cGame::update()"})
        EXPECT_NE(terminal.find(line), std::string::npos) << line;
    const std::string file = readFile(folder.file("ruk.log"));
    for (const char* line : {"-*- Initialize engine -*-", "Warning: a texture is missing", "OGRE's own notice"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
}
}
