#pragma once
#include "Units/cUnit.h"
#include "Units/cViewState.h"

// The unit's click target in its current view state; null when it has none.
inline ruk::cControl* clickTarget(const cUnit& unit) { return unit.getCurrentState()->clickTarget(); }

// Where the pointer clicks the unit: its view state's click target.
inline ruk::Vector2 clickPoint(const cUnitPtr& unit)
{
    const ruk::cControl* target = clickTarget(*unit);
    return target ? target->getPosition() : unit->getPosition();
}
