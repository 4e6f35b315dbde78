#pragma once
#include "Controllers/JournalAction.h"

// The layer of the repair, feature and special demolition actions, which share the
// repair-tile visual. Never built on its own.
class RepairEffect : public JournalAction
{
public:
    explicit RepairEffect(cUnitPtr unit = cUnitPtr());
};
