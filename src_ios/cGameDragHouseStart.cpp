#include "cGame.h"

// Until the level's drag-build is in place, a picked house only becomes the
// type to drag.
void cGame::startDragHouse(cUnitTypePtr unit_type) { m_drag_unit_type = unit_type; }
