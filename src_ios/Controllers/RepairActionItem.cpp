/*
 * Repairs a damaged unit for a price, driving the tile effect of its base class. start() makes its
 * checks before it takes the price. Update() then moves the clock and the tiles on, and
 * processRepairEffect() calls makeVisualRepair() on the way and returns true when finish() is due.
 * finish() gives back the workers, cancel() the whole price. A loaded action comes in through
 * loadRecord() and resumeUnit(), which shares showRunning() with start().
 */
#include "Controllers/RepairActionItem.h"
#include "Level/levelFrameTime.h"
#include "Awards/AwardEvents.h"
#include "Controllers/UnitActionRules.h"
#include "UI/Hud/cGameUI.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameSounds.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/toString.h"

using namespace ruk;

RepairActionItem::RepairActionItem() : RepairActionItem(cUnitPtr()) {}

RepairActionItem::RepairActionItem(cUnitPtr unit) : RepairEffect(AT_REPAIR, unit, "repair record") {}

void RepairActionItem::start()
{
    RUK_TRY
    const char* where = "RepairActionItem::start";
    // The chain stops at the first check that fails, so the later ones can use m_unit and level.
    cGameBase* level = actionLevel(*this);
    Bool fit = checkAction(m_unit && level, "m_unit", where) &&
               checkAction(m_unit->unitType()->m_damage != 0, "ut->m_damage", where) &&
               checkAction(bool(upgradeAt(*m_unit, m_unit->upgradeLevel())), "uu", where);
    cGameResources cost;
    if (fit)
    {
        cost.addItem(RES_MONEY, m_unit->repairMoneyValue());
        cost.addItem(RES_MEN, m_unit->repairMenValue());
        // The time is set before startRepairEffect() runs, as the tile schedule is worked out from
        // it: a repair of 10 seconds changes the unit's look at 5.
        m_time = m_unit->repairTime();
        m_elapsed = 0;
        // A repair that cannot go on takes nothing and leaves nothing on the field.
        fit = checkAction(m_time > 0, "m_time > 0.0f", where) &&
              checkAction(level->m_resources.contains(cost), "false", where) &&
              checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where) && startRepairEffect(where);
    }
    if (!fit)
    {
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    takePrice(*level, *m_unit, cost);
    // Both amounts are kept for the end: with a price of 500 money and 3 workers, finish() returns
    // the 3 workers and cancel() returns everything.
    m_cost = cost;
    m_men = priceItem(cost, RES_MEN);
    showRunning();
    setProgressValue(0);
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playImmediately(SND_REPAIR_UNIT);
    JournalAction::start();
    RUK_CATCH("void RepairActionItem::start()")
}

void RepairActionItem::showRunning()
{
    progressOn(m_unit, PROGRESS_ICON);
    showCancelBtn();
    holdUnit();
}

void RepairActionItem::Update()
{
    // False means the action had no unit and has already cancelled itself, so nothing below may
    // use m_unit.
    RUK_TRY
    if (!tickRepairEffect())
        return;
    setProgressValue(m_elapsed / m_time);
    // The repair ends with its last tile, which may come before the bar is full.
    if (processRepairEffect(levelFrameTime()))
        finish();
    RUK_CATCH("void RepairActionItem::Update()")
}

// Only the look changes here. The damaged flag stays until finish(), which is why cancel() dims
// the unit again.
void RepairActionItem::makeVisualRepair()
{
    RUK_TRY
    m_unit->setState(US_IDLE, true);
    m_unit->setDimmed(false);
    RUK_CATCH("void RepairActionItem::makeVisualRepair()")
}

void RepairActionItem::finish()
{
    RUK_TRY
    cGameBase& level = *actionLevel(*this);
    cUnitPtr unit = m_unit;
    progressOff();
    hideCancelBtn();
    unlockUnit("RepairActionItem::finish");
    level.m_resources += m_men;
    unit->setDamaged(false);
    logMessage("RepairActionItem: " + unit->unitType()->m_name + " repaired at cell " + toString(unit->getCellPos()));
    clearDisasterOf(level, *unit, "RepairActionItem::finish");
    cGameUI* hud = cGameUI::getSingletonPtr();
    if (hud && hud->getLevelUI())
        hud->startFlyParamsEffect(unit->getPosition(), 0, unit->pplValue(true),
                                  unit->powerSupply() - unit->powerConsumption());
    level.m_goals.update(GOAL_REPAIRED, unit, 1);
    awardUnitRepaired();
    RepairEffect::finish();
    RUK_CATCH("void RepairActionItem::finish()")
}

void RepairActionItem::cancel()
{
    RUK_TRY
    const ActionItemPtr self = leaveTable();
    releaseUnit();
    if (m_unit)
    {
        // The unit is still damaged: it is dimmed again, in whatever look it shows.
        if (!m_unit->isDimmed())
            m_unit->setDimmed(true);
    }
    // The price is back before RepairEffect::cancel() calls the level's onActionFinished().
    if (cGameBase* level = actionLevel(*this))
        level->m_resources += m_cost;
    RepairEffect::cancel();
    RUK_CATCH("void RepairActionItem::cancel()")
}

void RepairActionItem::saveRecord(Ogre::DataStream& saver)
{
    saveEffect(saver);
    m_men.save(saver);
    m_cost.save(saver);
}

void RepairActionItem::loadRecord(Ogre::DataStream& loader, cRecordReader& in)
{
    requireDuration(in);
    loadEffect(loader);
    m_men = cGameResources::read(in, "men");
    m_cost = cGameResources::read(in, "cost");
}

void RepairActionItem::resumeUnit(cRecordReader& in)
{
    // The tiles are put up again from the saved row and column: with 8 cells in a row, row 1 and
    // column 3 give 11 tiles. No price is taken here.
    resumeRepairEffect(in);
    showRunning();
}
