#pragma once
#include "Controllers/RepairEffect.h"

// The paid stage-by-stage demolition of a special unit.
class SpecialDestroyAction : public RepairEffect
{
public:
    SpecialDestroyAction();
    SpecialDestroyAction(cUnitPtr unit);
};
