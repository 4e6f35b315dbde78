#pragma once
#include "Controllers/ActionItem.h"

// Walks a pedestrian from its road cell.
class MovePedAction : public ActionItem
{
public:
    MovePedAction();
    MovePedAction(cUnitPtr ped, cUnitPtr src_cell);

protected:
    cUnitPtr m_unit;
    cUnitPtr m_src_cell;
};
