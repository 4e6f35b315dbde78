#pragma once
#include "Controllers/JournalAction.h"

// Clearing of a disaster unit.
class RemoveDisasterAction : public JournalAction
{
public:
    RemoveDisasterAction();
    RemoveDisasterAction(cUnitPtr unit);
};
