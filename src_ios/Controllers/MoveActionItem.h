#pragma once
#include "Controllers/ActionItem.h"

// Drives a vehicle from its road cell.
class MoveActionItem : public ActionItem
{
public:
    MoveActionItem();
    MoveActionItem(cUnitPtr vehicle, cUnitPtr src_cell);

protected:
    cUnitPtr m_unit;
    cUnitPtr m_src_cell;
};
