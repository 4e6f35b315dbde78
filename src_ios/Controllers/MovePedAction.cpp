/*
 * Walks a pedestrian from cell to cell, with the position kept in cell coordinates. selectPath
 * tries the four directions in random order and takes the first with a long enough stretch; Update
 * walks it, tracks the cell the pedestrian is in and calls selectPath again at m_stretch_end.
 * start must come first, as it sets the life time, speed, road type and cells that Update reads.
 */
#include "Controllers/MovePedAction.h"
#include "Level/levelFrameTime.h"
#include "Controllers/GameController.h"
#include "Controllers/TrafficGeometry.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/log.h"
#include <algorithm>

using namespace ruk;

namespace
{
// A stretch counts its first cell: at least two road cells must lie ahead.
const Int MIN_STRETCH = 3;
}

MovePedAction::MovePedAction() : MovePedAction(cUnitPtr(), cUnitPtr()) {}

MovePedAction::MovePedAction(cUnitPtr ped, cUnitPtr src_cell)
    : TrafficMoveAction(AT_MOVE_PED, ped), m_src_cell(src_cell), m_speed(0), m_position(Vector2::ZERO),
      m_direction(Vector2::ZERO), m_life_left(0), m_road_type(-1)
{
}

void MovePedAction::start()
{
    RUK_TRY
    ActionItem::start();
    m_life_left = cGameConfig::getSingletonPtr()->ped_live_time;
    if (!m_unit || !m_src_cell || !m_controller || !m_controller->getGame())
    {
        logError("MovePedAction: a pedestrian starts without its unit, a road cell or a level");
        finish();
        return;
    }
    const cUnitUpgradePtr upgrade = movingUpgrade();
    if (!upgrade)
        return;
    m_road_type = roadCellType();
    m_position = m_src_cell->getCellPos();
    m_unit->show();
    m_speed = upgrade->m_move_speed;
    // The previous cell starts as the first one because Update reads its deep value without a null
    // test.
    m_stretch_end = m_prev_cell = m_src_cell;
    selectPath();
    RUK_CATCH("void MovePedAction::start()")
}

// Each call that finds a road cell also moves m_stretch_end, so the last direction measured must
// be the one walked. With lanes at the next two cells and a crossing at the third, the count is 4
// and the crossing is the end. With no road ahead it returns 1 and leaves the end as it was.
Int MovePedAction::measureStretch(const Vector2& dir)
{
    const cGameBase& level = *m_controller->getGame();
    Int count = 1;
    Vector2 pos = m_src_cell->getCellPos();
    for (;;)
    {
        pos += dir;
        const cUnitPtr cell = roadCellNear(level, pos, m_road_type);
        if (!cell)
            break;
        ++count;
        m_stretch_end = cell;
        if (cell->getRoadKind() == ROAD_CROSSING)
            break;
    }
    return count;
}

void MovePedAction::selectPath()
{
    RUK_TRY
    const Int kind = m_src_cell->getRoadKind();
    // This can finish the action, so start and Update call selectPath as their last step.
    if (kind == ROAD_ENTRY || kind == ROAD_EXIT)
    {
        finish();
        return;
    }
    // (1, 0), then each the one before turned by -pi/2.
    Vector2 candidates[4] = {Vector2(1, 0), Vector2(0, 1), Vector2(-1, 0), Vector2(0, -1)};
    Int remaining = 4;
    while (remaining > 0)
    {
        const Int index = randomInt(0, remaining);
        m_direction = candidates[index];
        // Closes the gap so that no direction is tried twice: taking index 1 of four moves the
        // last two down, and the next draw is among three.
        std::copy(candidates + index + 1, candidates + remaining, candidates + index);
        --remaining;
        if (measureStretch(m_direction) < MIN_STRETCH)
            continue;
        setDirectionState(m_unit, m_direction);
        const Vector2 ahead = m_src_cell->getCellPos() + m_direction;
        m_next_cell = roadCellNear(*m_controller->getGame(), ahead, m_road_type);
        return;
    }
    // No way of two road cells: the pedestrian walks on as it was tried last.
    RUK_CATCH("void MovePedAction::selectPath()")
}

