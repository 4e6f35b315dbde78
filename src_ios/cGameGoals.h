#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include <vector>

// The kinds of level goals, the values of a goal's "type" and of goal events.
enum eGoalType : ruk::Int
{
    GOAL_MONEY = 0,
    GOAL_BUILT = 1,
    GOAL_DESTROYED = 2,
    GOAL_IMPROVED = 3,
    GOAL_ECOLOGY = 4,
    GOAL_REPAIRED = 5,
    GOAL_POWER_FEATURE = 6,
    GOAL_ECO_FEATURE = 7,
    GOAL_PEOPLE = 8,
    GOAL_NO_FREE_LOT = 9,
    GOAL_BOUGHT = 10,
    GOAL_SOLD = 11,
    GOAL_OWNED_UNITS = 12,
    GOAL_POWER_LEVEL_UNITS = 13,
    GOAL_ECO_LEVEL_UNITS = 14,
    GOAL_RENT = 15,
    GOAL_WORKERS = 16,
    GOAL_UPGRADED = 17,
    GOAL_SPECIAL_DESTROYED = 18
};

// One goal of a level.
struct sGoal
{
    eGoalType type = GOAL_MONEY;
    ruk::Int number = 0;
    ruk::Int count = 0;
    ruk::String category;
    ruk::Int unit_type_id = -1;
    ruk::Int progress = 0;
    // Counted again from the field before the next test.
    ruk::Bool recount = false;

    // Whether a counted goal takes an event of this unit (the unit may be empty).
    ruk::Bool accepts(const cUnitPtr& unit) const;
};

// The level's goals in level-file order and the events that advance them.
class cGameGoals
{
public:
    // Counted kinds advance the first goal of the kind that accepts the unit; kinds
    // 12 to 14 mark every goal of the kind for a recount; kind 9 marks the first; kind
    // 15 takes the number as its value.
    void update(eGoalType type, cUnitPtr unit, ruk::Int number);
    // Whether both types are garden types, which count for each other.
    static ruk::Bool isGardenTypes(ruk::Int type1, ruk::Int type2);

    std::vector<sGoal> m_goals;
};
