#pragma once
#include "Controllers/ActionItem.h"

// Puts a treasure on the cell.
class CreateTreasureAction : public ActionItem
{
public:
    CreateTreasureAction();
    CreateTreasureAction(const ruk::Vector2& cell, const ruk::Vector2& cur_pos);

protected:
    ruk::Vector2 m_cell;
    ruk::Vector2 m_cur_pos;
};
