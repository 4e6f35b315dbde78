#pragma once
#include "core/rukTypes.h"

class cGame;

// A building carried where some of its cells have no plot at all (bare ground, a road,
// the site of a building pulled down) is refused, and no plot there can show why: a tip
// beside it says so. Otherwise (it fits, or only taken plots refuse it, which show why
// themselves, or the drag has ended: fits true) the message tips go.
void showDragRefusal(cGame& game, ruk::Bool fits);
