#pragma once
#include "Controllers/ActionItem.h"
#include "Units/cUnitType.h"

// Puts a garbage unit of the type on the cell.
class CreateDynGarbageAction : public ActionItem
{
public:
    CreateDynGarbageAction();
    CreateDynGarbageAction(const ruk::Vector2& cell, cUnitTypePtr ut, const ruk::Vector2& cur_pos);

protected:
    ruk::Vector2 m_cell;
    cUnitTypePtr m_ut;
    ruk::Vector2 m_cur_pos;
};
