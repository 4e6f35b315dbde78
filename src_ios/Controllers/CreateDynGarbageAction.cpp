#include "Controllers/CreateDynGarbageAction.h"

using namespace ruk;

CreateDynGarbageAction::CreateDynGarbageAction() : ActionItem(AT_CREATE_DYN_GARBAGE), m_cell(ruk::Vector2::ZERO), m_cur_pos(ruk::Vector2::ZERO)
{
}

CreateDynGarbageAction::CreateDynGarbageAction(const ruk::Vector2& cell, cUnitTypePtr ut, const ruk::Vector2& cur_pos) : ActionItem(AT_CREATE_DYN_GARBAGE), m_cell(cell), m_ut(ut), m_cur_pos(cur_pos)
{
}
