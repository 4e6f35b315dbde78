#pragma once
#include "Controllers/JournalAction.h"

class cRecordReader;

// The layer of the actions that work on one unit for a set time. It holds the duration and
// the seconds counted, takes and frees the unit's lock in the action's kind, lets go of the
// unit when the action is taken down with the level, and writes and reads the start of
// the action's record after the header: the unit, the duration and the elapsed time. A
// subclass adds only its own fields and how it takes its unit back after a load.
class TimedUnitAction : public JournalAction
{
public:
    // The action's own lock is freed (another action's stays) and the unit let go.
    void destroy() override;
    // The header, the unit, the duration and the elapsed time, then the subclass's fields.
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) final;
    // Reads the whole record before the action takes its unit again; an action read
    // without its unit gives itself up on its first tick.
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) final;
    // Not clamped: negative once the time is up.
    ruk::Float getTimeLeft() override;

    const cUnitPtr& getUnit() const { return m_unit; }
    ruk::Float getTime() const { return m_time; }
    ruk::Float getElapsed() const { return m_elapsed; }

protected:
    // record names the action's record in the messages about a damaged save.
    TimedUnitAction(ActionTypes type, cUnitPtr unit, const char* record);

    // Locks the free unit in the action's kind. A unit locked already is reported and
    // keeps its lock (false).
    ruk::Bool lockUnit(const char* where);
    // The unit is held in the action's kind, also when read back from a save.
    void holdUnit();
    // Frees the unit when the action ends; a unit that is not locked is reported.
    void unlockUnit(const char* where);
    // Frees the unit when the action holds it; another action's lock stays.
    void releaseUnit();
    // One tick: the base tick, then the frame's seconds. An action without its unit gives
    // itself up; one whose time is up finishes. True while it runs on.
    ruk::Bool tickTimed();
    // A record whose duration is not above 0 is refused.
    void requireDuration(cRecordReader& in) const;

    // The subclass's fields after the elapsed time.
    virtual void saveRecord(Ogre::DataStream& saver);
    virtual void loadRecord(Ogre::DataStream& loader, cRecordReader& in);
    // The unit read back is taken again: held by default.
    virtual void resumeUnit(cRecordReader& in);

    ruk::Float m_time;
    ruk::Float m_elapsed;

private:
    const char* m_record;
};
