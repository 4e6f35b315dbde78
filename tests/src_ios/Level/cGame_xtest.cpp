// The shipped first level in a running engine, its ground (water, background, plots and
// road) kept as a picture between frames while it stands still and the units' clear click
// targets left out of the draw: the picture is the same as the level drawn sprite by
// sprite, click targets and all (within a step of rounding), while houses are built,
// upgraded and pulled down and the field scrolls and zooms, at once and seconds later.
#include "src_ios/cShippedLevelFixture.h"
#include "Units/cUnit.h"
#include "Util/cZoomObj.h"
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "render/cSpriteManager.h"
#include "support/cScreenshot.h"
#include "ui/cLogicUI.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

class LevelGround : public cShippedLevelFixture
{
protected:
    // Frames in which the level's time stands still: the same sprites each time.
    cScreenshot stillFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            cApplication::getSingletonPtr()->processFrame(0);
        return cScreenshot(m_engine.app().engine()->mWindow);
    }
    // The level as it stands now, with its ground kept and its clear click targets left
    // out, and drawn in full: the same pixels.
    void expectKeptAsDrawn(const char* when)
    {
        SCOPED_TRACE(when);
        cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
        ASSERT_TRUE(cLogicUI::hasGroundDepth());
        const Float depth = cLogicUI::getGroundDepth();
        const cScreenshot kept = stillFrames(3);
        EXPECT_TRUE(sprites.isGroundKept());
        const size_t batches = sprites.getBatches().size();
        sprites.setClearSpritesDrawn(true);
        stillFrames(3);
        EXPECT_GT(sprites.getBatches().size(), batches) << "the click targets over the units are left out";
        cLogicUI::clearGroundDepth();
        const cScreenshot full = stillFrames(2);
        EXPECT_FALSE(sprites.isGroundKept());
        cLogicUI::setGroundDepth(depth);
        sprites.setClearSpritesDrawn(false);
        ASSERT_TRUE(kept.ok() && full.ok());
        // Where a scrolled field's plots and roads meet, a few pixels of the ground's own
        // blending come out of the render texture one step of rounding apart.
        EXPECT_EQ(differingPixels(kept, full, 1, 1), 0);
    }
    // Seconds of the level's time, in frames as the game draws them.
    void play(double seconds) { m_engine.app().frames(int(seconds * 60)); }
};

TEST_F(LevelGround, KeptGroundAndLeftOutClickTargetsShowWhatTheLevelDrawnInFullShows)
{
    ASSERT_TRUE(startLevelOne());
    m_game->buyRes(RES_MEN, 1, 0);
    ASSERT_EQ(m_game->m_level_state, LEVEL_RUNNING);
    expectKeptAsDrawn("running");

    cUnitPtr house = m_game->buildUnit("Cottage", Vector2::ZERO, m_game->cellCenterPoint(Vector2(2, 6)));
    m_game->m_controller.buildUnit(house, cUnitPtr());
    cUnitPtr old = m_game->getUnitById("House_1");
    ASSERT_TRUE(old);
    m_game->m_controller.upgradeUnit(old);
    expectKeptAsDrawn("a house ordered, another one upgraded");
    play(3);
    expectKeptAsDrawn("three seconds later");

    m_game->zoom(3, Vector2(512, 384));
    expectKeptAsDrawn("zoomed in");
    cZoomObj::scroll(Vector2(-60, -40), true);
    expectKeptAsDrawn("scrolled");
    play(2);
    expectKeptAsDrawn("two seconds after the scroll");

    ASSERT_TRUE(m_engine.app().runUntil([&] { return !house->isLocked(); }, 60)) << "the new house is built";
    m_game->m_controller.destroyUnit(house);
    play(1);
    expectKeptAsDrawn("the new house pulled down");
    m_game->zoom(-3, Vector2(400, 300));
    play(4);
    expectKeptAsDrawn("zoomed out again, four seconds later");
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}
}
