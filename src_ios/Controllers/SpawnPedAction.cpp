#include "Controllers/SpawnPedAction.h"

using namespace ruk;

SpawnPedAction::SpawnPedAction() : ActionItem(AT_SPAWN_PED)
{
}
