// Building by drag and drop: a new house follows the pointer over the field, shows
// where it fits, and is built or given up.
#include "Level/DragBuilding.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialGate.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "Effects/cFlashEffect.h"
#include "Level/cGame.h"
#include "Level/dragRefusal.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "Level/sFootprint.h"
#include "ui/input/uiInputManager.h"
#include "render/cSpriteManager.h"
#include "ui/views/core/cPicture.h"
#include "utils/iTime.h"

using namespace ruk;
using namespace drag_building;

namespace
{
const char* const DRAG_UNIT_ID = "drag_unit";

iTutorialManager& tutorial() { return *iTutorialManager::instance(); }
cInputManagerUI& input() { return *cInputManagerUI::getSingletonPtr(); }

// The tip waits no longer and its countdown starts again.
void makePendingNow(Int tip)
{
    tutorial().setTipPending(tip, 0);
    tutorial().restartTipTimer(tip);
}

Bool isFirstPlayOfFirstLevel(Int level)
{
    // Asked without writing the value into a profile that lacks it.
    return level == 1 && cProfile::hasInt(PROFILE_OPENED_LEVEL) && cProfile::getInt(PROFILE_OPENED_LEVEL) == 1;
}
}

Bool cGame::isDragging() const { return isZoomMode() ? bool(m_drag_unit) : m_dragging; }

void cGame::closeToolPanel()
{
    if (iToolPanel* panel = getToolPanel())
        panel->stop();
}

void cGame::dropDragUnit()
{
    m_drag_unit->hide();
    m_drag_unit->destroy();
    m_drag_unit.reset();
}

void cGame::markFreePlots()
{
    for (const cUnitPtr& cell : m_cells)
        if (isFreePlot(cell))
            showDragPlot(cell);
}

void cGame::showDragPlot(const cUnitPtr& cell)
{
    // A plot behind a taller building would be out of sight and out of reach.
    cell->setDeep(m_drag_plot_deep);
    cell->setState(US_ENEMY, true);
}

void cGame::startDragHouse(cUnitTypePtr unit_type)
{
    RUK_TRY
    closeToolPanel();
    if (m_drag_unit)
        dropDragUnit();
    input().bindMousePress(this, mouseDown_s);
    // A release still awaited belonged to the house this one replaces.
    input().unbindMouseRelease(this, unclick_s);

    m_drag_unit = cUnit::createUnit(this, DRAG_UNIT_ID, unit_type->m_type_id, 0, Vector2::ZERO);
    m_drag_unit->setPlayer(true);
    m_drag_unit->setState(US_IDLE, true);
    m_drag_unit->m_locked_by = GHOST_LOCK;
    m_drag_unit->setDeep(m_drag_unit_deep);
    m_drag_unit->show();
    m_drag_is_house = m_drag_unit->isCategoryOf(CATEGORY_HOUSE);
    m_drag_has_ppl_side = m_drag_unit->isCategoryOf(CATEGORY_COMMERCIAL);
    m_drag_has_eco_side = m_drag_unit->isCategoryOf(CATEGORY_ECO_UNIT) || m_drag_unit->isGarbage();
    m_fade->setAlpha(m_fade_alpha);
    m_fade->show();
    m_drag_unit_type = unit_type;
    markFreePlots();

    if (isZoomMode())
    {
        m_start_build_btn->setOnClick(onStartBuild_s);
        m_cancel_build_btn->setOnClick(onCancelBuild_s);
        // The buttons go where the house goes, not where the zoom last put them.
        m_start_build_btn->m_keepPosition = true;
        m_cancel_build_btn->m_keepPosition = true;
        m_drag_unit->initStates();
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
        // The new house comes up under the pointer and follows it until a click puts it
        // down. The press that picked it is not that click, and the field does not scroll
        // while the pointer is still beyond a margin where it picked the house.
        m_dragging = true;
        m_drag_picking = true;
        m_drag_scroll_armed = false;
        processDragHouse(input().getMousePosition(), true);
        // The house itself takes no clicks: the level picks it up.
        cViewState* state = m_drag_unit->getCurrentState();
        if (state)
            state->disable();
        makePendingNow(TIP_DRAG_IDLE);
        tutorial().checkAndShow(TIP_DRAG_IDLE, TIP_TYPE_POINTER, false, state, cUnitWPtr(), Vector2::ZERO);
    }
    else
    {
        // Only the menu button still works; no unit of the field takes a click.
        clearEnabledViews();
        addEnabledView(m_menu_button);
        addEnabledUnit(m_tutor_unit);
        m_dragging = true;
        if (isFirstPlayOfFirstLevel(m_level))
            makePendingNow(TIP_DRAG_HOUSE);
        // The first move always counts.
        m_drag_cell = Vector2(-1, -1);
    }

    const Int tip = tutorial().currentTipId();
    if (tutorial().isTipShown() && (tip == TIP_ECO_HOUSE || tip == TIP_INDUSTRY_HOUSE))
        tutorial().stopCurrentTip();
    RUK_CATCH("void cGame::startDragHouse( cUnitTypePtr unit_type )")
}

