#include "support/cNullTooltips.h"
#include "src_ios/cDragFixture.h"

using namespace ruk;

namespace
{
// Counts the requests to hide the tips that belong to no unit.
class cTipsLog : public cNullTooltips
{
public:
    cTipsLog() { install(this); }
    ~cTipsLog() override { install(nullptr); }
    void hideAllNotUnitTips() override { ++notUnitHidden; }
    int notUnitHidden = 0;
};

// A field of plots with a house on (3, 3), the level's handlers bound.
class FieldMouse : public cDragFixture
{
protected:
    explicit FieldMouse(bool zoom = false) : cDragFixture(zoom) {}
    cGame& field()
    {
        cGame& game = level(cells("LotCell", 0, 0, 9, 9), "<U Id='old' Type='House' Cell='3 3' IsPlayer='true'/>");
        unit("old")->setState(US_IDLE, true);
        m_frames.frame(0.125f);
        bindLevelHandlers();
        return game;
    }
    Vector2 onHouse() { return unit("old")->getCurrentState()->getPosition(); }
    cTipsLog m_tips;
};

TEST_F(FieldMouse, AClickOnEmptyGroundClosesThePanelUnlessReleasedOverItsButtons)
{
    cGame& game = field();
    press(at(6, 6));
    EXPECT_EQ(game.getMouseState(), iGame::MOUSE_PRESSED);
    EXPECT_TRUE(game.m_mouse_pressed);
    release(at(6, 6));
    EXPECT_FALSE(m_panel->open);
    EXPECT_EQ(m_tips.notUnitHidden, 1);
    EXPECT_FALSE(game.m_mouse_pressed);

    m_panel->open = true;
    m_panel->mouseOver = true;
    press(at(6, 6));
    release(at(6, 6));
    EXPECT_TRUE(m_panel->open);

    // A release after a right press is a release all the same; the right press itself
    // is not the level's.
    m_panel->mouseOver = false;
    game.setMouseState(iGame::MOUSE_NONE);
    press(at(6, 6), OIS::MB_Right);
    EXPECT_EQ(game.getMouseState(), iGame::MOUSE_NONE);
    EXPECT_FALSE(game.m_mouse_pressed);
}

TEST_F(FieldMouse, APressOnAUnitIsLeftToItsView)
{
    cGame& game = field();
    m_panel->open = false;
    ASSERT_EQ(game.getMouseState(), iGame::MOUSE_PRESSED);
    press(onHouse());
    EXPECT_EQ(game.getMouseState(), iGame::MOUSE_NONE) << "the view took the press";
    release(onHouse());
    EXPECT_EQ(m_panel->starts, 1) << "the view opened the panel";
    EXPECT_EQ(m_panel->stops, 0);
    EXPECT_EQ(m_tips.notUnitHidden, 0);
}

TEST_F(FieldMouse, MouseModeMovesChangeNoState)
{
    cGame& game = field();
    press(at(6, 6));
    move(at(7, 7));
    EXPECT_EQ(game.getMouseState(), iGame::MOUSE_PRESSED);
}

class ZoomFieldMouse : public FieldMouse
{
protected:
    ZoomFieldMouse() : FieldMouse(true) {}
};

TEST_F(ZoomFieldMouse, APanGestureKeepsThePanelAndSelectsNothing)
{
    cGame& game = field();
    press(at(6, 6));
    move(at(6, 6) + Vector2(1, 0));
    EXPECT_EQ(game.getMouseState(), 1);
    release(at(6, 6) + Vector2(1, 0));
    EXPECT_TRUE(m_panel->open);
    EXPECT_EQ(m_tips.notUnitHidden, 0);

    // A press on a unit whose view took it, then a pan: the view's click selects nothing.
    press(onHouse());
    EXPECT_EQ(game.getMouseState(), iGame::MOUSE_NONE);
    move(onHouse() + Vector2(0, 2));
    EXPECT_EQ(game.getMouseState(), 1);
    cViewState::onClick(unit("old")->getCurrentState()->getParts()[0].view);
    release(onHouse() + Vector2(0, 2));
    EXPECT_EQ(m_panel->starts, 0);
    EXPECT_EQ(m_panel->stops, 0);
}

TEST_F(ZoomFieldMouse, APressNotOnThePlacedHouseDoesNotPickItUp)
{
    cGame& game = field();
    game.startDragHouse(type("House"));
    press(at(8, 8));
    EXPECT_FALSE(game.m_dragging);
    EXPECT_EQ(game.m_pan_pos, at(8, 8));
    release(at(8, 8));
    EXPECT_TRUE(game.isDragging()) << "the house still waits";
}
}
