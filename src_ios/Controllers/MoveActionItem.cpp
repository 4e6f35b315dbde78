/*
 * Moves a vehicle over the road grid in cell coordinates and converts to map positions only to
 * place it. start claims the first cell and calls testNextGeometry, which picks the next cell and
 * the way to it; Update follows that way and on arrival passes the claim on to the next cell and
 * calls testNextGeometry again. The occupants of the road cells are the state that vehicles share:
 * a follower reads them to brake, so a claim must be given up when its vehicle moves on or goes.
 */
#include "Controllers/MoveActionItem.h"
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

// How fast vehicles go through turns: the configured speed, or without one the vehicle's
// own, so that a turn always ends.
Float turnSpeed(Float own_speed)
{
    const Float configured = cGameConfig::getSingletonPtr()->max_turn_speed;
    if (configured > 0)
        return configured;
    // The result divides the arc length of a turn, so it has to stay above zero even when both
    // speeds are 0.
    return own_speed > 0 ? own_speed : 1.0f;
}
}

MoveActionItem::MoveActionItem() : MoveActionItem(cUnitPtr(), cUnitPtr()) {}

MoveActionItem::MoveActionItem(cUnitPtr vehicle, cUnitPtr src_cell)
    : TrafficMoveAction(AT_MOVE, vehicle), m_maneuver(MANEUVER_STRAIGHT), m_blocked(false),
      m_candidate_maneuvers{0, 0, 0}, m_current_cell(src_cell), m_turn_centre(Vector2::ZERO), m_speed(0),
      m_acceleration(0), m_path_pos(Vector2::ZERO), m_speed_limit(0), m_turn_time(0), m_turn_time_left(0),
      m_base_deep(0), m_road_type(-1)
{
}

void MoveActionItem::start()
{
    RUK_TRY
    ActionItem::start();
    if (!m_unit || !m_controller || !m_controller->getGame())
    {
        logError("MoveActionItem: a vehicle mover starts without a vehicle or a level");
        finish();
        return;
    }
    if (!m_current_cell)
    {
        giveUp("starts without a road cell");
        return;
    }
    // Checked before the cell is claimed, so that the claim of a vehicle already standing there is
    // not overwritten.
    const cUnitPtr holder = m_current_cell->getOccupant();
    if (holder && holder != m_unit)
    {
        giveUp("finds its cell " + cellText(m_current_cell->getCellPos()) + " held by another");
        return;
    }
    const cUnitUpgradePtr upgrade = movingUpgrade();
    if (!upgrade)
        return;
    m_road_type = roadCellType();
    m_path_pos = m_current_cell->getCellPos();
    m_current_cell->setOccupant(m_unit);
    m_unit->show();
    m_unit->setMoveSpeed(upgrade->m_move_speed);
    m_speed_limit = upgrade->m_move_speed;
    // A vehicle comes onto the field at full speed.
    m_speed = upgrade->m_move_speed;
    m_acceleration = upgrade->m_acceleration;
    testNextGeometry();
    RUK_CATCH("void MoveActionItem::start()")
}

