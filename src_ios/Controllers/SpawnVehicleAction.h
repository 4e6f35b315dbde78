#pragma once
#include "Controllers/ActionItem.h"

// Sends vehicles onto the roads of a field of cells_w by cells_h cells.
class SpawnVehicleAction : public ActionItem
{
public:
    SpawnVehicleAction();
    SpawnVehicleAction(ruk::Int cells_w, ruk::Int cells_h);

protected:
    ruk::Int m_cells_w;
    ruk::Int m_cells_h;
};
