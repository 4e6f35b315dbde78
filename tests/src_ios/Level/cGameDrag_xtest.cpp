#include "Units/cUnit.h"
#include "Config/GameStatics.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGame.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Menus/cUGameMenu.h"
#include "ui/utils/uiScavenger.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "Level/sLevelInfo.h"
#include "src_ios/releaseLevel.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/input/uiInputManager.h"
#include <OgreRenderWindow.h>
#include "core/cProfile.h"
#include <gtest/gtest.h>
#include <memory>

// The shipped first level in a 1024 x 768 window, where one virtual-screen unit is one
// pixel: a new cottage, started as the house panel's button starts it, is picked up with
// the mouse, carried over the old cottage and on to free plots, and built there.
namespace
{
using namespace ruk;

class DragInAWindow : public ::testing::Test
{
protected:
    explicit DragInAWindow(bool zoom = true) : m_config(new cGameConfig()), m_units(new cUnitsConfig())
    {
        m_config->m_use_zoom = zoom;
        // A player who has seen level 1's comic: the level starts at once.
        ruk::cProfile::setInt(PROFILE_COMICS + "1", 1);
        sLevelInfo info;
        info.level = 1;
        m_game.reset(new cGame(info, nullptr));
        while (!m_game->processLoad())
            m_engine.app().frames(1);
        m_game->onLoadFinish();
        // The level's own handlers, as the running level binds them.
        input().bindMouseMove(m_game.get(), cGame::s_onMouse);
        input().bindMousePress(m_game.get(), cGame::s_onMouseClick);
        input().bindMouseRelease(m_game.get(), cGame::onMouseRelease);
        m_engine.app().frames(2);
    }
    ~DragInAWindow() override
    {
        input().unbindMouseMove(m_game.get(), cGame::s_onMouse);
        input().unbindMousePress(m_game.get(), cGame::s_onMouseClick);
        input().unbindMouseRelease(m_game.get(), cGame::onMouseRelease);
        releaseLevel(m_game, m_engine.app(), m_units, m_config);
    }
    static cInputManagerUI& input() { return *cInputManagerUI::getSingletonPtr(); }
    OIS::MouseEvent event(const Vector2& pos)
    {
        m_mouse.X.abs = int(pos.x);
        m_mouse.Y.abs = int(pos.y);
        return OIS::MouseEvent(nullptr, m_mouse);
    }
    // A frame of the level with the drag follower at the pointer.
    void frame(const Vector2& pointer)
    {
        if (m_game->m_dragging)
            m_game->processDragHouse(pointer, false);
        m_engine.app().frames(1);
    }
    // Presses on the waiting house, carries it in steps until it stands over the cell
    // centre and puts it down; the house hangs above the pointer by the drag offset.
    void carry(const Vector2& centre)
    {
        const Vector2 target = centre - m_config->units_drag_offset;
        Vector2 pointer = m_game->m_drag_unit->getCurrentState()->getPosition();
        input().mousePressed(event(pointer), OIS::MB_Left);
        ASSERT_TRUE(m_game->m_dragging) << "the house is picked up";
        const Vector2 step = (target - pointer) / 8;
        for (int i = 0; i < 8; ++i)
        {
            pointer += step;
            input().mouseMoved(event(pointer));
            frame(pointer);
        }
        input().mouseReleased(event(target), OIS::MB_Left);
        frame(target);
        frame(target);
    }
    // How much greener than red the house's picture and the plots under it are.
    int greenness(const cScreenshot& shot, const Vector2& at) const
    {
        int sum = 0;
        for (int y = int(at.y) - 30; y <= int(at.y) + 10; ++y)
            for (int x = int(at.x) - 24; x <= int(at.x) + 24; ++x)
            {
                const cScreenshot::sPixel p = shot.at(x, y);
                sum += p.g - p.r;
            }
        return sum;
    }
    cUnitPtr freePlotNear(const Vector2& from) const
    {
        cUnitPtr best;
        float best_distance = 1e9f;
        for (const cUnitPtr& cell : m_game->m_cells)
        {
            if (!cell->isTypeOf(UNIT_TYPE_LOT_CELL) || cell->getHolder() || cell->isFlooded())
                continue;
            const float distance = (m_game->cellCenterPoint(cell->getCellPos()) - from).length();
            if (distance > 100 && distance < best_distance)
                best = cell, best_distance = distance;
        }
        return best;
    }