void cGame::placeBuildButtons()
{
    m_drag_unit->setupStartBuildBtn(m_start_build_btn);
    m_drag_unit->setupCancelBuildBtn(m_cancel_build_btn);
    // A held house shows no buttons: the click that puts it down must not land on one.
    if (m_dragging)
    {
        m_start_build_btn->hide();
        m_cancel_build_btn->hide();
    }
}

Bool cGame::isDragHouseAt(const Vector2& pos) const { return m_drag_unit && m_drag_unit->pointInRect(pos, false); }

void cGame::keepBuildButtonsClickable()
{
    if (s_enabledViews.empty())
        return;
    if (m_start_build_btn)
        addEnabledView(m_start_build_btn);
    if (m_cancel_build_btn)
        addEnabledView(m_cancel_build_btn);
}

void cGame::processDragHouse(const Vector2& drag_pos, Bool force_update)
{
    RUK_TRY
    const cGameConfig& config = *cGameConfig::getSingletonPtr();
    const Bool zoom_mode = isZoomMode();
    const Float s = cZoomObj::s_scale;
    // The frame's follow comes after the input of the frame that picked the house.
    if (!force_update)
        m_drag_picking = false;
    Vector2 pos = drag_pos + config.units_drag_offset * s;
    if (zoom_mode)
    {
        pos = (pos - cZoomObj::s_offset) / s;
        tutorial().resetDragUnitIdleTip();
    }

    // The field fills the window, which in full screen on a screen wider or taller than 4:3
    // reaches beyond the UI's space on both sides: its limits and scroll edges lie inside
    // the window's own edges.
    const Vector2 from = cSpriteManager::getSingletonPtr()->getScreenTopLeft();
    const Vector2 to = from + config.m_game_size;
    if (pos.x < from.x + m_left_margin)
        pos.x = from.x + m_left_margin;
    if (pos.x > to.x - m_right_margin)
        pos.x = to.x - m_right_margin;
    if (pos.y < from.y + m_top_margin)
        pos.y = from.y + m_top_margin;
    if (pos.y > to.y - m_bottom_margin)
        pos.y = to.y - m_bottom_margin;

    // The field scrolls while the pointer itself is beyond a margin and the house is
    // held: placing a new house at the screen's corner moves nothing.
    Vector2 scroll = Vector2::ZERO;
    if (drag_pos.x < from.x + m_left_margin * s)
        scroll.x = m_autoscroll_speed.x;
    if (drag_pos.x > to.x - m_right_margin * s)
        scroll.x = -m_autoscroll_speed.x;
    if (drag_pos.y < from.y + m_top_margin * s)
        scroll.y = m_autoscroll_speed.y;
    if (drag_pos.y > to.y - m_bottom_margin * s)
        scroll.y = -m_autoscroll_speed.y;
    if (scroll == Vector2::ZERO)
        m_drag_scroll_armed = true;
    else if (m_dragging && m_drag_scroll_armed)
        cZoomObj::scroll(scroll * iTime::getSingletonPtr()->getLastFrameTime(), true);

    const Vector2 cell = posOnMapToCell(pos);
    if (cell != m_drag_cell || force_update)
    {
        m_drag_cell = cell;
        const Vector2 centre = cellCenterPoint(cell);
        if (zoom_mode)
        {
            m_drag_unit->setModelPos(centre + m_drag_unit->getPositionOffset());
            static_cast<cZoomObjT<cUnit>*>(m_drag_unit.get())->zoom();
            placeBuildButtons();
            closeToolPanel();
        }
        else
            m_drag_unit->setPosition(centre);
        m_drag_unit->setDeep(m_drag_unit_deep);

        const Bool fits = canBuildDragHouseHere();
        showDragRefusal(*this, fits);
        showDragSourcePreview();
        const sFootprint footprint(*m_drag_unit_type, m_drag_cell);
        m_drag_unit->setCellMin(footprint.topLeft());
        m_drag_unit->setCellMax(footprint.bottomRight());
        if (m_drag_is_house)
            showDragHousePreview(fits);
        m_drag_unit->setAlphaChilds(m_drag_unit_alpha);
        fadeDragUnitNeighbours(m_drag_unit);
    }

    if (isFirstPlayOfFirstLevel(m_level) && !tutorial().isTipDone(TIP_DRAG_HOUSE) &&
        tutorial().checkAndShow(TIP_DRAG_HOUSE, TIP_TYPE_POINTER, false, nullptr, cUnitWPtr(), Vector2::ZERO))
    {
        if (iTooltips* tips = iTooltips::get())
            tips->hideAllTooltips();
        clearEnabledViews();
        addEnabledView(m_menu_button);
        keepBuildButtonsClickable();
        clearEnabledUnits();
        addEnabledUnit(m_tutor_unit);
        showBuildTutorUnit(TUTORIAL_HOUSE_TYPE);
    }
    // A tip that names the plot for this house has it glow there.
    else if (!m_build_tutor_unit && tutorial().isTipShown() &&
             isOneOf(tutorial().currentTipId(), TIPS_WITH_BUILD_PLACE))
        showBuildTutorUnit(m_drag_unit_type->m_name);
    RUK_CATCH("void cGame::processDragHouse( const Vector2& drag_pos, Bool force_update )")
}

