#pragma once
#include "core/rukTypes.h"

// The comic's clock stands still while its window is in the background.
ruk::Bool isComicsWindowActive();
// The engine clock's last frame time in seconds; 0 without a clock.
ruk::Float comicsFrameTime();
