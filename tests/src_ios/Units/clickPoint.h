#pragma once
#include "Units/cUnit.h"
#include "Units/cViewState.h"

// Where the pointer clicks the unit: its view state's click target.
inline ruk::Vector2 clickPoint(const cUnitPtr& unit)
{
    for (const cViewState::sPart& part : unit->getCurrentState()->getParts())
        if (part.type == cViewState::PART_BUTTON)
            return part.view->getPosition();
    return unit->getPosition();
}
