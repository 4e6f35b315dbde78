#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include <OgreDataStream.h>
#include <functional>
#include <vector>

namespace ruk
{
class iXml;
}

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

// One goal of a level: its texts and filter from the level file, its progress from play.
struct sGoal
{
    eGoalType type = GOAL_MONEY;
    ruk::UTFString text;
    ruk::UTFString title;
    ruk::UTFString descr;
    ruk::Int unit_type_id = -1;
    ruk::String unit_type;
    // Empty or "no": no category filter.
    ruk::String category;
    ruk::String icon;
    // Read and kept; nothing consults it.
    ruk::String location;
    ruk::Int number = 0;
    ruk::Int progress = 0;
    // Kinds 13 and 14: the lowest feature level, counted from 1, a unit must have.
    ruk::Int count = 0;
    ruk::Int reserved = 0;
    // Counted again from the field before the next judgement.
    ruk::Bool recount = true;

    // Whether the goal is met; the recounted kinds count the running level's field first.
    ruk::Bool isDone();
    // The goal record of the level save: progress, reserved, recount (9 bytes).
    void save(Ogre::DataStream& saver) const;
    // A record the stream does not hold, or a recount byte other than 0 or 1, is refused.
    void load(Ogre::DataStream& loader);

    // Whether a counted goal takes an event of this unit (the unit may be empty); the
    // category decides alone when a goal names both.
    ruk::Bool accepts(const cUnitPtr& unit) const;
    // Whether a unit on the field counts for a recounted goal; here the unit type is
    // tested before the category.
    ruk::Bool counts(const cUnitPtr& unit) const;
};

// The level's goals in level-file order and the events that advance them.
class cGameGoals
{
public:
    // Replaces the goals by the children of "Goals"; none without it. Warns when a goal
    // can never advance because an earlier goal of its kind takes all its events.
    void loadXML(ruk::iXml* xml_doc);
    // Counted kinds advance the first goal of the kind that accepts the unit; kinds
    // 12 to 14 mark every goal of the kind for a recount; kind 9 marks the first; kind
    // 15 takes the number as its value.
    void update(eGoalType type, cUnitPtr unit, ruk::Int number);
    // The first goal of the kind takes the value; money and workers keep their largest.
    void updateOneParamGoal(ruk::Int actual_param_value, eGoalType goal_type);
    // Judges every goal, so each flagged one is recounted; true without goals.
    ruk::Bool isAllGoalsDone();
    // Whether both types are garden types, which count for each other.
    static ruk::Bool isGardenTypes(ruk::Int type1, ruk::Int type2);

    // One record per goal, in list order, no count: the level file says how many.
    void save(Ogre::DataStream& saver) const;
    void load(Ogre::DataStream& loader);

    std::vector<sGoal> m_goals;
    // Refreshes the goals panel; empty while the level has no HUD.
    std::function<void()> m_sigUpdate;

private:
    void signalUpdate();
};
