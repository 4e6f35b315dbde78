#include "Controllers/UpgradeActionItem.h"

using namespace ruk;

UpgradeActionItem::UpgradeActionItem() : ActionItem(AT_UPGRADE)
{
}

UpgradeActionItem::UpgradeActionItem(cUnitPtr unit) : ActionItem(AT_UPGRADE), m_unit(unit)
{
}
