#include "Controllers/RepairActionItem.h"

using namespace ruk;

RepairActionItem::RepairActionItem() : RepairEffect()
{
    m_type = AT_REPAIR;
}

RepairActionItem::RepairActionItem(cUnitPtr unit) : RepairEffect(unit)
{
    m_type = AT_REPAIR;
}