void MovePedAction::Update()
{
    RUK_TRY
    if (m_paused)
        return;
    const Float dt = levelFrameTime();
    m_life_left -= dt;
    if (m_life_left < 0)
    {
        finish();
        return;
    }
    const cGameBase& level = *m_controller->getGame();
    Float deep = std::max(m_src_cell->getCellDeep(), m_prev_cell->getCellDeep());
    // At the end of a road there is no next cell, and the other two decide alone.
    if (m_next_cell)
        deep = std::max(deep, m_next_cell->getCellDeep());
    deep += DEEP_STEP;

    const Vector2 cell_pos = m_src_cell->getCellPos();
    if (m_src_cell->getRoadKind() == ROAD_CROSSING)
    {
        // The step over a crossing aims at the cell ahead, so without one the walk ends.
        if (!m_next_cell)
        {
            finish();
            return;
        }
        // Across the crossing toward the middle of the cell ahead.
        m_position += (m_next_cell->getCellPos() - m_position).normalisedCopy() * (m_speed * dt);
    }
    else
    {
        m_position += m_direction * (m_speed * dt);
        // The edge of the road away from the neighbouring road cell.
        Vector2 side = turnMinus(m_direction);
        if (roadCellNear(level, cell_pos + side, m_road_type))
            side = -side;
        const Float offset = m_unit->m_moveOffset;
        // The direction runs along one axis, so the side has one component. That coordinate is
        // set, not added to, which holds the pedestrian on the edge: in cell (5, 5) with side (0,
        // 1) and offset 0.4, y stays 5.4 while x advances.
        if (side.x != 0)
            m_position.x = cell_pos.x + side.x * offset;
        else
            m_position.y = cell_pos.y + side.y * offset;
    }
    const Vector2 map_pos = level.fromCellsToScreenPos(m_position);
    m_unit->setModelPos(map_pos);
    // In a vehicle's cell: before or behind the vehicle, by the side of it the pedestrian
    // is on now.
    const cUnitPtr vehicle = m_src_cell->getRoadKind() == ROAD_CROSSING ? cUnitPtr() : m_src_cell->getOccupant();
    if (vehicle)
    {
        const Vector2 apart = m_unit->getPosition() - vehicle->getPosition();
        // Replaces the value from above. Sign gives -1, 0 or 1: walking along x in a cell of deep
        // 10, the pedestrian gets 11 with a greater y than the vehicle and 9 with a smaller one.
        deep = m_src_cell->getCellDeep() + Ogre::Math::Sign(m_direction.x == 0 ? apart.x : apart.y);
    }
    placeDeep(deep);
    const Vector2 now_in = level.posOnMapToCell(map_pos);
    if (now_in == cell_pos)
        return;
    // Saved before m_src_cell changes, since the deep value of the next update includes the cell
    // just left.
    m_prev_cell = m_src_cell;
    m_src_cell = roadCellNear(level, now_in, m_road_type);
    if (!m_src_cell)
    {
        // Off the road.
        finish();
        return;
    }
    m_next_cell = roadCellNear(level, now_in + m_direction, m_road_type);
    if (m_src_cell == m_stretch_end)
        selectPath();
    RUK_CATCH("void MovePedAction::Update()")
}

void MovePedAction::setDirectionState(cUnitPtr unit, const Vector2& dir)
{
    RUK_TRY
    unit->setState(movementState(dir, 4), true);
    RUK_CATCH("void MovePedAction::setDirectionState( cUnitPtr unit, const Vector2& dir )")
}

// Update must not run after this, as it reads the current and previous cells untested.
void MovePedAction::release()
{
    TrafficMoveAction::release();
    m_src_cell.reset();
    m_prev_cell.reset();
    m_next_cell.reset();
    m_stretch_end.reset();
}
