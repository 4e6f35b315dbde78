#pragma once
// The game's fixed vocabulary. Every constant here is ready before any code runs: the
// String constants of this header exist in each source file that includes it, and the
// tables that exist once are plain character arrays, initialised at compile time, so
// no start-up order between source files can reach one before it is made.
#include "core/rukTypes.h"

// Sound ids of the game's sound table.
const ruk::String SND_MAIN_MENU_MUSIC = "main_menu_music";
const ruk::String SND_MAP_MUSIC = "map_music";
// The level's music; followed by a district's number in decimal, that district's own
// theme. A district without an entry of its own plays the plain id's.
const ruk::String SND_GAME_MUSIC = "game_music";
const ruk::String SND_BTN_HOVERED = "btn_hovered";
const ruk::String SND_BTN_CLICKED = "btn_clicked";
const ruk::String SND_UNIT_UPGRADED = "unit_upgraded";
const ruk::String SND_UNIT_POWER_OFF = "unit_power_off";
const ruk::String SND_POWER_UPGRADE = "power_upgrade";
const ruk::String SND_ECO_UPGRADE = "eco_upgrade";
const ruk::String SND_RENT_CYCLE = "rent_cycle";
const ruk::String SND_BUY_SELL = "buy_sell";
const ruk::String SND_GAME_GOAL = "game_goal";
const ruk::String SND_GOLD_TIME = "gold_time";
const ruk::String SND_SILVER_TIME = "silver_time";
const ruk::String SND_BRIEF_PAGE = "brief_page";
// The least silence, in seconds, between two page sounds of a brief.
const ruk::Float PAGE_SOUND_SILENCE = 0.2f;
const ruk::String SND_FANFARE_AWARD = "fanfare_award";
const ruk::String SND_FINISH_LEVEL = "finish_level";
const ruk::String SND_TUTOR_ARROW = "tutor_arrow";
const ruk::String SND_MONEY = "money";
const ruk::String SND_REPAIR_UNIT = "repair_unit";

// Ambient loops of the districts 0 to 6 for a good and a bad ecology.
const int DISTRICTS_COUNT = 7;
const ruk::String SND_GOOD_ECO[DISTRICTS_COUNT] = {"good_eco_beach",   "good_eco_suburb",     "good_eco_business",
                                                   "good_eco_suburb",  "good_eco_suburb",     "good_eco_industrial",
                                                   "good_eco_industrial"};
const ruk::String SND_BAD_ECO[DISTRICTS_COUNT] = {"bad_eco_beach",   "bad_eco_suburb",     "bad_eco_business",
                                                  "bad_eco_suburb",  "bad_eco_suburb",     "bad_eco_industrial",
                                                  "bad_eco_industrial"};

// Int values of the player profile.
const ruk::String PROFILE_MCOINS = "MCoins";
const ruk::String PROFILE_COUNTER = "Counter";
const ruk::String PROFILE_MAX_LAUNCHED_LVL = "MaxLaunchedLvl";
const ruk::String PROFILE_MAX_FINISHED_LVL = "MaxFinishedLvl";
const ruk::String PROFILE_MAX_WATCHED_LVL = "MaxWatchedLvl";
const ruk::String PROFILE_OPENED_LEVEL = "OpenedLevel";
// UInt: the checksum of the level save of a level whose result is in the profile; that
// save is never offered.
const ruk::String PROFILE_FINISHED_SAVE = "FinishedSave";
const ruk::String PROFILE_CURRENT_DISTRICT = "CurrentDistrict";
const ruk::String PROFILE_CURRENT_LEVEL = "CurrentLevel";
// Int values of the player profile per level or district: the prefix, then the number in
// decimal. A level's state (0 closed, 1 open, 2 finished, 3 silver, 4 gold), a district's
// repute, and 1 once the player has unlocked a locked level.
const ruk::String PROFILE_LEVEL_STATE = "LR";
const ruk::String PROFILE_DISTRICT_REPUTE = "DR";
const ruk::String PROFILE_UNLOCKED_LVL = "UnlockedLvl";
// Int value per shop action: the prefix, then the action number; not 0 once taken.
const ruk::String PROFILE_SHOP_ACTION = "FA";
// Followed by a tip's number: 1 once the tip is done.
const ruk::String PROFILE_TUTORIAL_TIP = "tut_";
// Followed by the comic's number: the level's record that the comic was seen, and the
// comic player's own record that it was shown.
const ruk::String PROFILE_COMICS = "comics";
const ruk::String PROFILE_COMICS_SHOWED = "ComicsShowed";
// UInt values of the player profile: the volumes in percent.
const ruk::String PROFILE_MUSIC_VOLUME = "MusicVolume";
const ruk::String PROFILE_SOUND_VOLUME = "SoundVolume";

// Folder of the UI images, put before a goal's picture name.
extern const char UI_IMAGES_FOLDER[];