// Needs m_current_cell and runs at the start and after each arrival. On an exit cell it finishes
// at once; if the cell ahead is neither lane, exit nor crossing, m_next_cell stays empty, which
// the next Update takes as the end of the drive.
void MoveActionItem::testNextGeometry()
{
    RUK_TRY
    if (m_current_cell->getRoadKind() == ROAD_EXIT)
    {
        finish();
        return;
    }
    const cGameBase& level = *m_controller->getGame();
    const Vector2 P = m_current_cell->getCellPos();
    const Vector2 D = m_current_cell->getRoadDir();
    const cUnitPtr ahead = roadCellNear(level, P + D, m_road_type);
    if (!ahead)
    {
        giveUp("finds no road cell ahead of " + cellText(P) + " at " + cellText(P + D));
        return;
    }
    // A turn time of 0 marks a way without an arc: Update then neither counts the time down nor
    // lets it end the move.
    m_turn_time = m_turn_time_left = 0;
    m_next_cell.reset();
    const Int kind = ahead->getRoadKind();
    if (kind == ROAD_LANE || kind == ROAD_EXIT)
    {
        m_maneuver = MANEUVER_STRAIGHT;
        m_next_cell = ahead;
        if (cUnitPtr behind = cellNear(level, P - D))
            m_base_deep = behind->getCellDeep() + DEEP_STEP;
        return;
    }
    if (kind != ROAD_CROSSING)
        // An entry end ahead: nowhere to go, the vehicle leaves on its next update.
        return;

    // A crossing is two cells deep: across it, the near turn into the lane beside it, or the
    // far turn into the lane beyond it.
    const Bool right_side = cGameConfig::getSingletonPtr()->m_right_side_roads;
    const Vector2 near_side = right_side ? turnMinus(D) : turnPlus(D);
    const Vector2 far_side = -near_side;
    const Int near_maneuver = right_side ? MANEUVER_TURN_MINUS : MANEUVER_TURN_PLUS;
    const Int far_maneuver = right_side ? MANEUVER_TURN_PLUS : MANEUVER_TURN_MINUS;
    struct sChoice
    {
        Vector2 target;
        Vector2 centre;
        Int maneuver;
    };
    // With P (5, 5), D (1, 0) and a near side of (0, 1), across leads to (8, 5), the near turn to
    // (6, 6) around (5, 6), and the far turn to (7, 3) around (5, 3). P and the target lie equally
    // far from the centre, 1 cell in the near turn and 2 in the far one.
    const sChoice choices[3] = {{P + D * 3, P, MANEUVER_ACROSS},
                                {P + D + near_side, P + near_side, near_maneuver},
                                {P + D * 2 + far_side * 2, P + far_side * 2, far_maneuver}};
    Vector2 centres[3];
    Int count = 0;
    for (const sChoice& choice : choices)
        if (cUnitPtr target = roadCellNear(level, choice.target, m_road_type))
        {
            m_candidate_maneuvers[count] = choice.maneuver;
            m_candidate_cells[count] = target;
            centres[count] = choice.centre;
            ++count;
        }
    if (count == 0)
    {
        giveUp("finds no road out of the crossing at " + cellText(P + D));
        return;
    }
    // The index has to stay below count: only the first count slots were filled in this call.
    const Int index = randomInt(0, count);
    m_maneuver = m_candidate_maneuvers[index];
    m_next_cell = m_candidate_cells[index];
    // Emptied so that the member array holds no cells between crossings.
    for (cUnitPtr& candidate : m_candidate_cells)
        candidate.reset();
    if (m_maneuver == MANEUVER_ACROSS)
    {
        if (cUnitPtr behind = cellNear(level, P - D))
            m_base_deep = behind->getCellDeep() + DEEP_STEP;
        return;
    }
    // A quarter arc of radius 1 or a half-length arc of radius 2 at the turn speed.
    const Float arc = m_maneuver == near_maneuver ? Ogre::Math::HALF_PI : Ogre::Math::PI;
    m_turn_centre = centres[index];
    // At a turn speed of 2 the near turn takes 1.57 / 2 = 0.79 seconds and the far one 3.14 / 2 =
    // 1.57 seconds.
    m_turn_time = m_turn_time_left = arc / turnSpeed(m_speed_limit);
    m_base_deep = m_next_cell->getCellDeep() + DEEP_STEP;
    RUK_CATCH("void MoveActionItem::testNextGeometry()")
}

