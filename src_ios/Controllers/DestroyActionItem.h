#pragma once
#include "Controllers/JournalAction.h"

// Demolition of a building, waste or a disaster.
class DestroyActionItem : public JournalAction
{
public:
    DestroyActionItem();
    DestroyActionItem(cUnitPtr unit);

    // Finished demolitions of the level.
    static ruk::Int s_count;
};
