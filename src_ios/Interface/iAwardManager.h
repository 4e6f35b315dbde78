#pragma once
#include "core/rukTypes.h"
#include <cstddef>

// The award kinds: index n is the n-th award of "Awards/Awards.xml". The comment names
// the deed that feeds each.
enum eAwards
{
    AW_BIG_WASTE_CLEARED = 0,    // a large waste site cleared
    AW_MEN_BOUGHT = 1,           // workers bought
    AW_PEOPLE = 2,               // people living in the level
    AW_OFFICES = 3,              // offices built
    AW_OCEANARIUM_TOP = 4,       // an oceanarium at its highest level
    AW_FOREST_RESERVES = 5,      // forest reserves built
    AW_SHOPS = 6,                // shops built
    AW_ECO_FEATURES = 7,         // eco features given
    AW_REPAIRS = 8,              // repairs finished
    AW_WIND_GENERATORS = 9,      // wind generators built
    AW_SUN_STATIONS = 10,        // solar stations built
    AW_PORT_TOP = 11,            // a port at its highest level
    AW_HELIPORT_TOP = 12,        // a helicopter place at its highest level
    AW_BANKS = 13,               // banks built
    AW_MONEY = 14,               // money held in a level
    AW_POWER_FEATURES = 15,      // power features given
    AW_HOUSING_COMPLEXES = 16,   // housing complexes built
    AW_SMALL_WASTE_CLEARED = 17, // small waste cleared
    AW_NO_FREE_CELL = 18,        // a level finished with every cell used
    AW_JUST_IN_TIME = 19,        // gold with only a few seconds to spare
    AW_GREEN_TRIO = 20,          // a garden, a park and a forest reserve in one level
    AW_ENTERTAINMENT_TOP = 21,   // an entertainment centre at its highest level
    AW_ECO_HOTEL = 22,           // a hotel at its third eco level
    AW_ALL_GOLD = 23,            // gold on every level
    AW_LIGHTHOUSE_TOP = 24,      // a lighthouse at its highest level
    AWARDS_COUNT = 25
};

// What the game asks of the award manager. The game reaches it through instance(), which
// makes the manager on first use.
class iAwardManager
{
public:
    virtual ~iAwardManager() {}

    // Adds to the kind's counter in the profile and earns the award when the counter
    // reaches its target.
    virtual void incStatParameter(eAwards award_type, ruk::Int add) = 0;
    // Earns the award when number reaches its target; true when newly earned.
    virtual ruk::Bool ruleXmoreY(eAwards award_type, ruk::Int number) = 0;
    // Earns the award; true when it was not earned before.
    virtual ruk::Bool addNewAward(size_t index) = 0;
    // The award's "data" value: the count, money, people or seconds it asks for.
    virtual ruk::Int getAwardData(eAwards award_type) const = 0;
    // Hands the oldest earned award to the pop-up when the level lets it show.
    virtual void showAward() = 0;
    // Awards wait to be shown or one is on show.
    virtual ruk::Bool hasPendingAwards() const = 0;
    // Another profile became current: the counters and flags are read from it again and
    // the previous player's awards waiting to be shown are dropped.
    virtual void reset() = 0;

    // The installed manager, or the game's own, made on first use; never null.
    static iAwardManager* instance();
    // Installs a manager in place of the game's own (null puts it back); the caller keeps
    // ownership.
    static void install(iAwardManager* manager);
    // After a profile change: resets the manager when it exists (one made later reads
    // the new profile anyway).
    static void onProfileChanged();
};
