// Whole drawn frames of the shipped game take nothing from the heap once the screen has
// settled, on either path of the sprite pass: neither the game's code nor the engine and
// OGRE calls it makes.
#include "src_ios/cShippedLevelFixture.h"
#include "UI/Menus/cMainMenu.h"
#include "render/cSpriteManager.h"
#include "ui/utils/uiScavenger.h"
#include "support/frameAllocations.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// The frames a screen takes to settle: its fades and first animations.
const int SETTLE_FRAMES = 60;
// The main menu's swaying models are skinned on the CPU into copies of their vertex
// buffers that OGRE lends for a few frames at a time: enough frames to see many loans
// fall due.
const int MENU_FRAMES = 300;

// The parameter: true draws through the GPU programs, false through the fixed-function
// pipeline.
class ShippedScreenFrames : public cShippedLevelFixture, public ::testing::WithParamInterface<bool>
{
protected:
    ShippedScreenFrames() { cSpriteManager::getSingletonPtr()->setShaderPath(GetParam()); }
    ~ShippedScreenFrames() override { cSpriteManager::getSingletonPtr()->setShaderPath(false); }
};

TEST_P(ShippedScreenFrames, TheFirstLevelWaitingForThePlayer)
{
    cTestApplication& app = m_engine.app();
    sLevelInfo info;
    info.level = 1;
    m_game = new cGame(info, nullptr);
    ASSERT_TRUE(app.runUntil([this] { return m_game->processLoad(); }, 60));
    m_game->onLoadFinish();
    app.frames(SETTLE_FRAMES);
    EXPECT_EQ(frameAllocations(ALLOCATION_FRAMES), 0u);
}

TEST_P(ShippedScreenFrames, TheMainMenuWithItsAnimatedModels)
{
    cTestApplication& app = m_engine.app();
    cMainMenu* menu = new cMainMenu();
    menu->alphaShow();
    app.frames(SETTLE_FRAMES);
    EXPECT_EQ(frameAllocations(MENU_FRAMES), 0u);
    cScavenger::discard(menu);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ShippedScreenFrames, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Shaders" : "Fixed");
                         });
}
