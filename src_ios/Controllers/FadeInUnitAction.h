#pragma once
#include "Controllers/TimedUnitAction.h"

// A unit that the field puts on a cell by itself, garbage or a treasure: built invisible
// and locked, it fades in over a configured time and is freed when it is fully visible.
// No cost, no bar, no journal; the record holds the unit, the fade time and the seconds
// counted (22 bytes in all).
class FadeInUnitAction : public TimedUnitAction
{
public:
    FadeInUnitAction(ActionTypes type, const ruk::Vector2& cell, const ruk::Vector2& cur_pos);

    // Counts the fade unless paused; at its end the unit is whole and the action finishes.
    void Update() override;
    // The unit is freed, also when it is gone.
    void finish() override;
    // The action's own lock is freed; the unit keeps the fade it reached.
    void cancel() override;

protected:
    // Builds the unit of the type, invisible and locked, that fades in over time seconds.
    void place(const ruk::String& type_name, ruk::Float time);
    // Whether the unit left the field before it was whole: the action then finishes.
    virtual ruk::Bool isGone() const { return false; }

    ruk::Vector2 m_cell;
    ruk::Vector2 m_cur_pos;
};
