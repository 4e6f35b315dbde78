#include "Controllers/RemoveDisasterAction.h"
#include "Controllers/UnitActionRules.h"
#include "Config/GameStatics.h"
#include "Units/cViewState.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "cZoomObj.h"
#include "core/callStack.h"
#include "setAlphaRecursive.h"
#include <algorithm>

using namespace ruk;

RemoveDisasterAction::RemoveDisasterAction() : RemoveDisasterAction(cUnitPtr()) {}

RemoveDisasterAction::RemoveDisasterAction(cUnitPtr unit) : JournalAction(unit), m_time(0), m_elapsed(0)
{
    m_type = AT_REMOVE_DISASTER;
}

void RemoveDisasterAction::start()
{
    RUK_TRY
    const char* where = "RemoveDisasterAction::start";
    const Float time = cGameConfig::getSingletonPtr()->remove_disaster_time;
    // A clearing that cannot run leaves the disaster as it is.
    if (!checkAction(bool(m_unit), "m_unit", where) || !checkAction(time > 0, "m_time > 0.0f", where) ||
        !checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where))
    {
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    m_unit->setState(US_DESTROY, true);
    lockUnit(*m_unit, m_type, where);
    m_time = time;
    m_elapsed = 0;
    JournalAction::start();
    RUK_CATCH("void RemoveDisasterAction::start()")
}

void RemoveDisasterAction::showFade()
{
    if (cViewState* look = m_unit->getCurrentState())
        setAlphaRecursive(look, std::max(0.0f, 1 - m_elapsed / m_time));
}

void RemoveDisasterAction::Update()
{
    RUK_TRY
    if (!tickTimedAction(*this, m_unit, m_elapsed, m_time))
        return;
    showFade();
    RUK_CATCH("void RemoveDisasterAction::Update()")
}

void RemoveDisasterAction::finish()
{
    RUK_TRY
    cUnitPtr unit = m_unit;
    unlockUnit(*unit, "RemoveDisasterAction::finish");
    m_unit.reset();
    unit->destroy();
    if (cGameBase* level = actionLevel(*this))
        level->drawGraph(UNIT_TYPE_LOT_CELL);
    JournalAction::finish();
    RUK_CATCH("void RemoveDisasterAction::finish()")
}

void RemoveDisasterAction::cancel()
{
    RUK_TRY
    const ActionItemPtr self = leaveTable();
    // The disaster keeps its destroy look and the fade it reached.
    if (m_unit)
        releaseOwnLock(*m_unit, m_type);
    if (cGameBase* level = actionLevel(*this))
        level->onActionFinished();
    m_unit.reset();
    JournalAction::cancel();
    RUK_CATCH("void RemoveDisasterAction::cancel()")
}

void RemoveDisasterAction::destroy()
{
    RUK_TRY
    if (m_unit)
        releaseOwnLock(*m_unit, m_type);
    m_unit.reset();
    ActionItem::destroy();
    RUK_CATCH("void RemoveDisasterAction::destroy()")
}

Float RemoveDisasterAction::getTimeLeft() { return m_time - m_elapsed; }

void RemoveDisasterAction::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>& unitsIDs)
{
    RUK_TRY
    ActionItem::save(saver, unitsIDs);
    saveTimedUnit(saver, m_unit, unitsIDs, m_time, m_elapsed);
    RUK_CATCH("void RemoveDisasterAction::save( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

void RemoveDisasterAction::load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units)
{
    RUK_TRY
    ActionItem::load(loader, units);
    cRecordReader in(loader, "disaster removal record");
    cUnitPtr unit = loadTimedUnit(loader, units, in, m_time, m_elapsed);
    // The fade divides by the duration.
    if (!(m_time > 0))
        in.refuse("duration", "is not above 0");
    m_unit = unit;
    if (!m_unit)
        return;
    m_unit->setState(US_DESTROY, true);
    m_unit->m_locked_by = m_type;
    showFade();
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
    {
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
    }
    RUK_CATCH("void RemoveDisasterAction::load( DataStream &loader, const std::vector<cUnitPtr> &units )")
}
