#pragma once
// The tutorial's tips by their number in "Tutorial/Tutorial.xml", and how a tip shows.
// Every part of the game that asks for a tip or waits for one names it from here.

enum eTips
{
    TIP_FIRST_GOAL = 0,        // the first goal button, level 1
    TIP_MAIN_BUTTON = 1,       // the build panel's main button
    TIP_FIRST_HOUSE = 2,       // the first house button of the build panel
    TIP_BUILD_HOUSE = 3,       // where to put the first house
    TIP_MORE_HOUSES = 4,       // build more houses, level 1's first play
    TIP_DRAG_HOUSE = 5,        // drag the house onto a free plot, level 1's first play
    TIP_ECOLOGY = 6,           // the ecology counter
    TIP_ECO_TAB = 7,           // the build panel's eco tab
    TIP_ECO_HOUSE = 8,         // a house button of the eco tab
    TIP_BUILD_GARDEN = 9,      // where to put the garden
    TIP_ECO_FEATURE = 10,      // the unit action panel's eco feature
    TIP_TOOL_PANEL = 11,       // click the old house, level 3
    TIP_DESTROY = 12,          // the unit action panel's demolition
    TIP_SELL = 13,             // the unit action panel's sale
    TIP_SMALL_HOUSE = 14,      // click the damaged house, level 4
    TIP_REPAIR = 15,           // the unit action panel's repair
    TIP_WORKERS = 16,          // the workers counter
    TIP_BUY_MEN = 17,          // the button that hires workers
    TIP_NO_WORKERS = 18,       // the workers ran short
    TIP_PEOPLE = 19,           // the people counter
    TIP_GARBAGE = 20,          // garbage appeared on the field
    TIP_POWER = 21,            // the power counter
    TIP_CAFE = 22,             // click the cafe, level 13
    TIP_POWER_FEATURE = 23,    // the unit action panel's power feature
    TIP_INDUSTRY_TAB = 24,     // the build panel's industry tab
    TIP_INDUSTRY_HOUSE = 25,   // a house button of the industry tab
    TIP_BUILD_GENERATOR = 26,  // where to put the generator
    TIP_SPECIAL_BUTTON = 27,   // the eco house's special button, level 12
    TIP_DESTROY_PLATFORM = 28, // demolish the old platform
    TIP_BUILD_PLATFORM = 29,   // the first house button, for a platform
    TIP_PLATFORM_HOUSE = 30,   // where to put the platform's house
    TIP_TANKER = 31,           // the oil-fired power station, level 7
    TIP_SPARE_32 = 32,         // tips 32 to 35 are loaded and never asked for
    TIP_SPARE_33 = 33,
    TIP_SPARE_34 = 34,
    TIP_SPARE_35 = 35,
    TIP_DRAG_IDLE = 36, // the house held without a move for a while
    TIPS_COUNT = 37
};

// How a tip shows: with an OK button (the player ends it, and a pausing tip holds the
// level until then) or without (the game ends it when the player has done what it asks).
enum eTipType
{
    TIP_TYPE_OK = 0,
    TIP_TYPE_PAUSING = 1,
    TIP_TYPE_POINTER = 2
};

// The house type the first level's tutorial has the player build, and its build hint shows.
const char* const TUTORIAL_HOUSE_TYPE = "Cottage";

// The ids the level files give the units the tutorial points at.
const char* const SMALL_HOUSE_TUTOR_ID = "SmallHouse_tutor";
const char* const OLD_HOUSE_TUTOR_ID = "OldHouseSmall_tutor";
const char* const ECO_HOUSE_TUTOR_ID = "EcoHouse_tutor";
const char* const CAFE_TUTOR_ID = "CafeGood_tutor";
const char* const PLATFORM_TUTOR_ID = "Platform_tutor";
const char* const TANKER_TUTOR_ID = "TutorTanker";
