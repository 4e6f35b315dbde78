// The shipped last level won in a window by a player who has seen the first three comics:
// the final comic covers the level, Escape closes it, and only then the results come. The
// comic lies over the whole level and its HUD, on the screens of both shapes.
#include "../../cShippedLevelFixture.h"
#include "Config/GameStatics.h"
#include "UI/Comics/cComics.h"
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Hud/cLevelUI.h"
#include "core/cEngine.h"
#include "support/cScreenshot.h"
#include "support/windowCases.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

const Int LAST_LEVEL = 12;
const Int FINAL_COMIC = 4;

class cLastLevelWon : public cShippedLevelFixture
{
protected:
    using cShippedLevelFixture::cShippedLevelFixture;

    cScreenshot shot() { return shotAtItsSize(m_engine.app()); }
    // How many pixels of the whole window differ between the two pictures.
    static int changedInWindow(const cScreenshot& a, const cScreenshot& b)
    {
        const int width = a.width(), height = a.height();
        return changedPixels(a, b, width / 2, height / 2, width / 2 - 1, height / 2 - 1);
    }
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

    // The last level loaded and running, once the first command has started its clock.
    void runTheLastLevel()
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
    }
    // Every goal reaches its number, as play would bring it, until the final comic starts.
    void meetEveryGoal()
    {
        cTestApplication& app = m_engine.app();
        for (sGoal& goal : m_game->m_goals.m_goals)
        {
            goal.progress = goal.number;
            goal.recount = false;
        }
        ASSERT_TRUE(app.runUntil([] { return cComics::getSingletonPtr() != nullptr; }, 30))
            << "state " << m_game->m_level_state;
        EXPECT_EQ(cComics::getSingletonPtr()->getComicsId(), FINAL_COMIC);
        EXPECT_EQ(m_log.count("cComics: comic 4 starts"), 1u);
        EXPECT_EQ(m_game->m_level_state, LEVEL_FINAL_COMICS);
    }
    // Escape closes the comic; the results follow.
    void closeTheComic()
    {
        cTestApplication& app = m_engine.app();
        app.movePointer(int(m_engine.app().engine()->mWindow->getWidth()) / 2,
                        int(m_engine.app().engine()->mWindow->getHeight()) / 2);
        ASSERT_TRUE(app.xdotool("key Escape"));
        ASSERT_TRUE(app.runUntil([] { return cComics::getSingletonPtr() == nullptr; }, 30));
        EXPECT_EQ(m_log.count("cComics: comic 4 ends"), 1u);
        ASSERT_TRUE(app.runUntil([this] { return resultsShown(); }, 30)) << "state " << m_game->m_level_state;
    }
};

class FinalComicsInAWindow : public cLastLevelWon
{
};

TEST_F(FinalComicsInAWindow, WinningTheLastLevelPlaysTheFinalComicThenTheResults)
{
    cTestApplication& app = m_engine.app();
    ASSERT_NO_FATAL_FAILURE(runTheLastLevel());
    const cScreenshot level = shot();
    ASSERT_TRUE(level.ok());
    ASSERT_NO_FATAL_FAILURE(meetEveryGoal());

    // Past the opening fade, the comic's pictures and texts stand where the level was.
    app.frames(40);
    const cScreenshot comic = shot();
    ASSERT_TRUE(comic.ok());
    EXPECT_GT(changedInWindow(level, comic), comic.width() * comic.height() / 4) << "the comic covers the level";
    EXPECT_GT(unlikeCorner(comic), samples(comic) / 5) << "pictures, not a plain cover";
    EXPECT_FALSE(m_game->m_achievements->m_visible) << "no results under the comic";
    EXPECT_EQ(cProfile::getInt(PROFILE_COMICS + std::to_string(FINAL_COMIC)), 0);

    ASSERT_NO_FATAL_FAILURE(closeTheComic());
    EXPECT_EQ(cProfile::getInt(PROFILE_COMICS + std::to_string(FINAL_COMIC)), 1);
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}

class FinalComicOverTheLevel : private cWithWindowManager,
                               public cLastLevelWon,
                               public ::testing::WithParamInterface<sWindowCase>
{
protected:
    FinalComicOverTheLevel() : cLastLevelWon(GetParam().settings) {}

    // The window managed and active: the keys go to it.
    void activateTheWindow()
    {
        ASSERT_TRUE(m_windowManager.running());
        cTestApplication& app = m_engine.app();
        // The window manager may not manage the new window yet.
        const std::string activate = "windowactivate --sync " + std::to_string(app.windowId());
        ASSERT_TRUE(app.runUntil([&] { return app.xdotool(activate); }, 5)) << activate;
    }

    // The comic's first scene is in: the cover has faded out and both lines of the story
    // have faded in.
    static bool firstSceneIn()
    {
        const cComics* comics = cComics::getSingletonPtr();
        if (!comics || !comics->m_fade->isFinished() || comics->m_scenes.empty())
            return false;
        for (tComicsText* text : comics->m_scenes.front().texts)
            if (!text->isVisible() || text->getAlpha() < 1)
                return false;
        return true;
    }
};

// The buildings, the goals, the purse, the clock, the parameters and the Menu button were
// drawn over the final comic's picture and text. The comic shows as it does alone, inside
// its page and beside it.
TEST_P(FinalComicOverTheLevel, NothingOfTheLevelOrItsHudShowsOverOrBesideTheComic)
{
    cTestApplication& app = m_engine.app();
    ASSERT_NO_FATAL_FAILURE(activateTheWindow());
    ASSERT_NO_FATAL_FAILURE(runTheLastLevel());
    const cScreenshot level = shot();
    ASSERT_TRUE(level.ok());
    ASSERT_NO_FATAL_FAILURE(meetEveryGoal());
    ASSERT_TRUE(app.runUntil(firstSceneIn, 30));
    // The scene's clock stands while both pictures are taken.
    cComics::getSingletonPtr()->setPause(true);
    app.frames(3);
    const cScreenshot over = shot();
    ASSERT_TRUE(over.ok());

    m_game->hide();
    app.frames(3);
    const cScreenshot alone = shot();
    ASSERT_TRUE(alone.ok());
    EXPECT_GT(changedInWindow(level, alone), alone.width() * alone.height() / 4)
        << "the level showed where the comic stands";
    EXPECT_EQ(changedInWindow(over, alone), 0) << "the level or its HUD shows over or beside the comic";

    m_game->show();
    cComics::getSingletonPtr()->setPause(false);
    ASSERT_NO_FATAL_FAILURE(closeTheComic());
}

INSTANTIATE_TEST_SUITE_P(Windows, FinalComicOverTheLevel, playersWindows(), windowCaseName);
}
