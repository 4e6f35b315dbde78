// The shipped level 1 in a running engine: it waits with its pause text, its clock starts
// with the first purchase, and Escape, typed into the window, pauses it for the menu.
#include "src_ios/cShippedLevelFixture.h"
#include "core/cEngine.h"
#include "support/cScreenshot.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

class ShippedLevelRun : public cShippedLevelFixture
{
protected:
    // Pixels of the rectangle near the colour.
    static int count(const cScreenshot& shot, int x0, int y0, int x1, int y1, int r, int g, int b)
    {
        int found = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                found += near(shot.at(x, y), r, g, b, 40);
        return found;
    }
};

TEST_F(ShippedLevelRun, LevelOneWaitsForItsFirstCommandAndEscapePausesIt)
{

    cTestApplication& app = m_engine.app();
    sLevelInfo info;
    info.level = 1;
    m_game = new cGame(info, nullptr);
    // One load step per frame, then the fade-in.
    ASSERT_TRUE(app.runUntil([this] { return m_game->processLoad(); }, 60));
    m_game->onLoadFinish();
    app.frames(3);
    EXPECT_EQ(m_game->m_level_state, LEVEL_READY);

    // The pale yellow hint under the field, right of the houses tab's row of the build panel.
    const cScreenshot shot(app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    const int hint = count(shot, 540, 680, 824, 720, 0xff, 0xf2, 0xb0);
    EXPECT_GT(hint, 100) << "the pause text";
    app.frames(10);
    EXPECT_EQ(m_game->m_level_time, 0);

    m_game->buyRes(RES_MEN, 1, 0);
    EXPECT_EQ(m_game->m_level_state, LEVEL_RUNNING);
    app.frames(10);
    EXPECT_GT(m_game->m_level_time, 0);
    const cScreenshot running(app.engine()->mWindow);
    EXPECT_LT(count(running, 540, 680, 824, 720, 0xff, 0xf2, 0xb0), hint / 10) << "the pause text is gone";

    app.movePointer(512, 384);
    ASSERT_TRUE(app.xdotool("key Escape"));
    ASSERT_TRUE(app.runUntil([] { return cUGameMenu::getSingletonPtr()->isVisible(); }, 5));
    EXPECT_FALSE(m_game->isActive());
    const Float stopped = m_game->m_level_time;
    app.frames(10);
    EXPECT_EQ(m_game->m_level_time, stopped);
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}
}
