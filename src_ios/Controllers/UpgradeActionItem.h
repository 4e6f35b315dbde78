#pragma once
#include "Controllers/ActionItem.h"

// Raises the unit's upgrade level by one.
class UpgradeActionItem : public ActionItem
{
public:
    UpgradeActionItem();
    UpgradeActionItem(cUnitPtr unit);

protected:
    cUnitPtr m_unit;
};
