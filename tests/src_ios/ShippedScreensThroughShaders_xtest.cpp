// The shipped main menu and level 1 drawn by the sprite pass's two paths: the GPU
// programs show the same pictures as the fixed-function pipeline.
#include "src_ios/cShippedLevelFixture.h"
#include "UI/Menus/cMainMenu.h"
#include "core/cEngine.h"
#include "render/cSpriteManager.h"
#include "utils/iTime.h"
#include "ui/utils/uiScavenger.h"
#include "support/cScreenshot.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

class ShaderPath : public cShippedLevelFixture
{
protected:
    ~ShaderPath() override { cSpriteManager::getSingletonPtr()->setShaderPath(false); }

    cScreenshot shot(Bool shaders)
    {
        cSpriteManager::getSingletonPtr()->setShaderPath(shaders);
        // One frame queues the sprites, the next draws them.
        m_engine.app().frames(2);
        return cScreenshot(m_engine.app().engine()->mWindow);
    }
    static int differing(const cScreenshot& a, const cScreenshot& b)
    {
        return changedPixels(a, b, a.width() / 2, a.height() / 2, a.width() / 2, a.height() / 2);
    }
    // Fixed, shaders, fixed again: whatever still moves between frames shows in the two
    // fixed pictures; the shader picture may differ from the first by no more than that
    // and a tenth of a percent of the window for rounding.
    void expectTheSamePictures(const char* screen)
    {
        // Still pictures: the time the views see stands.
        iTime::getSingletonPtr()->setTimeSpeed(0);
        const cScreenshot fixed = shot(false);
        const cScreenshot shaders = shot(true);
        const cScreenshot fixedAgain = shot(false);
        iTime::getSingletonPtr()->setTimeSpeed(1);
        ASSERT_TRUE(fixed.ok() && shaders.ok() && fixedAgain.ok());
        const int moving = differing(fixed, fixedAgain);
        const int apart = differing(fixed, shaders);
        EXPECT_LE(apart, moving + fixed.width() * fixed.height() / 1000)
            << screen << ": " << moving << " pixels differ between two fixed frames";
    }
};

TEST_F(ShaderPath, TheMainMenuAndALevelLookTheSameThroughEitherPath)
{
    cTestApplication& app = m_engine.app();
    cMainMenu* menu = new cMainMenu();
    menu->alphaShow();
    app.frames(30);
    expectTheSamePictures("main menu");
    cScavenger::discard(menu);
    app.frames(2);

    sLevelInfo info;
    info.level = 1;
    m_game = new cGame(info, nullptr);
    ASSERT_TRUE(app.runUntil([this] { return m_game->processLoad(); }, 60));
    m_game->onLoadFinish();
    app.frames(30);
    expectTheSamePictures("level 1");
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}
}
