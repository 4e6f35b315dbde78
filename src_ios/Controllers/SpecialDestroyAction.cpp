#include "Controllers/SpecialDestroyAction.h"

using namespace ruk;

SpecialDestroyAction::SpecialDestroyAction() : RepairEffect()
{
    m_type = AT_SPECIAL_DESTROY;
}

SpecialDestroyAction::SpecialDestroyAction(cUnitPtr unit) : RepairEffect(unit)
{
    m_type = AT_SPECIAL_DESTROY;
}