void MoveActionItem::Update()
{
    RUK_TRY
    if (m_paused)
        return;
    if (!m_next_cell)
    {
        finish();
        return;
    }
    cGameBase& level = *m_controller->getGame();
    const cGameConfig& config = *cGameConfig::getSingletonPtr();
    const Float dt = levelFrameTime();
    const Vector2 target = m_next_cell->getCellPos();

    // Behind a vehicle that holds the cell ahead: brake, and the slower one is pushed to
    // the follower's pace for the rest of its drive.
    m_blocked = false;
    Float acceleration = m_acceleration;
    if (cUnitPtr ahead = m_next_cell->getOccupant())
        if (ahead != m_unit)
        {
            m_blocked = true;
            acceleration = -m_acceleration;
            // A follower at 2 behind a vehicle at 1 sets both to 2. The one ahead picks the new
            // value up through getMoveSpeed in its own update.
            const Float limit = std::max(m_unit->getMoveSpeed(), ahead->getMoveSpeed());
            m_unit->setMoveSpeed(limit);
            ahead->setMoveSpeed(limit);
        }
    m_speed += acceleration * dt;
    m_speed_limit = m_unit->getMoveSpeed();
    // Braking stops at 0, so a blocked vehicle never rolls backwards: 0.1 - 1 * 0.2 would give
    // -0.1. With a free way the limit, read anew because a follower may have changed it, caps the
    // speed.
    m_speed = m_blocked ? std::max(m_speed, 0.0f) : std::min(m_speed, m_speed_limit);

    Vector2 motion;
    switch (m_maneuver)
    {
    // The line from the centre to the vehicle, turned by a right angle, is the tangent of the arc;
    // taking it anew each frame bends the path around the centre.
    case MANEUVER_TURN_PLUS:
        motion = turnPlus(m_path_pos - m_turn_centre);
        m_speed = std::min(m_speed, turnSpeed(m_speed_limit));
        break;
    case MANEUVER_TURN_MINUS:
        motion = turnMinus(m_path_pos - m_turn_centre);
        m_speed = std::min(m_speed, turnSpeed(m_speed_limit));
        break;
    default:
        // Arrival does not snap m_path_pos to the cell, so aiming at the target afresh each frame
        // takes out what is left of an offset.
        motion = target - m_path_pos;
        break;
    }
    // Only the direction is kept, so that m_speed alone sets the length of the step.
    motion.normalise();
    // Drawn beside the lane's centre line, on the side traffic keeps to.
    const Vector2 offset = turnMinus(motion) * (m_unit->m_moveOffset * (config.m_right_side_roads ? 1.0f : -1.0f));
    const Vector2 step = motion * m_speed;
    m_path_pos += step * dt;
    // A standing vehicle has no direction of travel and keeps the state it shows.
    if (step.length() > 0)
        setDirectionState(m_unit, step);

    const Vector2 map_pos = level.fromCellsToScreenPos(m_path_pos + offset);
    if (config.m_use_zoom)
        m_unit->setModelPos(map_pos);
    else
        m_unit->setPosition(map_pos);
    // The largest value counts, so the vehicle stays above both cells it is between.
    placeDeep(std::max(m_base_deep, std::max(m_current_cell->getCellDeep(), m_next_cell->getCellDeep())) + DEEP_STEP);

    if (m_turn_time > 0)
        m_turn_time_left -= dt;
    // A turn also ends when its time is up, even if the position has not reached the target cell
    // by then.
    const Bool arrived = level.posOnMapToCell(map_pos) == target || (m_turn_time > 0 && m_turn_time_left <= 0);
    if (!arrived)
        return;
    // The old cell stays claimed during the wait. m_blocked is worked out anew in each update, so
    // the first one that finds the cell ahead free goes on to take it.
    if (m_blocked)
    {
        // It waits at the edge of the held cell rather than driving into the vehicle there.
        m_speed = 0;
        return;
    }
    // The old claim is cleared while m_current_cell still names that cell; after the switch it
    // would stay occupied behind the vehicle. testNextGeometry comes last because it starts from
    // the new current cell and may finish the action.
    m_current_cell->setOccupant(cUnitPtr());
    m_next_cell->setOccupant(m_unit);
    m_current_cell = m_next_cell;
    m_next_cell.reset();
    testNextGeometry();
    RUK_CATCH("void MoveActionItem::Update()")
}

void MoveActionItem::setDirectionState(cUnitPtr unit, const Vector2& dir)
{
    RUK_TRY
    const eUnitState state = movementState(dir, 12);
    // Setting the shown state again would only place it again.
    if (unit->getState() != state)
        unit->setState(state, false);
    RUK_CATCH("void MoveActionItem::setDirectionState( cUnitPtr unit, const Vector2& dir )")
}

void MoveActionItem::release()
{
    // Has to run before m_current_cell is reset. The comparison spares the claim of another
    // vehicle, as when start found the cell already held.
    if (m_current_cell && m_unit && m_current_cell->getOccupant() == m_unit)
        m_current_cell->setOccupant(cUnitPtr());
    TrafficMoveAction::release();
    m_current_cell.reset();
    m_next_cell.reset();
}

// The action is finished when this returns, so callers must return without further work on the
// move.
void MoveActionItem::giveUp(const String& what)
{
    RUK_TRY
    logError("MoveActionItem: a vehicle " + what + "; it leaves the road");
    finish();
    RUK_CATCH("void MoveActionItem::giveUp( const String& what )")
}
