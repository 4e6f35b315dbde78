// The shipped last level won in a window by a player who has seen the first three comics:
// the final comic covers the level, Escape closes it, and only then the results come.
#include "../../cShippedLevelFixture.h"
#include "Config/GameStatics.h"
#include "UI/Comics/cComics.h"
#include "UI/Hud/cLevelAchievements.h"
#include "core/cEngine.h"
#include "support/cScreenshot.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

const Int LAST_LEVEL = 12;
const Int FINAL_COMIC = 4;

class FinalComicsInAWindow : public cShippedLevelFixture
{
protected:
    cScreenshot shot() { return cScreenshot(m_engine.app().engine()->mWindow); }
    // Every 8th pixel of the picture in each direction.
    static int samples(const cScreenshot& s) { return (s.width() / 8) * (s.height() / 8); }
    // How many of those samples differ from the top left pixel's colour.
    static int unlikeCorner(const cScreenshot& s)
    {
        const cScreenshot::sPixel corner = s.at(0, 0);
        int unlike = 0;
        for (int y = 0; y + 8 <= s.height(); y += 8)
            for (int x = 0; x + 8 <= s.width(); x += 8)
                unlike += !near(s.at(x, y), corner.r, corner.g, corner.b, 40);
        return unlike;
    }
    bool resultsShown() const { return m_game->m_level_state == LEVEL_ACHIEVEMENTS && m_game->m_achievements->m_visible; }
};

TEST_F(FinalComicsInAWindow, WinningTheLastLevelPlaysTheFinalComicThenTheResults)
{
    cTestApplication& app = m_engine.app();
    // The profile may come from an earlier run: set every comic's record.
    for (Int comic = 1; comic <= FINAL_COMIC; ++comic)
        cProfile::setInt(PROFILE_COMICS + std::to_string(comic), comic < FINAL_COMIC ? 1 : 0);
    ASSERT_EQ(cGameConfig::getSingletonPtr()->levels_number, LAST_LEVEL);
    sLevelInfo info;
    info.level = LAST_LEVEL;
    info.last_level = cGameConfig::getSingletonPtr()->levels_number;
    m_game = new cGame(info, nullptr);
    ASSERT_TRUE(app.runUntil([this] { return m_game->processLoad(); }, 60));
    m_game->onLoadFinish();
    // The first command once the parameters have slid in starts the clock.
    ASSERT_TRUE(app.runUntil([this] { return m_game->m_level_state >= LEVEL_READY; }, 60));
    m_game->buyRes(RES_MEN, 1, 0);
    ASSERT_TRUE(app.runUntil([this] { return m_game->m_level_state == LEVEL_RUNNING; }, 30));
    const cScreenshot level = shot();
    ASSERT_TRUE(level.ok());

    // Every goal reaches its number, as play would bring it.
    for (sGoal& goal : m_game->m_goals.m_goals)
    {
        goal.progress = goal.number;
        goal.recount = false;
    }
    ASSERT_TRUE(app.runUntil([this] { return cComics::getSingletonPtr() != nullptr; }, 30))
        << "state " << m_game->m_level_state;
    EXPECT_EQ(cComics::getSingletonPtr()->getComicsId(), FINAL_COMIC);
    EXPECT_EQ(m_log.count("cComics: comic 4 starts"), 1u);
    EXPECT_EQ(m_game->m_level_state, LEVEL_FINAL_COMICS);

    // Past the opening fade, the comic's pictures and texts stand where the level was.
    app.frames(40);
    const cScreenshot comic = shot();
    ASSERT_TRUE(comic.ok());
    const int width = comic.width(), height = comic.height();
    EXPECT_GT(changedPixels(level, comic, width / 2, height / 2, width / 2 - 1, height / 2 - 1), width * height / 4)
        << "the comic covers the level";
    EXPECT_GT(unlikeCorner(comic), samples(comic) / 5) << "pictures, not a plain cover";
    EXPECT_FALSE(m_game->m_achievements->m_visible) << "no results under the comic";
    EXPECT_EQ(cProfile::getInt(PROFILE_COMICS + std::to_string(FINAL_COMIC)), 0);

    app.movePointer(width / 2, height / 2);
    ASSERT_TRUE(app.xdotool("key Escape"));
    ASSERT_TRUE(app.runUntil([] { return cComics::getSingletonPtr() == nullptr; }, 30));
    EXPECT_EQ(m_log.count("cComics: comic 4 ends"), 1u);
    ASSERT_TRUE(app.runUntil([this] { return resultsShown(); }, 30)) << "state " << m_game->m_level_state;
    EXPECT_EQ(cProfile::getInt(PROFILE_COMICS + std::to_string(FINAL_COMIC)), 1);
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}
}
