#pragma once
#include "Controllers/FadeInUnitAction.h"
#include "Units/cUnitType.h"

// Garbage of the type appearing on the cell: it fades in over "waste_show_time". Once it
// is there the level-tutorial tip on garbage may point at it, and while that tip shows
// only the garbage takes clicks.
class CreateDynGarbageAction : public FadeInUnitAction
{
public:
    CreateDynGarbageAction();
    CreateDynGarbageAction(const ruk::Vector2& cell, cUnitTypePtr ut, const ruk::Vector2& cur_pos);

    void start() override;
    void finish() override;

protected:
    cUnitTypePtr m_ut;
};
