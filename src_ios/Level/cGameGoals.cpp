/*
 * Keeps a level's goals: reads them from the level file, advances them by game events, and judges,
 * saves and restores them. Progress moves in three ways: counted kinds add up events, value kinds
 * take a number handed in, and recounted kinds are only marked by an event and then counted from
 * the running level when isDone is next asked. The goals must be loaded from the level file before
 * a save is loaded over them, because the save holds bare progress records matched to the goals by
 * position.
 */
#include "Level/cGameGoals.h"
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "utils/fromString.h"
#include "utils/utf8.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
Bool isGardenName(const String& name) { return name == UNIT_TYPE_GARDEN || name == UNIT_TYPE_GARDEN_G; }

Bool hasCategory(const sGoal& goal) { return !goal.category.empty() && goal.category != GOAL_CATEGORY_NONE; }

// Value kinds name no unit type.
Bool readsUnitType(eGoalType type)
{
    return type != GOAL_MONEY && type != GOAL_ECOLOGY && type != GOAL_PEOPLE && type != GOAL_NO_FREE_LOT &&
           type != GOAL_RENT && type != GOAL_WORKERS;
}

// The kinds whose events go to the first goal that accepts the unit.
Bool isCountedKind(eGoalType type)
{
    // Recounted kinds are left out because one event marks each goal of the kind, so an earlier
    // goal takes nothing from a later one.
    return readsUnitType(type) && type != GOAL_OWNED_UNITS && type != GOAL_POWER_LEVEL_UNITS &&
           type != GOAL_ECO_LEVEL_UNITS;
}

// Identical ids match without the units config; only differing ids need the garden lookup, which
// fails when there is no config.
Bool sameOrGarden(Int goal_type_id, Int type_id)
{
    return type_id == goal_type_id || cGameGoals::isGardenTypes(goal_type_id, type_id);
}

// Whether every event that later accepts, first accepts too.
Bool covers(const sGoal& first, const sGoal& later)
{
    // Mirrors the order in accepts: a category, when present, decides and the unit type beside it
    // is ignored.
    if (hasCategory(first))
    {
        if (hasCategory(later))
            return later.category == first.category;
        // With neither category nor type the later goal accepts every unit, more than one category
        // can hold.
        if (later.unit_type_id == -1)
            return false;
        const cUnitsConfig* units = cUnitsConfig::getSingletonPtr();
        return units->isCategoryOf(units->getUnitType(later.unit_type_id)->m_category_id, first.category);
    }
    if (first.unit_type_id == -1)
        return true;
    // A later goal with a category or without a filter may accept units outside the first goal's
    // type, so only a matching type is covered. A goal for one garden type covers a later goal for
    // the other.
    return !hasCategory(later) && later.unit_type_id != -1 && sameOrGarden(first.unit_type_id, later.unit_type_id);
}

String describe(const sGoal& goal, size_t index)
{
    String text = "goal " + std::to_string(index + 1) + " (type " + std::to_string(goal.type);
    if (!goal.category.empty())
        text += ", category \"" + goal.category + "\"";
    if (!goal.unit_type.empty())
        text += ", unit_type \"" + goal.unit_type + "\"";
    return text + ")";
}

void warnShadowedGoals(const std::vector<sGoal>& goals, const String& file)
{
    // Compares each goal with those before it, as update offers events in list order. One warning
    // per goal is enough, hence the break. The goals themselves stay unchanged.
    for (size_t later = 0; later < goals.size(); ++later)
    {
        if (!isCountedKind(goals[later].type))
            continue;
        for (size_t first = 0; first < later; ++first)
            if (goals[first].type == goals[later].type && covers(goals[first], goals[later]))
            {
                logWarning(file + ": " + describe(goals[later], later) + " can never advance: " +
                           describe(goals[first], first) + " takes every event it would count");
                break;
            }
    }
}

