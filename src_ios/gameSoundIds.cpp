/*
 * Gives each sound id its text, as constant pointers to literals that are ready before any
 * constructor of a static object runs. The header must stay included: its extern declarations give
 * these constants external linkage, which a const at namespace scope would otherwise lack.
 */
#include "gameSoundIds.h"

namespace soundId
{
const char* const MAIN_MENU_MUSIC = "main_menu_music";
const char* const MAP_MUSIC = "map_music";
const char* const GAME_MUSIC = "game_music";
const char* const BTN_HOVERED = "btn_hovered";
const char* const BTN_CLICKED = "btn_clicked";
const char* const UNIT_UPGRADED = "unit_upgraded";
const char* const UNIT_POWER_OFF = "unit_power_off";
const char* const POWER_UPGRADE = "power_upgrade";
const char* const ECO_UPGRADE = "eco_upgrade";
const char* const RENT_CYCLE = "rent_cycle";
const char* const BUY_SELL = "buy_sell";
const char* const GAME_GOAL = "game_goal";
const char* const GOLD_TIME = "gold_time";
const char* const SILVER_TIME = "silver_time";
const char* const BRIEF_PAGE = "brief_page";
const char* const FANFARE_AWARD = "fanfare_award";
const char* const FINISH_LEVEL = "finish_level";
const char* const TUTOR_ARROW = "tutor_arrow";
const char* const MONEY = "money";
const char* const REPAIR_UNIT = "repair_unit";

// Districts 1, 3 and 4 share the suburb loop, 5 and 6 the industrial one.
const char* const GOOD_ECO[DISTRICT_COUNT] = {"good_eco_beach",    "good_eco_suburb",     "good_eco_business",
                                              "good_eco_suburb",   "good_eco_suburb",     "good_eco_industrial",
                                              "good_eco_industrial"};
// Keeps the same district order as GOOD_ECO, so one index fits both tables.
const char* const BAD_ECO[DISTRICT_COUNT] = {"bad_eco_beach",    "bad_eco_suburb",     "bad_eco_business",
                                             "bad_eco_suburb",   "bad_eco_suburb",     "bad_eco_industrial",
                                             "bad_eco_industrial"};
}
