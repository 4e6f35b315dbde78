#pragma once
#include "Controllers/ActionItem.h"

// Sends pedestrians onto the roads.
class SpawnPedAction : public ActionItem
{
public:
    SpawnPedAction();
};