    std::string errors() const
    {
        std::string found;
        for (const std::string& line : m_log.lines())
            if (line.find("Error: ") != std::string::npos)
                found += line + "\n";
        return found;
    }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    cGameConfig* m_config;
    cUnitsConfig* m_units;
    std::unique_ptr<cGame> m_game;
    OIS::MouseState m_mouse;
};

TEST_F(DragInAWindow, AHouseCarriedOverBlockedAndFreePlotsIsBuiltWhereItFits)
{
    ASSERT_TRUE(m_config->m_use_zoom) << "the shipped game builds in zoom mode";
    const cUnitPtr old = m_game->getUnitById("House_1");
    ASSERT_TRUE(old);
    const Vector2 blocked = m_game->cellCenterPoint(old->getCellPos());
    const cUnitPtr plot = freePlotNear(blocked);
    ASSERT_TRUE(plot);
    const Vector2 free = m_game->cellCenterPoint(plot->getCellPos());
    const size_t units = m_game->m_units.size();

    m_game->startDragHouse(m_units->getUnitType(m_units->unitIntType("Cottage")));
    m_engine.app().frames(2);
    ASSERT_TRUE(m_game->isDragging());

    carry(blocked);
    EXPECT_EQ(m_game->m_drag_cell, old->getCellPos());
    EXPECT_FALSE(m_game->m_start_build_btn->isEnabled());
    const cScreenshot over_blocked(m_engine.app().engine()->mWindow);
    ASSERT_TRUE(over_blocked.ok());

    carry(free);
    EXPECT_EQ(m_game->m_drag_cell, plot->getCellPos());
    EXPECT_EQ(plot->getState(), US_PLAYER);
    EXPECT_TRUE(m_game->m_start_build_btn->isEnabled());
    const cScreenshot over_free(m_engine.app().engine()->mWindow);
    ASSERT_TRUE(over_free.ok());
    // Tinted and standing on green plots where it fits, reddened where it does not.
    EXPECT_GT(greenness(over_free, free), greenness(over_blocked, blocked) + 20000);

    // The start button beside the house builds it.
    const Vector2 button = m_game->m_start_build_btn->getScreenPosition();
    input().mouseMoved(event(button));
    input().mousePressed(event(button), OIS::MB_Left);
    input().mouseReleased(event(button), OIS::MB_Left);
    m_engine.app().frames(3);
    EXPECT_FALSE(m_game->isDragging());
    ASSERT_EQ(m_game->m_units.size(), units + 1);
    EXPECT_EQ(plot->getHolder(), m_game->m_units.back());

    EXPECT_EQ(errors(), "");
}

// The same level with "use_zoom" off: the house follows the mouse from the start.
class MouseDragInAWindow : public DragInAWindow
{
protected:
    MouseDragInAWindow() : DragInAWindow(false) {}
};

TEST_F(MouseDragInAWindow, AHouseFollowsTheMouseAndALeftClickBuildsItWhereItFits)
{
    const cUnitPtr old = m_game->getUnitById("House_1");
    ASSERT_TRUE(old);
    const Vector2 lift = -m_config->units_drag_offset;
    const Vector2 blocked = m_game->cellCenterPoint(old->getCellPos()) + lift;
    const cUnitPtr plot = freePlotNear(blocked);
    ASSERT_TRUE(plot);
    const Vector2 free = m_game->cellCenterPoint(plot->getCellPos()) + lift;
    const size_t units = m_game->m_units.size();

    m_game->startDragHouse(m_units->getUnitType(m_units->unitIntType("Cottage")));
    input().mouseMoved(event(blocked));
    frame(blocked);
    input().mousePressed(event(blocked), OIS::MB_Left);
    input().mouseReleased(event(blocked), OIS::MB_Left);
    frame(blocked);
    EXPECT_TRUE(m_game->isDragging()) << "nothing is built over the old house";
    EXPECT_EQ(m_game->m_units.size(), units);

    input().mouseMoved(event(free));
    frame(free);
    frame(free);
    const cScreenshot over_free(m_engine.app().engine()->mWindow);
    ASSERT_TRUE(over_free.ok());
    EXPECT_GT(greenness(over_free, free - lift), 0) << "a green house on green plots";
    input().mousePressed(event(free), OIS::MB_Left);
    input().mouseReleased(event(free), OIS::MB_Left);
    m_engine.app().frames(3);
    EXPECT_FALSE(m_game->isDragging());
    ASSERT_EQ(m_game->m_units.size(), units + 1);
    EXPECT_EQ(plot->getHolder(), m_game->m_units.back());
    EXPECT_EQ(errors(), "");
}
} // namespace
