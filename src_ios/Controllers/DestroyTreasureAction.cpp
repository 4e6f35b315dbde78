#include "Controllers/DestroyTreasureAction.h"

using namespace ruk;

DestroyTreasureAction::DestroyTreasureAction() : ActionItem(AT_DESTROY_TREASURE), m_live_time(0)
{
}

DestroyTreasureAction::DestroyTreasureAction(cUnitPtr cell_unit, const ruk::Float& live_time) : ActionItem(AT_DESTROY_TREASURE), m_unit(cell_unit), m_live_time(live_time)
{
}
