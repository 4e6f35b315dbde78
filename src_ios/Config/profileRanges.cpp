/*
 * Lists the allowed bounds of the integer values in the player profile, one row per key or key
 * prefix. The level limits come from the given configuration, so it has to hold its final
 * levels_number before the call. The award manager then adds its rows to the same list.
 */
#include "Config/profileRanges.h"
#include "Awards/AwardManager.h"
#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "Level/cGame.h"
#include "UI/Map/District.h"
#include <limits>

using namespace ruk;

cProfile::tRanges gameProfileRanges(const cGameConfig& config)
{
    const String& type = cProfile::getTypeName<Int>();
    const Long most = std::numeric_limits<Int>::max();
    // Levels count from 1, so the upper bound is the number itself: 48 levels allow 0 to 48.
    // Districts count from 0 and therefore end at DISTRICTS_COUNT - 1.
    const Long lastLevel = config.levels_number;
    // Marks a prefix that is followed by a number, as in the key isLevelLocked builds.
    const Bool numbered = true;
    cProfile::tRanges ranges = {
        {type, PROFILE_MCOINS, !numbered, 0, most},
        {type, PROFILE_COUNTER, !numbered, 0, most},
        {type, PROFILE_MAX_LAUNCHED_LVL, !numbered, 0, lastLevel},
        {type, PROFILE_MAX_FINISHED_LVL, !numbered, 0, lastLevel},
        {type, PROFILE_MAX_WATCHED_LVL, !numbered, 0, lastLevel},
        {type, PROFILE_OPENED_LEVEL, !numbered, 0, lastLevel},
        {type, PROFILE_CURRENT_LEVEL, !numbered, 0, lastLevel},
        {type, PROFILE_CURRENT_DISTRICT, !numbered, 0, DISTRICTS_COUNT - 1},
        {type, PROFILE_LEVEL_STATE, numbered, cGame::RESULT_NOT_OPENED, cGame::RESULT_GOLD},
        {type, PROFILE_DISTRICT_REPUTE, numbered, 0, cDistrict::ALL_ACTIVE_REPUTE},
        {type, PROFILE_UNLOCKED_LVL, numbered, 0, 1},
        {type, PROFILE_SHOP_ACTION, numbered, 0, 1},
        {type, PROFILE_COMICS, numbered, 0, 1},
        {type, PROFILE_TUTORIAL_TIP, numbered, 0, 1},
    };
    cAwardManager::addProfileRanges(ranges);
    return ranges;
}
