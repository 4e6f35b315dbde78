#pragma once
#include "Controllers/TrafficMoveAction.h"

// Walks a pedestrian along the roads: straight along the road's outer edge, stretch by
// stretch, across the crossings, until it reaches a road end, leaves the road or its time
// is up. Pedestrians hold no cells. Not resumed from a save.
class MovePedAction : public TrafficMoveAction
{
public:
    MovePedAction();
    MovePedAction(cUnitPtr ped, cUnitPtr src_cell);

    void start() override;
    void Update() override;

    // Chooses the walking direction and the stretch from the cell the pedestrian is in.
    void selectPath();
    // One of "move00", "move03", "move06" and "move09" for the direction; the walk starts
    // its animation again.
    static void setDirectionState(cUnitPtr unit, const ruk::Vector2& dir);

    const cUnitPtr& getCell() const { return m_src_cell; }
    const cUnitPtr& getNextCell() const { return m_next_cell; }
    const cUnitPtr& getStretchEnd() const { return m_stretch_end; }
    const ruk::Vector2& getPosition() const { return m_position; }
    const ruk::Vector2& getDirection() const { return m_direction; }

protected:
    // The number of cells of the stretch from the current cell in the direction: the cell
    // itself and every road cell after it up to the first other cell or a crossing cell,
    // which counts; the last road cell becomes the stretch end.
    ruk::Int measureStretch(const ruk::Vector2& dir);
    // The pedestrian goes, and the cells are dropped.
    void release() override;

    cUnitPtr m_src_cell;
    cUnitPtr m_stretch_end;
    cUnitPtr m_prev_cell;
    cUnitPtr m_next_cell;
    ruk::Float m_speed;
    ruk::Vector2 m_position;
    ruk::Vector2 m_direction;
    ruk::Float m_life_left;
    // The road cell type's id, looked up at the start.
    ruk::Int m_road_type;
};
