#pragma once
#include "Controllers/JournalAction.h"

// Construction of a house unit; the plot is not kept.
class BuildActionItem : public JournalAction
{
public:
    BuildActionItem();
    BuildActionItem(cUnitPtr unit, cUnitPtr lot);
};
