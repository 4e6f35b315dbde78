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

TEST_F(FieldMouse, MouseModeMovesChangeNoStateAndTheWheelDoesNothing)
{
    cGame& game = field();
    move(at(5, 5), 120);
    EXPECT_EQ(cZoomObj::s_scale, 1);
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
    m_frames.frame(0.125f);
    press(at(2, 2));
    release(at(2, 2));
    ASSERT_FALSE(game.m_dragging) << "put down";
    press(at(8, 8));
    EXPECT_FALSE(game.m_dragging);
    EXPECT_EQ(game.m_pan_pos, at(8, 8));
    release(at(8, 8));
    EXPECT_TRUE(game.isDragging()) << "the house still waits";
}

// The field's zoom range is 1 to 2, 0.1 a notch of 120.
TEST_F(ZoomFieldMouse, TheWheelZoomsAboutThePointerWhileNothingIsHeld)
{
    cGame& game = field();
    cZoomObj::setField(Vector2(0, 0), Vector2(1000, 700));
    const Vector2 pointer = at(5, 5);
    move(pointer, 120);
    EXPECT_FLOAT_EQ(cZoomObj::s_scale, 1.1f);
    const Vector2 model = (pointer - cZoomObj::s_offset) / cZoomObj::s_scale;
    EXPECT_NEAR(model.x, pointer.x, 1e-3f) << "the field point under the pointer stays";
    EXPECT_NEAR(model.y, pointer.y, 1e-3f);
    move(pointer, 240);
    EXPECT_FLOAT_EQ(cZoomObj::s_scale, 1.3f) << "two notches, two steps";
    move(pointer, 40);
    EXPECT_FLOAT_EQ(cZoomObj::s_scale, 1.4f) << "a finer wheel still steps";
    move(pointer, 1200);
    EXPECT_FLOAT_EQ(cZoomObj::s_scale, 2) << "within the range";

    // Not while a press is held, nor while a house is held.
    press(at(6, 6));
    move(at(6, 6), -120);
    release(at(6, 6));
    EXPECT_FLOAT_EQ(cZoomObj::s_scale, 2);
    game.startDragHouse(type("House"));
    move(at(6, 6), -120);
    EXPECT_FLOAT_EQ(cZoomObj::s_scale, 2);

    // A house put down keeps its buttons beside it through the zoom.
    m_frames.frame(0.125f);
    press(at(6, 6));
    release(at(6, 6));
    move(at(6, 6), -1200);
    EXPECT_FLOAT_EQ(cZoomObj::s_scale, 1);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(0, 0));
    EXPECT_EQ(game.m_start_build_btn->getPosition(), game.m_drag_unit->getPosition() + Vector2(-20, 10));
}

// Zoomed in, a press on empty ground dragged across the field moves the field with the
// pointer, never past the field's bounds (at scale 2 its offset runs from -1000 to 0
// across and from -700 to 0 down); a press and release in place on a unit still selects
// it, and a press on a button of the HUD drags nothing.
TEST_F(ZoomFieldMouse, APressDraggedOverTheZoomedFieldMovesItWithinItsBounds)
{
    cGame& game = field();
    cZoomObj::setField(Vector2(0, 0), Vector2(1000, 700));
    move(at(5, 5), 1200);
    ASSERT_FLOAT_EQ(cZoomObj::s_scale, 2);
    const Vector2 grass = cZoomObj::modelToScreen(at(7, 7));
    const Vector2 before = cZoomObj::s_offset;
    press(grass);
    move(grass + Vector2(-30, -20));
    move(grass + Vector2(-60, -40));
    EXPECT_EQ(cZoomObj::s_offset, before + Vector2(-60, -40));
    EXPECT_EQ(cZoomObj::modelToScreen(at(7, 7)), grass + Vector2(-60, -40)) << "the grass stays under the pointer";
    release(grass + Vector2(-60, -40));
    EXPECT_TRUE(m_panel->open) << "a drag is no click on empty ground";

    const Vector2 start = cZoomObj::modelToScreen(at(7, 7));
    press(start);
    move(start + Vector2(5000, 3500));
    EXPECT_EQ(cZoomObj::s_offset, Vector2(0, 0));
    move(start + Vector2(-5000, -3500));
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-1000, -700));
    release(start + Vector2(-5000, -3500));

    // The house's picture moved with the field: a click on it where it is now selects it.
    m_panel->open = false;
    const Vector2 house = onHouse();
    press(house);
    release(house);
    EXPECT_EQ(m_panel->starts, 1);

    const Vector2 menu = game.m_menu_button->getScreenPosition();
    ASSERT_TRUE(game.isHudButtonAt(menu));
    press(menu);
    move(menu + Vector2(40, 30));
    release(menu + Vector2(40, 30));
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-1000, -700));
}
}
