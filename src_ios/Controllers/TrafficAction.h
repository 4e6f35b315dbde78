#pragma once
#include "Controllers/ActionItem.h"

// The base of the traffic's spawners and movers. Traffic changes nothing the level
// computes: a traffic action that finishes leaves the controller's table without the
// level's reaction to a finished action (recompute and save).
class TrafficAction : public ActionItem
{
public:
    void finish() override;

protected:
    explicit TrafficAction(ActionTypes type);
};
