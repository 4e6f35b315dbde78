#pragma once
#include "core/rukTypes.h"

struct sGoal;

// How far a goal has come, in words: "progress/target", or, for the goal that counts the
// free plots down, how many are left ("7 left"). short_numbers writes thousands as "1.2k".
ruk::UTFString goalCountsText(const sGoal& goal, ruk::Bool short_numbers);

// How full the goal's bar stands, from 0 to 1; the free plots' bar fills as plots of the
// level's plots are built on.
ruk::Float goalFilled(const sGoal& goal);