void readGoal(iXml* xml, sGoal& goal)
{
    Int type = goal.type;
    goal.type = static_cast<eGoalType>(fromString(type, xml->getAttribute("type")));
    fromString(goal.number, xml->getAttribute("number"));
    fromString(goal.count, xml->getAttribute("count"));
    goal.location = xml->getAttribute("location");
    goal.category = xml->getAttribute("category");
    goal.icon = xml->getAttribute("icon");
    // For the value kinds a unit_type attribute is ignored and the id stays -1, which means no
    // type filter.
    if (readsUnitType(goal.type))
    {
        const String& unit_type = xml->getAttribute("unit_type");
        if (!unit_type.empty())
        {
            goal.unit_type_id = cUnitsConfig::getSingletonPtr()->unitIntType(unit_type);
            goal.unit_type = unit_type;
        }
    }
    goal.text = decodeUtf8(xml->getAttribute("text"));
    goal.title = decodeUtf8(xml->getAttribute("title"));
    goal.descr = decodeUtf8(xml->getAttribute("descr"));
}

// Needed only while a recount is due; a goal whose flag is clear is judged from its stored
// progress without a level.
cGameBase& runningLevel()
{
    cGameBase* level = cGameBase::getRunningLevel();
    if (!level)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "A goal is counted with no level running", "sGoal::isDone");
    return *level;
}
}

Bool cGameGoals::isGardenTypes(Int type1, Int type2)
{
    RUK_TRY
    const cUnitsConfig* units = cUnitsConfig::getSingletonPtr();
    return units && isGardenName(units->unitTypeName(type1)) && isGardenName(units->unitTypeName(type2));
    RUK_CATCH("ruk::Bool cGameGoals::isGardenTypes( Int type1, Int type2 )")
}

Bool sGoal::accepts(const cUnitPtr& unit) const
{
    if (hasCategory(*this))
        return unit && unit->isCategoryOf(category);
    if (unit_type_id == -1)
        return true;
    return unit && sameOrGarden(unit_type_id, unit->typeId());
}

// The unit must not be empty here, unlike in accepts. A unit without a player never counts, and
// one that is neither idle nor upgrading counts only while dimmed.
Bool sGoal::counts(const cUnitPtr& unit) const
{
    if (!unit->getPlayer())
        return false;
    const eUnitState state = unit->getState();
    if (state != US_IDLE && state != US_UPGRADE && !unit->isDimmed())
        return false;
    // Feature levels count from 0, -1 without the feature.
    if (type == GOAL_POWER_LEVEL_UNITS && unit->m_power_up_level + 1 < count)
        return false;
    // With count 2, a unit at level 0 gives 1 and is turned down, while level 1 gives 2 and
    // passes. A unit without the feature gives 0, so it passes only if count is not above 0.
    if (type == GOAL_ECO_LEVEL_UNITS && unit->m_eco_up_level + 1 < count)
        return false;
    if (unit_type_id != -1)
        return sameOrGarden(unit_type_id, unit->typeId());
    return !hasCategory(*this) || unit->isCategoryOf(category);
}

Bool sGoal::isDone()
{
    RUK_TRY
    switch (type)
    {
    case GOAL_NO_FREE_LOT:
        if (recount)
        {
            progress = runningLevel().freeCellsNumber();
            recount = false;
        }
        // Progress holds the free cells still left, so this goal runs downwards: 3 free cells mean
        // not done, 0 means done, and number plays no part.
        return progress == 0;
    case GOAL_OWNED_UNITS:
    case GOAL_POWER_LEVEL_UNITS:
    case GOAL_ECO_LEVEL_UNITS:
        if (recount)
        {
            recount = false;
            progress = 0;
            for (const cUnitPtr& unit : runningLevel().m_units)
                if (counts(unit))
                    ++progress;
        }
        return progress >= number;
    default:
        return progress >= number;
    }
    RUK_CATCH("ruk::Bool sGoal::isDone()")
}

void sGoal::save(Ogre::DataStream& saver) const
{
    // The order of the three fields must match the reads in load, as the record carries no field
    // names.
    RUK_TRY
    saveInt(saver, progress);
    saveInt(saver, reserved);
    saveBool(saver, recount);
    RUK_CATCH("void sGoal::save( DataStream& saver )")
}

void sGoal::load(Ogre::DataStream& loader)
{
    RUK_TRY
    cRecordReader record(loader, "goal record");
    // All three values are read before progress and reserved are assigned, so a refused record
    // leaves the goal as it was.
    const Int read_progress = record.readInt("progress");
    const Int read_reserved = record.readInt("reserved");
    recount = record.readFlag("recount");
    progress = read_progress;
    reserved = read_reserved;
    RUK_CATCH("void sGoal::load( DataStream& loader )")
}

