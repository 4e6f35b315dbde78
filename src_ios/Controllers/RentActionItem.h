#pragma once
#include "Controllers/ActionItem.h"

// The unit's endless rent cycle; it holds its unit weakly.
class RentActionItem : public ActionItem
{
public:
    RentActionItem();
    RentActionItem(cUnitPtr unit);

    // Restarts the cycle and hands over the rent it held. The cycle's earning comes with
    // the rent action's timing; until then it holds nothing.
    ruk::Int giveRent();

protected:
    cUnitWPtr m_unit;
};
