#pragma once
#include "core/cProfile.h"

class cGameConfig;

// The ranges of the game's number values in the player profile, for the configuration's
// levels and the awards of "Awards/Awards.xml".
ruk::cProfile::tRanges gameProfileRanges(const cGameConfig& config);