void cGame::followPointer()
{
    if (m_dragging && m_drag_unit)
        processDragHouse(input().getMousePosition(), false);
}

void cGame::stopDragHouse(Bool force)
{
    RUK_TRY
    const Int tip = tutorial().isTipShown() ? tutorial().currentTipId() : -1;
    const Bool zoom_mode = isZoomMode();
    const Bool had_drag_unit = bool(m_drag_unit);
    if (zoom_mode)
    {
        if (m_drag_unit)
        {
            m_drag_unit->resetBuildButtons();
            dropDragUnit();
        }
        m_dragging = false;
        if (tip == TIP_DRAG_IDLE)
            tutorial().cancelActiveTip();
        const Bool eco_tip = m_level == 2 && !tutorial().isTipDone(TIP_ECO_FEATURE);
        const Bool player_tip = m_level == 3 && !tutorial().isTipDone(TIP_SELL);
        if (eco_tip || player_tip)
        {
            cUnitPtr tutor = getUnitById(SMALL_HOUSE_TUTOR_ID);
            if (tutor && tutor->isWorking() && (eco_tip ? tutor->m_eco_up_level < 0 : tutor->getPlayer()))
                tutor->clicked();
        }
    }
    else if (!m_dragging)
        return;

    if (!force)
    {
        if (!m_drag_unit_type || !canBuildUnitHere(m_drag_cell, m_drag_unit_type))
        {
            // Mouse mode keeps dragging. In zoom mode the house is gone already: the
            // field must not keep its highlights as if a drag went on.
            if (zoom_mode && had_drag_unit)
                finishDrag();
            return;
        }
        cUnitPtr unit = buildUnit(m_drag_unit_type->m_name, Vector2::ZERO, cellCenterPoint(m_drag_cell));
        if (zoom_mode)
        {
            unit->initStates();
            cZoomObj::storeAllModelPos();
            cZoomObj::zoomAll();
        }
        unit->setCellPos(m_drag_cell);
        m_controller.buildUnit(unit, cUnitPtr());
        makeTopoSort(m_units_layer);
        if (isOneOf(tip, TIPS_ENDED_BY_BUILD))
            tutorial().stopCurrentTip();
    }
    else
    {
        // While the tip asks for this very build, a cancel does nothing in mouse mode. In
        // zoom mode the house is gone already: the tip goes too, not done, and comes back
        // with the next house picked.
        if (tip == TIP_BUILD_HOUSE)
        {
            if (!zoom_mode)
                return;
            tutorial().cancelActiveTip();
        }
        else if (isFirstPlayOfFirstLevel(m_level) && !tutorial().isTipDone(TIP_MORE_HOUSES))
        {
            tUnitsPtrSet houses;
            getUnitsByCategory(CATEGORY_HOUSE, houses);
            if (Int(houses.size()) < ENOUGH_HOUSES)
                makePendingNow(TIP_MORE_HOUSES);
            else
                tutorial().setDone(TIP_MORE_HOUSES);
        }
    }
    finishDrag();
    RUK_CATCH("void cGame::stopDragHouse(Bool force)")
}

