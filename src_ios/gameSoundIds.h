#pragma once

// The ids of the game's sound table ("GameSounds.xml") that game code plays by name.
namespace soundId
{
extern const char* const MAIN_MENU_MUSIC;
extern const char* const MAP_MUSIC;
extern const char* const GAME_MUSIC;
extern const char* const BTN_HOVERED;
extern const char* const BTN_CLICKED;
extern const char* const UNIT_UPGRADED;
extern const char* const UNIT_POWER_OFF;
extern const char* const POWER_UPGRADE;
extern const char* const ECO_UPGRADE;
extern const char* const RENT_CYCLE;
extern const char* const BUY_SELL;
extern const char* const GAME_GOAL;
extern const char* const GOLD_TIME;
extern const char* const SILVER_TIME;
extern const char* const BRIEF_PAGE;
extern const char* const FANFARE_AWARD;
extern const char* const FINISH_LEVEL;
extern const char* const TUTOR_ARROW;
extern const char* const MONEY;
extern const char* const REPAIR_UNIT;

// The ambient loops of a level, indexed by its district (0 to 6).
const int DISTRICT_COUNT = 7;
extern const char* const GOOD_ECO[DISTRICT_COUNT];
extern const char* const BAD_ECO[DISTRICT_COUNT];
}
