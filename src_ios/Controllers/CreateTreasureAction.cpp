#include "Controllers/CreateTreasureAction.h"

using namespace ruk;

CreateTreasureAction::CreateTreasureAction() : ActionItem(AT_CREATE_TREASURE), m_cell(ruk::Vector2::ZERO), m_cur_pos(ruk::Vector2::ZERO)
{
}

CreateTreasureAction::CreateTreasureAction(const ruk::Vector2& cell, const ruk::Vector2& cur_pos) : ActionItem(AT_CREATE_TREASURE), m_cell(cell), m_cur_pos(cur_pos)
{
}
