#pragma once
#include "Controllers/RepairEffect.h"

// Repair of a damaged unit.
class RepairActionItem : public RepairEffect
{
public:
    RepairActionItem();
    RepairActionItem(cUnitPtr unit);
};
