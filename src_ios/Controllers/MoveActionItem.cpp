#include "Controllers/MoveActionItem.h"

using namespace ruk;

MoveActionItem::MoveActionItem() : ActionItem(AT_MOVE)
{
}

MoveActionItem::MoveActionItem(cUnitPtr vehicle, cUnitPtr src_cell) : ActionItem(AT_MOVE), m_unit(vehicle), m_src_cell(src_cell)
{
}