// Values of "type" of a composite layout's elements.
extern const char COMPOSITE_CTRL[];
extern const char COMPOSITE_PIC[];
extern const char COMPOSITE_TXT[];
extern const char COMPOSITE_MTXT[];
extern const char COMPOSITE_BTN[];
extern const char COMPOSITE_PYRO[];
extern const char COMPOSITE_FPRG[];
extern const char COMPOSITE_TABTN[];

// A unit's state; the index into UNIT_STATE_NAMES. A new unit has none yet.
enum eUnitState
{
    US_NONE = -1,
    US_HIDDEN,
    US_IDLE,
    US_BUILD,
    US_UPGRADE,
    US_DESTROY,
    US_MOVE,
    US_PLAYER,
    US_ENEMY,
    US_DAMAGED,
    US_MOVE00,
    US_MOVE01,
    US_MOVE02,
    US_MOVE03,
    US_MOVE04,
    US_MOVE05,
    US_MOVE06,
    US_MOVE07,
    US_MOVE08,
    US_MOVE09,
    US_MOVE10,
    US_MOVE11,
    US_STATES_COUNT
};
extern const char* const UNIT_STATE_NAMES[US_STATES_COUNT];

// The unit categories the game tests units against (lower case, as the unit
// descriptions' categories are read).
extern const char CATEGORY_RES[];
extern const char CATEGORY_CELL[];
extern const char CATEGORY_DECKING[];
extern const char CATEGORY_DECORFLAT[];
extern const char CATEGORY_DECORDEEP[];
extern const char CATEGORY_HOUSE[];
extern const char CATEGORY_INDUSTRIAL[];
extern const char CATEGORY_ECO_UNIT[];
extern const char CATEGORY_COMMERCIAL[];
extern const char CATEGORY_WASTE[];
extern const char CATEGORY_SPECIAL[];
extern const char CATEGORY_VEHICLE[];
extern const char CATEGORY_PEDS[];
extern const char CATEGORY_DYNWASTE[];
extern const char CATEGORY_DYNWATERWASTE[];
extern const char CATEGORY_DISASTER[];
extern const char CATEGORY_TREASURE[];
// The garbage: waste, dynamic waste and water waste.
const int GARBAGE_CATEGORIES_COUNT = 3;
extern const char* const GARBAGE_CATEGORIES[GARBAGE_CATEGORIES_COUNT];
// Unit type names the level asks for by name.
extern const char UNIT_TYPE_LOT_CELL[];
extern const char UNIT_TYPE_ROAD_CELL[];
// The eco units that show the bad-ecology icon while the level's ecology is 0 or below.
extern const char UNIT_TYPE_AIR_CONTROL[];
extern const char UNIT_TYPE_WATER_CLEANER[];
// The two garden types, which a goal counts for each other.
extern const char UNIT_TYPE_GARDEN[];
extern const char UNIT_TYPE_GARDEN_G[];
// Unit types whose deeds count towards awards; the two platforms never count as waste.
extern const char UNIT_TYPE_OFFICE[];
extern const char UNIT_TYPE_SHOP[];
extern const char UNIT_TYPE_BANK[];
extern const char UNIT_TYPE_HOTEL[];
extern const char UNIT_TYPE_PARK[];
extern const char UNIT_TYPE_FOREST_RESERVE[];
extern const char UNIT_TYPE_HOUSING_COMPLEX[];
extern const char UNIT_TYPE_WIND_GENERATOR[];
extern const char UNIT_TYPE_SUN_ELECTRO_STATION[];
extern const char UNIT_TYPE_OCEANARIUM[];
extern const char UNIT_TYPE_PORT[];
extern const char UNIT_TYPE_HELICOPTER_PLACE[];
extern const char UNIT_TYPE_INTERTAMENT_CENTER[];
extern const char UNIT_TYPE_LIGHTHOUSE[];
extern const char UNIT_TYPE_PLATFORM_STONE[];
extern const char UNIT_TYPE_PLATFORM_SAND[];
// The dry deck a demolished platform leaves, the run-down cottage of the level-3 tutorial
// and the treasure the field offers.
extern const char UNIT_TYPE_PLATFORM[];
extern const char UNIT_TYPE_OLD_HOUSE_SMALL[];
extern const char UNIT_TYPE_TREASURE[];
// The other commercial type whose build tip shows its people cap, with UNIT_TYPE_OFFICE.
extern const char UNIT_TYPE_CAFE_GOOD[];
// The id of the house the first tutorial has the player build, then demolish.
extern const char TUTORIAL_HOUSE_ID[];
// The resource group of the main menu, which the map loads back before returning to it.
extern const char MAIN_MENU_GROUP[];
// A goal's "category" that filters nothing.
extern const char GOAL_CATEGORY_NONE[];
// Resource names of the level's and the units' bags.
extern const char RES_MONEY[];
extern const char RES_MEN[];
// Every category above, for the check that the unit descriptions hold them all.
const int UNIT_CATEGORIES_COUNT = 17;
extern const char* const UNIT_CATEGORIES[UNIT_CATEGORIES_COUNT];
