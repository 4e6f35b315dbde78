#include "Units/cUnit.h"

using namespace ruk;

cUnit::cUnit(const String& id, cUnitTypePtr unit_type)
    : m_position(Vector2::ZERO), m_progressOffset(Vector2::ZERO), m_id(id), m_unit_type(unit_type), m_player(false)
{
}

cUnit::~cUnit() {}