void cGame::unbindDragHandlers()
{
    if (cInputManagerUI* dispatcher = cInputManagerUI::getSingletonPtr())
    {
        dispatcher->unbindMousePress(this, mouseDown_s);
        dispatcher->unbindMouseRelease(this, unclick_s);
    }
}

void cGame::finishDrag()
{
    unbindDragHandlers();
    showDragRefusal(*this, true);
    for (const cUnitPtr& unit : m_units)
    {
        if (unit->getState() != US_DESTROY)
            stopDragFade(*unit);
        hideDragSideIcons(*unit);
    }
    m_faded_neighbours.clear();
    // The build panel comes back for the next house, unless the tip about its main button
    // is up: that tip wants the player to open it.
    if (!isZoomMode() && tutorial().currentTipId() != TIP_MAIN_BUTTON)
        openHousePanel(true);
    drawGraph(UNIT_TYPE_LOT_CELL);
    if (m_drag_unit)
        dropDragUnit();
    m_dragging = false;
    clearEnabledViews();
    clearEnabledUnits();
    if (m_build_tutor_unit)
    {
        m_build_tutor_unit->hide();
        m_build_tutor_unit->destroy();
        m_build_tutor_unit.reset();
        if (m_build_tutor_flash)
        {
            m_build_tutor_flash->stop();
            m_build_tutor_flash->setLinkedControl(nullptr);
        }
    }
    m_fade->hide();
    if (m_level == 1 && !tutorial().isTipDone(TIP_DESTROY_PLATFORM))
    {
        cUnitPtr platform = getUnitById(PLATFORM_TUTOR_ID);
        if (platform && platform->isWorking())
            platform->clicked();
    }
}

bool cGame::mouseDown_s(cView* _this, const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    RUK_TRY
    cGame* game = static_cast<cGame*>(_this);
    if (!isZoomMode() && game->m_drag_unit)
    {
        game->followPointer();
        if (id == OIS::MB_Left)
            game->stopDragHouse(false);
        else if (id == OIS::MB_Right)
            game->stopDragHouse(true);
    }
    return true;
    RUK_CATCH("bool cGame::mouseDown_s( cView* _this, const OIS::MouseEvent& evt, OIS::MouseButtonID id )")
}

bool cGame::unclick_s(cView* _this, const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    RUK_TRY
    if (id != OIS::MB_Left)
        return true;
    cGame* game = static_cast<cGame*>(_this);
    if (isZoomMode() && game->m_drag_unit)
    {
        game->followPointer();
        input().unbindMouseRelease(_this, unclick_s);
        // Off the field the house is carried on: it is put down only on a cell of the field.
        if (!game->getCell(game->m_drag_cell))
            return true;
        // The house stays where it was put down, with its highlight and buttons.
        game->m_dragging = false;
        game->placeBuildButtons();
        return true;
    }
    game->stopDragHouse(false);
    return true;
    RUK_CATCH("void cGame::unclick_s( cView* _this )")
}

void cGame::onStartBuild_s(cView*)
{
    if (cGame* game = cGame::getSingletonPtr())
        game->stopDragHouse(false);
}

void cGame::onCancelBuild_s(cView*)
{
    if (cGame* game = cGame::getSingletonPtr())
        game->stopDragHouse(true);
}
