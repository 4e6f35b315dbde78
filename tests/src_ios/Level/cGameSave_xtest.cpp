// The shipped level 1 running in a window when the player closes it and confirms leaving:
// the level is saved on the way out.
#include "Awards/AwardManager.h"
#include "Config/GameStatics.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Menus/cUGameMenu.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "core/cProfile.h"
#include "support/cLogCapture.h"
#include "support/cTempDir.h"
#include "support/cUiTestEngine.h"
#include "ui/utils/uiScavenger.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <cstring>

namespace
{
using namespace ruk;

class LevelSaveOnExit : public ::testing::Test
{
protected:
    LevelSaveOnExit()
    {
        new cProfile(UTFString("Tess"));
        new cGameConfig();
        new cFadeScreen();
        m_engine.app().frames(2);
    }
    ~LevelSaveOnExit() override
    {
        // The delegate deletes the level when the player leaves.
        delete cGame::getSingletonPtr();
        m_game = nullptr;
        delete cUGameMenu::getSingletonPtr();
        if (cAwardManager* awards = cAwardManager::getSingletonPtr())
            cScavenger::discard(awards);
        if (cGameUI* effects = cGameUI::getSingletonPtr())
            cScavenger::discard(effects);
        if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
            cScavenger::discard(fade);
        cScavenger::freeAll();
        delete cUnitsConfig::getSingletonPtr();
        delete cGameConfig::getSingletonPtr();
        delete cProfile::getSingletonPtr();
        cProfile::clearProperties();
    }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    cGame* m_game = nullptr;
};

TEST_F(LevelSaveOnExit, ARunningLevelIsSavedWhenThePlayerConfirmsLeaving)
{
    cTestApplication& app = m_engine.app();
    cAppDelegate delegate;
    // A player who has seen level 1's comic: the level starts at once.
    ruk::cProfile::setInt(PROFILE_COMICS + "1", 1);
    sLevelInfo info;
    info.level = 1;
    m_game = new cGame(info, nullptr);
    ASSERT_TRUE(app.runUntil([this] { return m_game->processLoad(); }, 60));
    m_game->onLoadFinish();
    m_game->buyRes(RES_MEN, 1, 0);
    app.frames(3);
    ASSERT_EQ(m_game->m_level_state, LEVEL_RUNNING);
    const std::string path = getBinarySaveName();
    std::filesystem::remove(path);

    // The game's shut-down takes the level and the discarded views along.
    app.delegate().onShutdownHook = [this] {
        delete m_game;
        m_game = nullptr;
        cScavenger::freeAll();
    };

    // The window's close request asks first; the player clicks "yes".
    EXPECT_FALSE(delegate.onClose());
    ASSERT_TRUE(delegate.m_exitDialogShown);
    app.frames(20);
    app.movePointer(432, 450);
    ASSERT_TRUE(app.xdotool("click 1"));
    bool running = true;
    for (int frame = 0; frame < 200 && running; ++frame)
        running = app.frames();
    EXPECT_FALSE(running) << "the application goes on after the player said yes";

    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string bytes = readFile(path);
    ASSERT_GE(bytes.size(), 8u);
    int32_t head[2] = {0, 0};
    std::memcpy(head, bytes.data(), 8);
    EXPECT_EQ(head[0], 1);
    EXPECT_EQ(head[1], 0);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}
}
