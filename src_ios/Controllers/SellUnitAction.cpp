/*
 * Runs a timed sale of one unit. Starting picks the duration from the config, takes the unit's
 * lock and puts up the bar and the cancel button; each tick moves the bar until the time is up,
 * then finishing frees the unit and sells it fast or slow. Cancelling gives the unit back to the
 * player. Both ends drop m_unit, so code after them must not use it.
 */
#include "Controllers/SellUnitAction.h"
#include "Controllers/UnitActionRules.h"
#include "Util/Util.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

SellUnitAction::SellUnitAction() : SellUnitAction(cUnitPtr(), false) {}

SellUnitAction::SellUnitAction(cUnitPtr unit, Bool is_fast)
    : TimedUnitAction(AT_SELL_UNIT, unit, "sale record"), m_is_fast(is_fast)
{
}

void SellUnitAction::start()
{
    RUK_TRY
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    m_time = m_is_fast ? config->sell_fast_time : config->sell_slow_time;
    const char* where = "SellUnitAction::start";
    // A sale that cannot lock its unit, or whose unit cannot be sold, gives itself up
    // before it changes anything.
    if (!checkAction(bool(m_unit), "m_unit", where) ||
        !checkAction(m_unit->unitType()->m_trade, "ut->m_trade", where) || !lockUnit(where))
    {
        // The base cancel is called directly: this class's own cancel would mark the unit as the
        // player's, though the sale never took it.
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    progressOn(m_unit, PROGRESS_ICON);
    setProgressValue(0);
    showCancelBtn();
    ActionItem::start();
    RUK_CATCH("void SellUnitAction::start()")
}

// tickTimed returns true only while m_elapsed is below m_time, so 3 seconds of 12 give 0.25, and a
// duration of 0 finishes without ever being divided by.
void SellUnitAction::Update()
{
    RUK_TRY
    if (tickTimed())
        setProgressValue(m_elapsed / m_time);
    RUK_CATCH("void SellUnitAction::Update()")
}

void SellUnitAction::finish()
{
    RUK_TRY
    progressOff();
    hideCancelBtn();
    cUnitPtr unit = m_unit;
    unit->setPlayer(false);
    unlockUnit("SellUnitAction::finish");
    if (m_is_fast)
        unit->sellFast();
    else
        unit->sellSlow();
    m_unit.reset();
    ActionItem::finish();
    RUK_CATCH("void SellUnitAction::finish()")
}

void SellUnitAction::cancel()
{
    RUK_TRY
    releaseUnit();
    if (m_unit)
    {
        m_unit->setPlayer(true);
        m_unit.reset();
    }
    ActionItem::cancel();
    RUK_CATCH("void SellUnitAction::cancel()")
}

void SellUnitAction::saveRecord(Ogre::DataStream& saver) { saveBool(saver, m_is_fast); }

void SellUnitAction::loadRecord(Ogre::DataStream&, cRecordReader& in) { m_is_fast = in.readFlag("fast flag"); }

void SellUnitAction::resumeUnit(cRecordReader&)
{
    holdUnit();
    progressOn(m_unit, PROGRESS_ICON);
    showCancelBtn();
}
