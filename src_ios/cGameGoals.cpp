/*
 * Routes level events to the goals. The update walks them in order and adds to a counter, stores a
 * value or flags a recount. Counted kinds first ask the goal whether it accepts the unit, where
 * garden types stand in for each other.
 */
#include "cGameGoals.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "core/callStack.h"

using namespace ruk;

namespace
{
Bool isGardenName(const String& name) { return name == "Garden" || name == "Garden_G"; }
}

Bool cGameGoals::isGardenTypes(Int type1, Int type2)
{
    const cUnitsConfig* units = cUnitsConfig::getSingletonPtr();
    return units && isGardenName(units->unitTypeName(type1)) && isGardenName(units->unitTypeName(type2));
}

// An empty category or "no" means no category; a type of -1 then takes even an empty unit.
Bool sGoal::accepts(const cUnitPtr& unit) const
{
    // The category filters alone when a goal names both.
    if (!category.empty() && category != "no")
        return unit && unit->isCategoryOf(category);
    if (unit_type_id == -1)
        return true;
    return unit && (unit->typeId() == unit_type_id || cGameGoals::isGardenTypes(unit_type_id, unit->typeId()));
}

void cGameGoals::update(eGoalType type, cUnitPtr unit, Int number)
{
    RUK_TRY
    for (sGoal& goal : m_goals)
    {
        if (goal.type != type)
            continue;
        switch (type)
        {
        case GOAL_NO_FREE_LOT:
            goal.recount = true;
            return;
        case GOAL_OWNED_UNITS:
        case GOAL_POWER_LEVEL_UNITS:
        case GOAL_ECO_LEVEL_UNITS:
            goal.recount = true;
            continue;
        case GOAL_RENT:
            goal.progress = number;
            return;
        default:
            if (!goal.accepts(unit))
                continue;
            // The target is not checked here: of two goals accepting the same unit, the first
            // takes each event, even past its number.
            goal.progress += number;
            return;
        }
    }
    RUK_CATCH("void cGameGoals::update( eGoalType type, cUnitPtr unit, Int number )")
}
