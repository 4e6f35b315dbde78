/*
 * Keeps the time and the lock for actions on one unit. A subclass's start takes the lock, its
 * Update calls tickTimed, and the tick that reaches the duration calls the subclass's finish. The
 * lock is the action type written into the unit's m_locked_by, with 0 for none, so releasing can
 * tell this kind of lock from another. Save and load handle the shared fields first and hand the
 * rest to the subclass.
 */
#include "Controllers/TimedUnitAction.h"
#include "Level/levelFrameTime.h"
#include "Controllers/UnitActionRules.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

TimedUnitAction::TimedUnitAction(ActionTypes type, cUnitPtr unit, const char* record)
    : JournalAction(unit), m_time(0), m_elapsed(0), m_record(record)
{
    m_type = type;
}

Bool TimedUnitAction::lockUnit(const char* where)
{
    if (!checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where))
        return false;
    holdUnit();
    return true;
}

void TimedUnitAction::holdUnit() { m_unit->m_locked_by = m_type; }

void TimedUnitAction::unlockUnit(const char* where)
{
    // Freeing a free unit harms nothing: the step goes on.
    checkAction(m_unit->isLocked(), "m_unit->isLocked()", where);
    m_unit->m_locked_by = 0;
}

void TimedUnitAction::releaseUnit()
{
    if (m_unit && m_unit->m_locked_by == m_type)
        m_unit->m_locked_by = 0;
}

// With a duration of 10, a tick that brings m_elapsed to 9.9 returns true and one that brings it
// to 10 finishes. On false the caller must stop, since the unit may be gone.
Bool TimedUnitAction::tickTimed()
{
    ActionItem::Update();
    if (!m_unit)
    {
        ActionItem::cancel();
        return false;
    }
    m_elapsed += levelFrameTime();
    if (m_elapsed < m_time)
        return true;
    finish();
    return false;
}

void TimedUnitAction::requireDuration(cRecordReader& in) const
{
    // The negated comparison refuses NaN as well, which a test for m_time <= 0 would let through.
    if (!(m_time > 0))
        in.refuse("duration", "is not above 0");
}

void TimedUnitAction::destroy()
{
    RUK_TRY
    releaseUnit();
    m_unit.reset();
    ActionItem::destroy();
    RUK_CATCH("void TimedUnitAction::destroy()")
}

Float TimedUnitAction::getTimeLeft() { return m_time - m_elapsed; }

void TimedUnitAction::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>& unitsIDs)
{
    RUK_TRY
    ActionItem::save(saver, unitsIDs);
    saveTimedUnit(saver, m_unit, unitsIDs, m_time, m_elapsed);
    saveRecord(saver);
    RUK_CATCH("void TimedUnitAction::save( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

void TimedUnitAction::load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units)
{
    RUK_TRY
    ActionItem::load(loader, units);
    cRecordReader in(loader, m_record);
    cUnitPtr unit = loadTimedUnit(loader, units, in, m_time, m_elapsed);
    loadRecord(loader, in);
    // m_unit is set only after the subclass has read its fields, so resumeUnit can rely on them.
    m_unit = unit;
    if (m_unit)
        resumeUnit(in);
    RUK_CATCH("void TimedUnitAction::load( DataStream &loader, const std::vector<cUnitPtr> &units )")
}

void TimedUnitAction::saveRecord(Ogre::DataStream&) {}

void TimedUnitAction::loadRecord(Ogre::DataStream&, cRecordReader&) {}

void TimedUnitAction::resumeUnit(cRecordReader&) { holdUnit(); }
