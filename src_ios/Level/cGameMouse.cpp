// The level's own handling of the mouse on the field: what a press hit, pan gestures
// that drag the zoomed field, picking up the house being placed, and closing the action
// panel by a click on empty ground.
#include "Level/DragBuilding.h"
#include "Tips/iTooltips.h"
#include "UI/Hud/cLevelUI.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "Level/cGame.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/widgets/cButtonPrototype.h"

using namespace ruk;
using namespace drag_building;

namespace
{
// The level's mouse interaction states besides those of iGame.
const Int MOUSE_PAN = 1;
const Int MOUSE_HOLDS_HOUSE = 3;
// What the input devices count for one notch of the mouse wheel.
const Int WHEEL_NOTCH = 120;
}

bool cGame::s_onMouse(cView* view, const OIS::MouseEvent& evt)
{
    static_cast<cGame*>(view)->onMouse(view, evt);
    return true;
}

void cGame::onMouse(cView*, const OIS::MouseEvent& evt)
{
    RUK_TRY
    const Vector2& m = cInputManagerUI::getSingletonPtr()->getMousePosition();
    cheatHideCellPos();
    // In mouse mode, and while the house is held, the pointer changes nothing here.
    if (!isZoomMode() || m_dragging)
        return;
    // Without a press the wheel zooms the field about the pointer.
    if (!m_mouse_pressed)
    {
        if (evt.state.Z.rel != 0)
            zoomByWheel(evt.state.Z.rel, m);
        return;
    }
    const Vector2 step = m - m_pan_pos;
    if (step.squaredLength() >= 1e-12f)
        setMouseState(MOUSE_PAN);
    if (getMouseState() != MOUSE_PAN)
        return;
    m_pan_pos = m;
    if (m_field_pressed)
        panField(step);
    RUK_CATCH("void cGame::onMouse(cView *view, const MouseEvent &evt)")
}

void cGame::zoomByWheel(Int wheel, const Vector2& pointer)
{
    // One notch of the wheel is one step of the zoom, however far the device counts it.
    const Int steps = wheel / WHEEL_NOTCH != 0 ? wheel / WHEEL_NOTCH : (wheel > 0 ? 1 : -1);
    zoom(steps, pointer);
    keepBuildButtonsBeside();
}

void cGame::panField(const Vector2& step)
{
    cZoomObj::scroll(step, false);
    keepBuildButtonsBeside();
}

void cGame::keepBuildButtonsBeside()
{
    if (m_drag_unit)
        placeBuildButtons();
}

bool cGame::s_onMouseClick(cView*, const OIS::MouseEvent& evt, OIS::MouseButtonID id)
{
    RUK_TRY
    if (id != OIS::MB_Left)
        return false;
    const Vector2 pos(Float(evt.state.X.abs), Float(evt.state.Y.abs));
    return cGame::getSingletonPtr()->onMouseClick(pos);
    RUK_CATCH("void cGame::s_onMouseClick( cView* sender, const OIS::MouseEvent& evt)")
}

bool cGame::onMouseClick(const Vector2& pos)
{
    RUK_TRY
    if (isZoomMode())
    {
        // A house that follows the pointer is under it: any press but the one that picked
        // it from the build panel, or one on a button of the HUD, takes it, and its release
        // puts it down.
        const Bool follows = m_dragging && !m_drag_picking && !isHudButtonAt(pos);
        if (m_drag_unit && (follows || (!m_dragging && m_drag_unit->pointInRect(pos, true))))
        {
            setMouseState(MOUSE_HOLDS_HOUSE);
            m_dragging = true;
            cInputManagerUI::getSingletonPtr()->bindMouseRelease(this, unclick_s);
        }
        else
            m_pan_pos = cInputManagerUI::getSingletonPtr()->getMousePosition();
        m_field_pressed = !m_dragging && !isHudButtonAt(pos);
    }
    m_mouse_pressed = true;
    // A unit's own view takes a press on it and sets the state itself.
    for (const cUnitPtr& unit : m_units)
    {
        cViewState* state = unit->getCurrentState();
        if (state && state->pointInRect(pos))
            return true;
    }
    setMouseState(MOUSE_PRESSED);
    return true;
    RUK_CATCH("bool cGame::onMouseClick( const Vector2& pos )")
}

Bool cGame::isHudButtonAt(const Vector2& pos) const
{
    for (const cView* view = cButtonPrototype::getTopDeepButton(pos); view; view = view->getParent())
        if (view == m_level_ui || view == m_menu_button)
            return true;
    return false;
}

bool cGame::onMouseRelease(cView*, const OIS::MouseEvent& evt, OIS::MouseButtonID)
{
    RUK_TRY
    cGame& game = *cGame::getSingletonPtr();
    if (game.getMouseState() == MOUSE_PRESSED)
    {
        iToolPanel* panel = game.getToolPanel();
        const Vector2 pos(Float(evt.state.X.abs), Float(evt.state.Y.abs));
        cLevelUI* ui = game.getLevelUI();
        // Released over the panel's own buttons or the HUD's men button, the click was meant for them.
        if (panel && !panel->isMouseOver() && !(ui && ui->pointInMenBtn(pos)))
            panel->stop();
        if (iTooltips* tips = iTooltips::get())
            tips->hideAllNotUnitTips();
    }
    game.m_mouse_pressed = false;
    return false;
    RUK_CATCH("void cGame::onMouseRelease( cView* sender,const OIS::MouseEvent& evt, OIS::MouseButtonID id )")
}
