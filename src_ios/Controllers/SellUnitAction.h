#pragma once
#include "Controllers/ActionItem.h"

// Sale of the player's unit, fast or slow.
class SellUnitAction : public ActionItem
{
public:
    SellUnitAction();
    SellUnitAction(cUnitPtr unit, ruk::Bool is_fast);

protected:
    cUnitPtr m_unit;
    ruk::Bool m_is_fast;
};
