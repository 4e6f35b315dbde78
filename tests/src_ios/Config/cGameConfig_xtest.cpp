// The configuration in a running engine: the shipped files, and the game area taken
// from the window and the UI's virtual screen.
#include "Config/cGameConfig.h"
#include "core/cEngine.h"
#include "render/cSpriteManager.h"
#include "support/cLogCapture.h"
#include "support/cTestApplication.h"
#include <OgreRenderQueue.h>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

TEST(GameConfigWindow, TakesTheGameAreaFromTheWindowAndTheVisibleScreen)
{
    cTestApplication app(false);
    cEngine* engine = app.engine();
    cSpriteManager sprites;
    sprites.initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY);
    {
        cLogCapture log;
        cGameConfig* config = new cGameConfig();
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("Warning: "), std::string::npos) << line;

        config->initGameResolution();
        EXPECT_EQ(config->m_window_size, ruk::sVirtualScreen::LAYOUT_SIZE);
        EXPECT_EQ(config->m_game_size, sprites.getScreenBottomRight() - sprites.getScreenTopLeft());
        EXPECT_GT(config->m_game_size.x, 0);
        EXPECT_GT(config->m_game_size.y, 0);
        delete config;
    }
    sprites.shutdown();
}
}
