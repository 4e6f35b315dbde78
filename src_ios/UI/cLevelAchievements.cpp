/*
 * Makes the results window an empty view that start only shows.
 */
#include "UI/cLevelAchievements.h"

cLevelAchievements::cLevelAchievements(ruk::cView* parent) : cView(parent) {}

void cLevelAchievements::start() { show(); }
