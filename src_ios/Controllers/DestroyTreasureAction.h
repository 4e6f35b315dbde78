#pragma once
#include "Controllers/ActionItem.h"

// Takes the treasure away after its time; it holds the treasure weakly.
class DestroyTreasureAction : public ActionItem
{
public:
    DestroyTreasureAction();
    DestroyTreasureAction(cUnitPtr cell_unit, const ruk::Float& live_time);

protected:
    cUnitWPtr m_unit;
    ruk::Float m_live_time;
};
