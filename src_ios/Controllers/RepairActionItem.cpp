#include "Controllers/RepairActionItem.h"
#include "Awards/AwardEvents.h"
#include "Controllers/UnitActionRules.h"
#include "UI/Hud/cGameUI.h"
#include "Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameSounds.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

RepairActionItem::RepairActionItem() : RepairEffect() { m_type = AT_REPAIR; }

RepairActionItem::RepairActionItem(cUnitPtr unit) : RepairEffect(unit) { m_type = AT_REPAIR; }

void RepairActionItem::start()
{
    RUK_TRY
    const char* where = "RepairActionItem::start";
    cGameBase* level = actionLevel(*this);
    Bool fit = checkAction(m_unit && level, "m_unit", where) &&
               checkAction(m_unit->unitType()->m_damage != 0, "ut->m_damage", where) &&
               checkAction(bool(upgradeAt(*m_unit, m_unit->upgradeLevel())), "uu", where);
    cGameResources cost;
    if (fit)
    {
        cost.addItem(RES_MONEY, m_unit->repairMoneyValue());
        cost.addItem(RES_MEN, m_unit->repairMenValue());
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
    m_unit->m_locked_by = m_type;
}

void RepairActionItem::Update()
{
    RUK_TRY
    if (!tickRepairEffect())
        return;
    setProgressValue(m_elapsed / m_time);
    // The repair ends with its last tile, which may come before the bar is full.
    if (processRepairEffect(frameTime()))
        finish();
    RUK_CATCH("void RepairActionItem::Update()")
}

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
    unlockUnit(*unit, "RepairActionItem::finish");
    level.m_resources += m_men;
    unit->setDamaged(false);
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
    if (m_unit)
    {
        releaseOwnLock(*m_unit, m_type);
        // The unit is still damaged: it is dimmed again, in whatever look it shows.
        if (!m_unit->isDimmed())
            m_unit->setDimmed(true);
    }
    if (cGameBase* level = actionLevel(*this))
        level->m_resources += m_cost;
    RepairEffect::cancel();
    RUK_CATCH("void RepairActionItem::cancel()")
}

void RepairActionItem::destroy()
{
    RUK_TRY
    if (m_unit)
        releaseOwnLock(*m_unit, m_type);
    RepairEffect::destroy();
    RUK_CATCH("void RepairActionItem::destroy()")
}

void RepairActionItem::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>& unitsIDs)
{
    RUK_TRY
    ActionItem::save(saver, unitsIDs);
    writeUnit(saver, m_unit, unitsIDs);
    saveFloat(saver, m_time);
    saveFloat(saver, m_elapsed);
    RepairEffect::save(saver, unitsIDs);
    m_men.save(saver);
    m_cost.save(saver);
    RUK_CATCH("void RepairActionItem::save( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

void RepairActionItem::load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units)
{
    RUK_TRY
    ActionItem::load(loader, units);
    cUnitPtr unit = readUnit(loader, units);
    cRecordReader in(loader, "repair record");
    m_time = readDuration(in);
    m_elapsed = readSeconds(in, "elapsed time");
    RepairEffect::load(loader, units);
    m_men = readBag(in, "men");
    m_cost = readBag(in, "cost");
    // The whole record is read before the repair takes its unit again.
    m_unit = unit;
    if (!m_unit)
        return;
    resumeRepairEffect(in);
    showRunning();
    RUK_CATCH("void RepairActionItem::load( DataStream &loader, const std::vector<cUnitPtr> &units )")
}
