#include "Controllers/SpawnVehicleAction.h"

using namespace ruk;

SpawnVehicleAction::SpawnVehicleAction() : ActionItem(AT_SPAWN_VEHICLE), m_cells_w(0), m_cells_h(0)
{
}

SpawnVehicleAction::SpawnVehicleAction(ruk::Int cells_w, ruk::Int cells_h) : ActionItem(AT_SPAWN_VEHICLE), m_cells_w(cells_w), m_cells_h(cells_h)
{
}
