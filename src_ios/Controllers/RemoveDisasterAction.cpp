/*
 * Fades a disaster out over the configured time and then destroys it. start() checks and locks the
 * unit, Update() redraws the fade from m_elapsed and m_time, and finish() unlocks and destroys the
 * unit. cancel() lets the unit go without destroying it. For an action read from a save,
 * resumeUnit() puts the destroy look, the hold and the fade back.
 */
#include "Controllers/RemoveDisasterAction.h"
#include "Controllers/UnitActionRules.h"
#include "Config/GameStatics.h"
#include "Units/cViewState.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "Util/setAlphaRecursive.h"
#include <algorithm>

using namespace ruk;

RemoveDisasterAction::RemoveDisasterAction() : RemoveDisasterAction(cUnitPtr()) {}

RemoveDisasterAction::RemoveDisasterAction(cUnitPtr unit)
    : TimedUnitAction(AT_REMOVE_DISASTER, unit, "disaster removal record")
{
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
        // The base's cancel() is called directly: this class's own would release a unit that was
        // never locked here and report to the level.
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    m_unit->setState(US_DESTROY, true);
    lockUnit(where);
    m_time = time;
    m_elapsed = 0;
    JournalAction::start();
    RUK_CATCH("void RemoveDisasterAction::start()")
}

// Opacity falls in a straight line: 1 second into a 4 second fade gives 0.75. It stops at 0 if
// m_elapsed passes m_time, and m_time must be above 0 for the division.
void RemoveDisasterAction::showFade()
{
    if (cViewState* look = m_unit->getCurrentState())
        setAlphaRecursive(look, std::max(0.0f, 1 - m_elapsed / m_time));
}

void RemoveDisasterAction::Update()
{
    RUK_TRY
    if (!tickTimed())
        return;
    showFade();
    RUK_CATCH("void RemoveDisasterAction::Update()")
}

void RemoveDisasterAction::finish()
{
    // The local pointer still reaches the unit once m_unit is cleared.
    RUK_TRY
    cUnitPtr unit = m_unit;
    unlockUnit("RemoveDisasterAction::finish");
    m_unit.reset();
    unit->destroy();
    if (cGameBase* level = actionLevel(*this))
        level->drawGraph(UNIT_TYPE_LOT_CELL);
    JournalAction::finish();
    RUK_CATCH("void RemoveDisasterAction::finish()")
}

void RemoveDisasterAction::cancel()
{
    // self holds a reference to the action, so its members stay valid after it has left the table.
    RUK_TRY
    const ActionItemPtr self = leaveTable();
    // The disaster keeps its destroy look and the fade it reached.
    releaseUnit();
    if (cGameBase* level = actionLevel(*this))
        level->onActionFinished();
    m_unit.reset();
    JournalAction::cancel();
    RUK_CATCH("void RemoveDisasterAction::cancel()")
}

void RemoveDisasterAction::loadRecord(Ogre::DataStream&, cRecordReader& in) { requireDuration(in); }

void RemoveDisasterAction::resumeUnit(cRecordReader&)
{
    m_unit->setState(US_DESTROY, true);
    holdUnit();
    showFade();
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
    {
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
    }
}
