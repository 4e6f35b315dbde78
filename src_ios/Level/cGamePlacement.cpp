// Where a unit may stand: buildable plots for a new building, marked cells for garbage,
// and the dragged house judged at its cell with the answer painted onto the field.
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "Level/cGame.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "Level/sFootprint.h"

using namespace ruk;

namespace
{
Bool isPlot(const cUnitPtr& cell) { return cell && cell->isTypeOf(UNIT_TYPE_LOT_CELL); }
}

Bool cGame::canBuildUnitHere(const Vector2& cell, cUnitTypePtr ut)
{
    RUK_TRY
    const sFootprint area(*ut, cell);
    // A type without cells would pass every test below and stand anywhere.
    if (area.isEmpty())
        return false;
    return area.forEach([this](const Vector2& pos) {
        const cUnitPtr plot = getCell(pos);
        return plot && plot->isFreePlot() && plot->getState() == US_PLAYER;
    });
    RUK_CATCH("ruk::Bool cGame::canBuildUnitHere( const Vector2& cell, cUnitTypePtr ut )")
}

Bool cGame::canPutWasteHere(const Vector2& cell, cUnitTypePtr ut)
{
    RUK_TRY
    const sFootprint area(*ut, cell);
    if (area.isEmpty())
        return false;
    return area.forEach([this](const Vector2& pos) {
        const cUnitPtr target = getCell(pos);
        return target && (target->isWasteCell() || target->isWaterWasteCell()) && !target->getHolder();
    });
    RUK_CATCH("ruk::Bool cGame::canPutWasteHere( const Vector2& cell, cUnitTypePtr ut )")
}

Bool cGame::canBuildDragHouseHere()
{
    RUK_TRY
    Bool result = true;
    colourDragUnit(m_normal_drag_color);
    for (const cUnitPtr& cell : m_cells)
    {
        if (!isPlot(cell))
            continue;
        const cUnitPtr holder = cell->getHolder();
        if (!holder)
        {
            if (!cell->isFlooded())
                showDragPlot(cell);
        }
        // Garbage and disasters block a plot without making it a building's.
        else if (holder->isWaste())
            cell->setState(US_DAMAGED, true);
    }

    const sFootprint area(*m_drag_unit_type, m_drag_cell);
    if (area.isEmpty())
        result = false;
    // Each column is walked up to its first cell that does not fit; the next column is
    // walked all the same, so its free plots show as buildable until the refusal below.
    for (Int x = area.x0; x < area.x0 + area.w; ++x)
        for (Int y = area.y0; y < area.y0 + area.h; ++y)
        {
            const cUnitPtr plot = getCell(Vector2(Float(x), Float(y)));
            if (!isPlot(plot) || plot->getState() != US_ENEMY)
            {
                result = false;
                break;
            }
            plot->setState(US_PLAYER, true);
        }

    if (result)
    {
        if (m_start_build_btn)
            m_start_build_btn->enable();
        return true;
    }
    colourDragUnit(m_forbid_drag_color);
    if (m_start_build_btn)
        m_start_build_btn->disable();
    area.forEach([this](const Vector2& pos) {
        const cUnitPtr plot = getCell(pos);
        if (plot && plot->isFreePlot() && !plot->isFlooded())
            plot->setState(US_DAMAGED, true);
        return true;
    });
    return false;
    RUK_CATCH("Bool cGame::canBuildDragHouseHere()")
}

void cGame::colourDragUnit(const Color& colour)
{
    if (cViewState* state = m_drag_unit->getCurrentState())
        state->setControlColor(colour);
}
