#include "Controllers/MovePedAction.h"

using namespace ruk;

MovePedAction::MovePedAction() : ActionItem(AT_MOVE_PED)
{
}

MovePedAction::MovePedAction(cUnitPtr ped, cUnitPtr src_cell) : ActionItem(AT_MOVE_PED), m_unit(ped), m_src_cell(src_cell)
{
}
