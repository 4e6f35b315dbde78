// The shipped levels in a running engine: level 1 waits with its pause text, its clock
// starts with the first purchase, and Escape, typed into the window, pauses it for the menu;
// level 4's first tip points at the damaged house it waits for, which takes the click.
#include "src_ios/cShippedLevelFixture.h"
#include "core/cEngine.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cUGameMenu.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/BriefTip.h"
#include "Tutorial/TutorialTips.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "render/cSpriteManager.h"
#include "support/cScreenshot.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <memory>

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
    ASSERT_TRUE(startLevelOne());
    EXPECT_EQ(m_game->m_level_state, LEVEL_READY);

    // The pale yellow hint at the top of the screen, under the money, the clock and the
    // parameters.
    const cScreenshot shot(app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    const int hint = count(shot, 300, 120, 724, 145, 0xff, 0xf2, 0xb0);
    EXPECT_GT(hint, 100) << "the pause text";
    app.frames(10);
    EXPECT_EQ(m_game->m_level_time, 0);

    m_game->buyRes(RES_MEN, 1, 0);
    EXPECT_EQ(m_game->m_level_state, LEVEL_RUNNING);
    app.frames(10);
    EXPECT_GT(m_game->m_level_time, 0);
    const cScreenshot running(app.engine()->mWindow);
    EXPECT_LT(count(running, 300, 120, 724, 145, 0xff, 0xf2, 0xb0), hint / 10) << "the pause text is gone";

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

// Under the in-game menu the paused level stands still: its picture is drawn once and kept
// under the darkening layer, and only the layer and the menu are drawn sprite by sprite,
// until the level goes on.
TEST_F(ShippedLevelRun, TheMenuOverThePausedLevelKeepsTheLevelsPictureUntilTheLevelGoesOn)
{
    cTestApplication& app = m_engine.app();
    cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
    // The game makes its darkening layer as it starts; the level alone has none.
    const std::unique_ptr<cFadeScreen> fade(new cFadeScreen());
    ASSERT_TRUE(startLevelOne());
    m_game->buyRes(RES_MEN, 1, 0);
    app.frames(10);
    EXPECT_FALSE(sprites.isPictureKept());
    const size_t levelBatches = sprites.getBatches().size();

    app.movePointer(512, 384);
    ASSERT_TRUE(app.xdotool("key Escape"));
    ASSERT_TRUE(app.runUntil([] { return cUGameMenu::getSingletonPtr()->isVisible(); }, 5));
    // The level is drawn once into the kept picture; the draws after it show that picture
    // under the layer and the menu, the same to the eye.
    app.frames(30);
    const cScreenshot drawn(app.engine()->mWindow);
    EXPECT_TRUE(sprites.isPictureKept());
    EXPECT_LT(sprites.getBatches().size(), levelBatches) << "the level's sprites are not drawn one by one";
    app.frames(60);
    const cScreenshot kept(app.engine()->mWindow);
    EXPECT_TRUE(sprites.isPictureKept());
    ASSERT_TRUE(drawn.ok() && kept.ok());
    EXPECT_EQ(differingPixels(kept, drawn, 2, 2), 0);

    ASSERT_TRUE(app.xdotool("key Escape"));
    ASSERT_TRUE(app.runUntil([this] { return m_game->isActive(); }, 5));
    app.frames(3);
    EXPECT_FALSE(sprites.isPictureKept());
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}

// The shipped tutorial of a new player; it goes with the run's views.
class ShippedLevelTutorial : public ShippedLevelRun
{
protected:
    ShippedLevelTutorial() : m_tutorial(*new cTutorialManager()) {}

    // The shown tip's arrow comes down onto the picture of the unit in STATE from above,
    // where a click on what it points at reaches the unit.
    void expectArrowOnto(cViewState& state)
    {
        cBriefTip& tip = *m_tutorial.getBriefTip();
        EXPECT_EQ(tip.m_pointed_control, &state);
        ASSERT_TRUE(m_engine.app().runUntil([&] { return tip.m_arrow->isVisible(); }, 10)) << "the arrow shows";
        EXPECT_EQ(tip.m_point.x, state.getPosition().x);
        EXPECT_LT(tip.m_point.y, state.getPosition().y);
        EXPECT_TRUE(state.pointInRect(tip.m_point)) << "the arrow points at " << tip.m_point;
    }

    cTutorialManager& m_tutorial;
};

// Level 3 opens on the tip that asks for a click on the old house: its arrow aims at the
// house's low picture, not at the plot behind it.
TEST_F(ShippedLevelTutorial, LevelThreesFirstTipPointsAtTheOldHouse)
{
    ASSERT_TRUE(startLevel(3));
    ASSERT_TRUE(m_engine.app().runUntil([&] { return m_tutorial.currentTipId() == TIP_TOOL_PANEL; }, 20));
    const cUnitPtr house = m_game->getUnitById(OLD_HOUSE_TUTOR_ID);
    ASSERT_TRUE(house);
    cViewState* state = house->getCurrentState();
    ASSERT_NE(state, nullptr);
    expectArrowOnto(*state);
}

// Level 4 opens on the tip that asks for a click on the storm's damaged house: the tip's
// arrow aims at that house, and a click on it, whose move reaches the level in the same
// frame as the press, ends the tip and opens its repair.
TEST_F(ShippedLevelTutorial, LevelFoursFirstTipPointsAtTheDamagedHouseThatTakesTheClick)
{
    cTestApplication& app = m_engine.app();
    ASSERT_TRUE(startLevel(4));
    cTutorialManager& tutorial = m_tutorial;
    ASSERT_TRUE(app.runUntil([&] { return tutorial.currentTipId() == TIP_SMALL_HOUSE; }, 20));
    const cUnitPtr house = m_game->getUnitById(SMALL_HOUSE_TUTOR_ID);
    ASSERT_TRUE(house);
    EXPECT_TRUE(house->isDamaged()) << "the tip calls the house damaged";
    cViewState* state = house->getCurrentState();
    ASSERT_NE(state, nullptr);
    expectArrowOnto(*state);

    // A point of the house's picture a little above its foot.
    Vector2 point = state->getPosition();
    while (!state->pointInRect(point) && point.y > 0)
        point.y -= 1;
    point.y -= 4;
    ASSERT_TRUE(state->pointInRect(point));
    const std::string at = std::to_string(int(point.x)) + " " + std::to_string(int(point.y));
    ASSERT_TRUE(app.xdotool("mousemove --window " + std::to_string(app.windowId()) + " " + at + " click 1"));
    EXPECT_TRUE(app.runUntil([&] { return tutorial.isTipDone(TIP_SMALL_HOUSE); }, 5)) << "the click was not taken";
    EXPECT_TRUE(app.runUntil([&] { return tutorial.currentTipId() == TIP_REPAIR; }, 10)) << "no repair tip";
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}
}
