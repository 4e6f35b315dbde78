#include "Controllers/SellUnitAction.h"
#include "Controllers/UnitActionRules.h"
#include "Util.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

SellUnitAction::SellUnitAction() : ActionItem(AT_SELL_UNIT), m_time(0), m_elapsed(0), m_is_fast(false) {}

SellUnitAction::SellUnitAction(cUnitPtr unit, Bool is_fast)
    : ActionItem(AT_SELL_UNIT), m_unit(unit), m_time(0), m_elapsed(0), m_is_fast(is_fast)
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
        !checkAction(m_unit->unitType()->m_trade, "ut->m_trade", where) || !lockUnit(*m_unit, m_type, where))
    {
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

void SellUnitAction::Update()
{
    RUK_TRY
    if (tickTimedAction(*this, m_unit, m_elapsed, m_time))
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
    unlockUnit(*unit, "SellUnitAction::finish");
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
    if (m_unit)
    {
        releaseOwnLock(*m_unit, m_type);
        m_unit->setPlayer(true);
        m_unit.reset();
    }
    ActionItem::cancel();
    RUK_CATCH("void SellUnitAction::cancel()")
}

void SellUnitAction::destroy()
{
    RUK_TRY
    if (m_unit)
        releaseOwnLock(*m_unit, m_type);
    m_unit.reset();
    ActionItem::destroy();
    RUK_CATCH("void SellUnitAction::destroy()")
}

Float SellUnitAction::getTimeLeft() { return m_time - m_elapsed; }

void SellUnitAction::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>& unitsIDs)
{
    RUK_TRY
    ActionItem::save(saver, unitsIDs);
    saveTimedUnit(saver, m_unit, unitsIDs, m_time, m_elapsed);
    saveBool(saver, m_is_fast);
    RUK_CATCH("void SellUnitAction::save( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

void SellUnitAction::load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units)
{
    RUK_TRY
    ActionItem::load(loader, units);
    cRecordReader in(loader, "sale record");
    cUnitPtr unit = loadTimedUnit(loader, units, in, m_time, m_elapsed);
    m_is_fast = in.readFlag("fast flag");
    // The whole record is read before the sale takes its unit again.
    m_unit = unit;
    if (!m_unit)
        return;
    m_unit->m_locked_by = m_type;
    progressOn(m_unit, PROGRESS_ICON);
    showCancelBtn();
    RUK_CATCH("void SellUnitAction::load( DataStream &loader, const std::vector<cUnitPtr> &units )")
}
