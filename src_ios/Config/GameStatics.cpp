/*
 * Defines once the names and lookup tables that the header declares extern, so that source files
 * share a single copy of each. Including the header is what makes this work: a namespace-scope
 * const without an earlier extern declaration has internal linkage, and other source files could
 * not link to it. The tables are built from the single names or follow an enum's order, so a
 * change to one has to be carried into the other.
 */
#include "Config/GameStatics.h"

const char UI_IMAGES_FOLDER[] = "UI/Images/";

const char COMPOSITE_CTRL[] = "ctrl";
const char COMPOSITE_PIC[] = "pic";
const char COMPOSITE_TXT[] = "txt";
const char COMPOSITE_MTXT[] = "mtxt";
const char COMPOSITE_BTN[] = "btn";
const char COMPOSITE_PYRO[] = "pyro";
const char COMPOSITE_FPRG[] = "fprg";
const char COMPOSITE_TABTN[] = "tabtn";

// Indexed by eUnitState, so the order must follow the enum: US_HIDDEN is 0 and gives "hidden",
// US_MOVE00 is 9 and gives "move00". US_NONE is -1 and must not be used as an index. A state added
// to the enum without a name here leaves a null pointer at the end of the table.
const char* const UNIT_STATE_NAMES[US_STATES_COUNT] = {
    "hidden", "idle",   "build",  "upgrade", "destroy", "move",   "player",
    "enemy",  "damaged", "move00", "move01",  "move02",  "move03", "move04",
    "move05", "move06", "move07", "move08",  "move09",  "move10", "move11"};

const char UNIT_TYPE_LOT_CELL[] = "LotCell";
const char UNIT_TYPE_ROAD_CELL[] = "RoadCell";
const char UNIT_TYPE_AIR_CONTROL[] = "AirControl";
const char UNIT_TYPE_WATER_CLEANER[] = "WaterCleaner";
const char UNIT_TYPE_GARDEN[] = "Garden";
const char UNIT_TYPE_GARDEN_G[] = "Garden_G";
const char UNIT_TYPE_OFFICE[] = "Office";
const char UNIT_TYPE_SHOP[] = "Shop";
const char UNIT_TYPE_BANK[] = "Bank";
const char UNIT_TYPE_HOTEL[] = "Hotel";
const char UNIT_TYPE_PARK[] = "Park";
const char UNIT_TYPE_FOREST_RESERVE[] = "ForestReserve";
const char UNIT_TYPE_HOUSING_COMPLEX[] = "HousingComplex";
const char UNIT_TYPE_WIND_GENERATOR[] = "WindGenerator";
const char UNIT_TYPE_SUN_ELECTRO_STATION[] = "SunElectroStation";
const char UNIT_TYPE_OCEANARIUM[] = "Oceanarium";
const char UNIT_TYPE_PORT[] = "Port";
const char UNIT_TYPE_HELICOPTER_PLACE[] = "HelicopterPlace";
const char UNIT_TYPE_INTERTAMENT_CENTER[] = "IntertamentCenter";
const char UNIT_TYPE_LIGHTHOUSE[] = "Lighthouse";
const char UNIT_TYPE_PLATFORM_STONE[] = "PlatformStone";
const char TUTORIAL_HOUSE_ID[] = "SmallHouse_tutor";
const char MAIN_MENU_GROUP[] = "mainmenu";
const char UNIT_TYPE_PLATFORM_SAND[] = "PlatformSand";
const char UNIT_TYPE_PLATFORM[] = "Platform";
const char UNIT_TYPE_OLD_HOUSE_SMALL[] = "OldHouseSmall";
const char UNIT_TYPE_TREASURE[] = "Treasure";
const char UNIT_TYPE_CAFE_GOOD[] = "CafeGood";
const char GOAL_CATEGORY_NONE[] = "no";
const char RES_MONEY[] = "Money";
const char RES_MEN[] = "Men";
const char CATEGORY_RES[] = "res";
const char CATEGORY_CELL[] = "cell";
const char CATEGORY_DECKING[] = "decking";
const char CATEGORY_DECORFLAT[] = "decorflat";
const char CATEGORY_DECORDEEP[] = "decordeep";
const char CATEGORY_HOUSE[] = "house";
const char CATEGORY_INDUSTRIAL[] = "industrial";
const char CATEGORY_ECO_UNIT[] = "eco_unit";
const char CATEGORY_COMMERCIAL[] = "commercial";
const char CATEGORY_WASTE[] = "waste";
const char CATEGORY_SPECIAL[] = "special";
const char CATEGORY_VEHICLE[] = "vehicle";
const char CATEGORY_PEDS[] = "peds";
const char CATEGORY_DYNWASTE[] = "dynwaste";
const char CATEGORY_DYNWATERWASTE[] = "dynwaterwaste";
const char CATEGORY_DISASTER[] = "disaster";
const char CATEGORY_TREASURE[] = "treasure";

// Points at the arrays above instead of repeating their text, so a renamed category follows by
// itself. Each of these entries also stands in UNIT_CATEGORIES.
const char* const GARBAGE_CATEGORIES[GARBAGE_CATEGORIES_COUNT] = {CATEGORY_WASTE, CATEGORY_DYNWASTE,
                                                                 CATEGORY_DYNWATERWASTE};

// Holds 17 entries in the order in which the header declares the categories. A new category needs
// its entry here and a higher UNIT_CATEGORIES_COUNT: an entry too many does not compile, while one
// too few leaves a null pointer.
const char* const UNIT_CATEGORIES[UNIT_CATEGORIES_COUNT] = {
    CATEGORY_RES,       CATEGORY_CELL,          CATEGORY_DECKING,  CATEGORY_DECORFLAT, CATEGORY_DECORDEEP,
    CATEGORY_HOUSE,     CATEGORY_INDUSTRIAL,    CATEGORY_ECO_UNIT, CATEGORY_COMMERCIAL, CATEGORY_WASTE,
    CATEGORY_SPECIAL,   CATEGORY_VEHICLE,       CATEGORY_PEDS,     CATEGORY_DYNWASTE,  CATEGORY_DYNWATERWASTE,
    CATEGORY_DISASTER,  CATEGORY_TREASURE};
