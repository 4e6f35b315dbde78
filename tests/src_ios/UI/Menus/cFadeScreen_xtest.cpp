// The shipped level 1 paused under the in-game menu, in a live engine that draws as the game
// does (only frames that change, and only their changed parts where the window keeps its
// picture), beside a window manager, full screen and in a window: the level shows dimmed
// behind the menu for as long as the menu is up, and nothing of the level lies over the
// darkening layer.
#include "src_ios/cShippedLevelFixture.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cUGameMenu.h"
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Buttons/cUIButton.h"
#include "Controllers/ActionItem.h"
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "render/cSpriteManager.h"
#include "support/cScreenshot.h"
#include "support/windowCases.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <functional>

namespace
{
using namespace ruk;

// A box of the window in window pixels.
struct sBox
{
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class PausedLevelPicture : private cWithWindowManager,
                           public cShippedLevelFixture,
                           public ::testing::WithParamInterface<sWindowCase>
{
protected:
    PausedLevelPicture() : cShippedLevelFixture(GetParam().settings), m_fade(new cFadeScreen()) {}
    // The layer goes as the game's views go, at the end of a frame: the sprites a frame
    // left undrawn still point at it until the next one queues them again.
    ~PausedLevelPicture() override
    {
        cApplication::getSingletonPtr()->setDrawChangesOnly(false);
        if (!m_fade)
            return;
        m_fade->hide();
        cScavenger::discard(m_fade);
    }

    // Level 1 running, drawn as the game's own loop draws.
    void startRunningLevel()
    {
        ASSERT_TRUE(m_windowManager.running());
        cTestApplication& app = m_engine.app();
        // The window manager may not manage the new window yet; the keys go to the active one.
        const std::string activate = "windowactivate --sync " + std::to_string(app.windowId());
        ASSERT_TRUE(app.runUntil([&] { return app.xdotool(activate); }, 5)) << activate;
        ASSERT_TRUE(startLevelOne());
        cApplication::getSingletonPtr()->setDrawChangesOnly(true);
        m_game->buyRes(RES_MEN, 1, 0);
        ASSERT_EQ(m_game->m_level_state, LEVEL_RUNNING);
        m_engine.app().frames(10);
    }
    // Escape, as a player opens the menu; true once it shows.
    bool openMenu()
    {
        cTestApplication& app = m_engine.app();
        app.movePointer(int(window().right) / 2, int(window().bottom) / 2);
        return app.xdotool("key Escape") && app.runUntil([] { return cUGameMenu::getSingletonPtr()->isVisible(); }, 5);
    }
    cScreenshot shot() { return shotAtItsSize(m_engine.app()); }
    // A box of the virtual screen in window pixels.
    static sBox toWindow(const Vector2& topLeft, const Vector2& bottomRight)
    {
        const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
        const Vector2 a = topLeft * sprites.getViewportScale() + sprites.getViewportOffset();
        const Vector2 b = bottomRight * sprites.getViewportScale() + sprites.getViewportOffset();
        return sBox{int(a.x), int(a.y), int(b.x), int(b.y)};
    }
    sBox window()
    {
        const Ogre::RenderWindow* target = m_engine.app().engine()->mWindow;
        return sBox{0, 0, int(target->getWidth()), int(target->getHeight())};
    }
    // The level as the layer dims it: each channel times what the layer lets through.
    bool looksDimmed(const cScreenshot::sPixel& shown, const cScreenshot::sPixel& level) const
    {
        const float through = 1 - m_fade->getFadeAlpha();
        return near(shown, int(level.r * through + 0.5f), int(level.g * through + 0.5f), int(level.b * through + 0.5f),
                    8);
    }
    // The share of the box's pixels (every third in both directions) outside `except` that
    // do not show the level dimmed.
    double notDimmed(const cScreenshot& shown, const cScreenshot& level, const sBox& box, const sBox& except) const
    {
        int checked = 0, wrong = 0;
        for (int y = box.top; y < box.bottom; y += 3)
            for (int x = box.left; x < box.right; x += 3)
                if (!except.contains(x, y))
                {
                    ++checked;
                    wrong += !looksDimmed(shown.at(x, y), level.at(x, y));
                }
        return checked ? double(wrong) / checked : 1;
    }

    cFadeScreen* m_fade;
};

// The menu's plate and the title over its top edge ("GameMenu.xml"), with a margin.
const Vector2 MENU_TOP_LEFT(320, 150);
const Vector2 MENU_BOTTOM_RIGHT(704, 616);

TEST_P(PausedLevelPicture, TheLevelShowsDimmedBehindTheMenuForAsLongAsItIsUp)
{
    cTestApplication& app = m_engine.app();
    startRunningLevel();
    const cScreenshot running = shot();
    ASSERT_TRUE(openMenu());
    // Half a second and five seconds of the game's frames after the menu opened.
    app.frames(30);
    const cScreenshot soon = shot();
    app.frames(270);
    const cScreenshot later = shot();
    ASSERT_TRUE(running.ok() && soon.ok() && later.ok());

    const sBox menu = toWindow(MENU_TOP_LEFT, MENU_BOTTOM_RIGHT);
    // The level moved on a little before it paused (cars, the tutorial's tip): most of it
    // is as it was. Black would differ nearly everywhere.
    EXPECT_LT(notDimmed(soon, running, window(), menu), 0.1) << "after half a second";
    EXPECT_LT(notDimmed(later, running, window(), menu), 0.1) << "after five seconds";
    int changed = 0;
    for (int y = 0; y < later.height(); y += 3)
        for (int x = 0; x < later.width(); x += 3)
            changed += !menu.contains(x, y) && !near(later.at(x, y), soon.at(x, y).r, soon.at(x, y).g, soon.at(x, y).b);
    EXPECT_EQ(changed, 0) << "the paused level changed on the screen";
}

TEST_P(PausedLevelPicture, TheLevelsBubblesLieUnderTheLayer)
{
    cTestApplication& app = m_engine.app();
    startRunningLevel();
    // A unit whose bubble stands clear of the menu.
    cUnitPtr unit;
    for (const cUnitPtr& candidate : m_game->m_units)
    {
        const Vector2 place = candidate->getPosition() + candidate->m_statusOffset;
        if ((place.x < MENU_TOP_LEFT.x - 40 || place.x > MENU_BOTTOM_RIGHT.x + 40) && place.y > 100 && place.y < 700 &&
            !candidate->isCategoryOf(CATEGORY_CELL))
            unit = candidate;
    }
    ASSERT_TRUE(unit);
    // Rent ready, then a warning, each grown to its full size before the menu opens.
    const std::function<void()> bubbles[] = {[&] { unit->setRentStatusIcon(ActionItemPtr()); },
                                            [&] { unit->showNoMoneyIcon(true); }};
    for (const std::function<void()>& show : bubbles)
    {
        show();
        ASSERT_TRUE(app.runUntil([&] { return !unit->m_statusIconGrowing; }, 10));
        app.frames(2);
        const cScreenshot running = shot();
        ASSERT_TRUE(openMenu());
        app.frames(30);
        const cScreenshot paused = shot();
        ASSERT_TRUE(running.ok() && paused.ok());
        const cTextAnimButton& icon = *unit->m_statusIcon;
        ASSERT_TRUE(icon.isVisible());
        // The icon's middle half, where only the bubble shows.
        const Vector2 quarter = icon.getSize() / 4;
        const sBox bubble = toWindow(icon.getPosition() - quarter, icon.getPosition() + quarter);
        EXPECT_EQ(notDimmed(paused, running, bubble, sBox{0, 0, 0, 0}), 0) << "status " << unit->getStatus();
        // Continue.
        ASSERT_TRUE(app.xdotool("key Escape"));
        ASSERT_TRUE(app.runUntil([this] { return m_game->isActive(); }, 5));
    }
}

// A view deleted at once rather than at the end of a frame: the layer goes while the
// picture under it is kept and the last frame's sprites still point at it.
TEST_P(PausedLevelPicture, TheLayerDeletedWhileThePictureIsKeptLeavesNothingBehind)
{
    cTestApplication& app = m_engine.app();
    const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
    startRunningLevel();
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(app.runUntil([&] { return sprites.isPictureKept(); }, 5));
    delete m_fade;
    m_fade = nullptr;
    const ULong drawn = sprites.getDrawCount();
    ASSERT_TRUE(app.runUntil([&] { return sprites.getDrawCount() >= drawn + 2; }, 5));
    EXPECT_FALSE(sprites.isPictureKept());
    // Continue: the level runs and draws again.
    ASSERT_TRUE(app.xdotool("key Escape"));
    ASSERT_TRUE(app.runUntil([this] { return m_game->isActive(); }, 5));
    const ULong running = sprites.getDrawCount();
    EXPECT_TRUE(app.runUntil([&] { return sprites.getDrawCount() >= running + 2; }, 5));
}

// The results' plate and the stars over its top, with a margin ("Achievements.xml").
const Vector2 RESULTS_TOP_LEFT(270, 120);
const Vector2 RESULTS_BOTTOM_RIGHT(754, 640);

// The mean of the three channels over every third pixel of the box.
double brightness(const cScreenshot& shown, const sBox& box)
{
    double sum = 0;
    int count = 0;
    for (int y = box.top; y < box.bottom; y += 3)
        for (int x = box.left; x < box.right; x += 3)
        {
            const cScreenshot::sPixel p = shown.at(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
            ++count;
        }
    return count ? sum / count : 0;
}

// The level won: its results come over it, and the level shows dimmed around them, beside the
// UI's 4:3 middle too; after their OK the level goes with no black frame before it is handed
// over.
TEST_P(PausedLevelPicture, TheResultsShowOverTheDimmedLevelAndTheirOkLeavesNoBlackFrame)
{
    cTestApplication& app = m_engine.app();
    startRunningLevel();
    const cScreenshot running = shot();
    for (sGoal& goal : m_game->m_goals.m_goals)
    {
        goal.progress = goal.number;
        goal.recount = false;
    }
    ASSERT_TRUE(app.runUntil(
        [this] { return m_game->m_level_state == LEVEL_ACHIEVEMENTS && m_game->m_achievements->m_visible; }, 30));
    cLevelAchievements& results = *m_game->m_achievements;
    ASSERT_TRUE(app.runUntil([&] { return results.getAlphaState() == cAlphaBack::ALPHA_NONE; }, 10));
    app.frames(30);
    const cScreenshot shown = shot();
    ASSERT_TRUE(running.ok() && shown.ok());
    const sBox plate = toWindow(RESULTS_TOP_LEFT, RESULTS_BOTTOM_RIGHT);
    // The win's sparkles at the goals and the level's last moves aside, the level is as it
    // was; black would differ nearly everywhere.
    EXPECT_LT(notDimmed(shown, running, window(), plate), 0.2) << "around the results";
    const sBox middle = toWindow(Vector2::ZERO, Vector2(1024, 768));
    // A 4:3 screen has nothing beside its middle.
    for (const sBox& side : {sBox{0, 0, middle.left, window().bottom}, sBox{middle.right, 0, window().right, window().bottom}})
    {
        if (side.right - side.left > 2)
        {
            EXPECT_LT(notDimmed(shown, running, side, sBox{0, 0, 0, 0}), 0.02) << "beside the middle at " << side.left;
        }
    }

    // OK, as a player presses it.
    const cUIButton& ok = *results.m_ok_btn;
    const sBox button = toWindow(ok.getPosition(), ok.getPosition());
    app.movePointer(button.left, button.top);
    ASSERT_TRUE(app.xdotool("click 1"));
    // Every few frames until the level is handed over (the map then takes the screen): a
    // black frame, or one black but for a tile of water, is far darker than the level.
    int taken = 0;
    const std::string handed = "cGame: level 1 is over";
    while (taken < 200)
    {
        app.frames(3);
        if (m_log.count(handed) > 0)
            break;
        const cScreenshot frame = shot();
        ASSERT_TRUE(frame.ok());
        ++taken;
        EXPECT_GT(brightness(frame, window()), 30) << "frame " << taken << " after the OK is black";
    }
    EXPECT_GT(taken, 0);
    ASSERT_GT(m_log.count(handed), 0u);
    // The level is gone by its own countdown.
    m_game = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Windows, PausedLevelPicture, playersWindows(), windowCaseName);
}
