#pragma once
// The build panel's part of the tutorial: its tips come from the tutorial's table.
#include "Tutorial/TutorialTips.h"

// The level whose tutorial teaches building.
const int BUILD_TUTOR_LEVEL = 1;