void cGameGoals::loadXML(iXml* xml_doc)
{
    RUK_TRY
    m_goals.clear();
    iXml* goals_xml = nullptr;
    if (!xml_doc->getChild("Goals", goals_xml))
        return;
    m_goals.resize(goals_xml->getChildCount());
    for (UInt i = 0; i < m_goals.size(); ++i)
    {
        iXml* goal_xml = nullptr;
        goals_xml->getChild(i, goal_xml);
        readGoal(goal_xml, m_goals[i]);
    }
    // Runs once the whole list is read, since the check compares goals with each other.
    warnShadowedGoals(m_goals, xml_doc->getDocumentName());
    RUK_CATCH("void cGameGoals::loadXML( iXml* xml_doc )")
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
            signalUpdate();
            return;
        case GOAL_OWNED_UNITS:
        case GOAL_POWER_LEVEL_UNITS:
        case GOAL_ECO_LEVEL_UNITS:
            // Unit and number are ignored. The loop goes on because several goals of the kind, say
            // with different feature levels, can change through the same event.
            goal.recount = true;
            continue;
        case GOAL_RENT:
            goal.progress = number;
            signalUpdate();
            return;
        default:
            // A goal that turns the unit down passes the event on to the next of its kind. The
            // first taker ends the search, so one event never advances two goals. A goal already
            // met still takes its events, as accepts does not look at progress.
            if (!goal.accepts(unit))
                continue;
            goal.progress += number;
            signalUpdate();
            return;
        }
    }
    RUK_CATCH("void cGameGoals::update( eGoalType type, cUnitPtr unit, Int number )")
}

void cGameGoals::updateOneParamGoal(Int actual_param_value, eGoalType goal_type)
{
    RUK_TRY
    for (sGoal& goal : m_goals)
    {
        if (goal.type != goal_type)
            continue;
        // Money that reached 500 and falls to 300 leaves progress at 500, so spending does not
        // undo the goal. Other kinds follow the value down as well as up.
        const Bool keeps_largest = goal_type == GOAL_MONEY || goal_type == GOAL_WORKERS;
        if (!keeps_largest || actual_param_value > goal.progress)
            goal.progress = actual_param_value;
        signalUpdate();
        return;
    }
    RUK_CATCH("void cGameGoals::updateOneParamGoal( Int actual_param_value, eGoalType goal_type )")
}

Bool cGameGoals::isAllGoalsDone()
{
    RUK_TRY
    signalUpdate();
    Bool done = true;
    // isDone stands left of && on purpose: the other way round, the first unmet goal would stop
    // the later ones from being judged and recounted.
    for (sGoal& goal : m_goals)
        done = goal.isDone() && done;
    return done;
    RUK_CATCH("ruk::Bool cGameGoals::isAllGoalsDone()")
}

void cGameGoals::save(Ogre::DataStream& saver) const
{
    RUK_TRY
    for (const sGoal& goal : m_goals)
        goal.save(saver);
    RUK_CATCH("void cGameGoals::save( DataStream& saver )")
}

void cGameGoals::load(Ogre::DataStream& loader)
{
    RUK_TRY
    // Every record is read before any goal changes: a cut section leaves the goals as
    // the level file made them. The records are copied over in place, as the goals
    // panel holds pointers to them.
    std::vector<sGoal> loaded(m_goals.size());
    for (sGoal& goal : loaded)
        goal.load(loader);
    // Only the saved fields are copied; texts, filters and targets stay as the level file gave
    // them.
    for (size_t i = 0; i < m_goals.size(); ++i)
    {
        m_goals[i].progress = loaded[i].progress;
        m_goals[i].reserved = loaded[i].reserved;
        m_goals[i].recount = loaded[i].recount;
    }
    RUK_CATCH("void cGameGoals::load( DataStream& loader )")
}

// The check is needed because calling an empty std::function throws.
void cGameGoals::signalUpdate()
{
    RUK_TRY
    if (m_sigUpdate)
        m_sigUpdate();
    RUK_CATCH("void cGameGoals::m_sigUpdate()")
}
