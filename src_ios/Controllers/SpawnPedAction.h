#pragma once
#include "Controllers/TrafficAction.h"
#include <vector>

// Sends pedestrians onto the roads: on a timer it makes a pedestrian of a random type on
// a random lane cell and hands it to a walker of its own. A field without lane cells or
// without pedestrian types ends it on its first update.
class SpawnPedAction : public TrafficAction
{
public:
    SpawnPedAction();

    void start() override;
    void Update() override;

protected:
    tUnitsPtrVector m_spawn_cells;
    std::vector<ruk::Int> m_type_ids;
    ruk::Float m_countdown;
    ruk::Bool m_no_cells;
};
