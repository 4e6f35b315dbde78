#pragma once
#include "Controllers/FadeInUnitAction.h"

// A treasure appearing on the cell: it fades in over "treasure_show_time" while its life
// countdown runs from the same frame. A treasure picked up while it fades in ends the
// fade at once.
class CreateTreasureAction : public FadeInUnitAction
{
public:
    CreateTreasureAction();
    CreateTreasureAction(const ruk::Vector2& cell, const ruk::Vector2& cur_pos);

    void start() override;

protected:
    ruk::Bool isGone() const override;
};
