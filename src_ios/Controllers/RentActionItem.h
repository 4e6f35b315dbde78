#pragma once
#include "Controllers/ActionItem.h"

// The unit's endless rent cycle; it holds its unit weakly.
class RentActionItem : public ActionItem
{
public:
    RentActionItem();
    RentActionItem(cUnitPtr unit);

protected:
    cUnitWPtr m_unit;
};
