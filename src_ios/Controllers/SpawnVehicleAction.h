#pragma once
#include "Controllers/TrafficAction.h"
#include <vector>

// Sends vehicles onto the roads of a field of cells_w by cells_h cells: on a timer it
// makes a vehicle, chosen by the types' weights in the level's district, on a free entry
// end and hands it to a mover of its own.
class SpawnVehicleAction : public TrafficAction
{
public:
    SpawnVehicleAction();
    SpawnVehicleAction(ruk::Int cells_w, ruk::Int cells_h);

    void start() override;
    void Update() override;

    // A random entry end that no vehicle holds, or an empty pointer.
    cUnitPtr findVehiclePath();

protected:
    // The type whose running sum of weights first reaches a draw of 1 .. total weight.
    ruk::Int chooseType();
    void spawn();

    ruk::Int m_cells_w;
    ruk::Int m_cells_h;
    tUnitsPtrVector m_entry_cells;
    ruk::Float m_countdown;
    std::vector<ruk::Int> m_type_ids;
    std::vector<ruk::Int> m_weights;
    ruk::Int m_total_weight;
    // The free entry ends of the current attempt, kept so that an attempt allocates nothing.
    tUnitsPtrVector m_free_cells;
};
