#pragma once
#include "Controllers/TrafficMoveAction.h"

// Drives a vehicle from its entry end along its lane, cell by cell, holding one cell at a
// time: a random way through every crossing, arcs in the turns, braking behind a vehicle
// that holds the cell ahead, and gone at an exit end. Not resumed from a save.
class MoveActionItem : public TrafficMoveAction
{
public:
    // The maneuvers toward the next cell.
    enum eManeuver
    {
        // On to a lane or exit cell.
        MANEUVER_STRAIGHT = 0,
        // Straight across a crossing.
        MANEUVER_ACROSS = 1,
        // A turn toward the lane direction rotated by +pi/2, around the turn centre.
        MANEUVER_TURN_PLUS = 2,
        // A turn toward the lane direction rotated by -pi/2.
        MANEUVER_TURN_MINUS = 3
    };

    MoveActionItem();
    MoveActionItem(cUnitPtr vehicle, cUnitPtr src_cell);

    void start() override;
    void Update() override;

    // Chooses the next cell and the maneuver from the current cell.
    void testNextGeometry();
    // One of the twelve movement states for the direction, set only when it changes.
    static void setDirectionState(cUnitPtr unit, const ruk::Vector2& dir);

    const cUnitPtr& getCurrentCell() const { return m_current_cell; }
    const cUnitPtr& getNextCell() const { return m_next_cell; }
    ruk::Int getManeuver() const { return m_maneuver; }
    ruk::Float getSpeed() const { return m_speed; }
    ruk::Float getTurnTime() const { return m_turn_time; }
    const ruk::Vector2& getPathPosition() const { return m_path_pos; }

protected:
    // Logs the missing cell; the vehicle leaves its cell and goes.
    void giveUp(const ruk::String& what);
    // The vehicle leaves the cell it holds and goes.
    void release() override;

    ruk::Int m_maneuver;
    ruk::Bool m_blocked;
    ruk::Int m_candidate_maneuvers[3];
    cUnitPtr m_candidate_cells[3];
    cUnitPtr m_current_cell;
    cUnitPtr m_next_cell;
    ruk::Vector2 m_turn_centre;
    ruk::Float m_speed;
    ruk::Float m_acceleration;
    ruk::Vector2 m_path_pos;
    ruk::Float m_speed_limit;
    ruk::Float m_turn_time;
    ruk::Float m_turn_time_left;
    ruk::Float m_base_deep;
    // The road cell type's id, looked up at the start.
    ruk::Int m_road_type;
};
