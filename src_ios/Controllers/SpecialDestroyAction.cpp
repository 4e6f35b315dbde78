/*
 * Takes a unit down by one level per action. Start checks the stage, takes its price, locks the
 * unit and works out where this stage begins on the special progress; Update runs the repair
 * effect and moves that progress, with makeVisualRepair dropping the level partway. Finish
 * therefore sees the lowered level: above 0 the unit stays for another stage, at 0 it is removed
 * with its cells. The workers in the price are kept in m_men from start to finish and saved in
 * between.
 */
#include "Controllers/SpecialDestroyAction.h"
#include "Level/levelFrameTime.h"
#include "Controllers/UnitActionRules.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Util/Util.h"
#include "Level/cGame.h"
#include "Level/cGameBase.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

SpecialDestroyAction::SpecialDestroyAction() : SpecialDestroyAction(cUnitPtr()) {}

SpecialDestroyAction::SpecialDestroyAction(cUnitPtr unit)
    : RepairEffect(AT_SPECIAL_DESTROY, unit, "special demolition record"), m_progress_start(0)
{
}

cSpecialProgress* SpecialDestroyAction::specialProgress() const
{
    return m_unit ? m_unit->getSpecialProgress() : nullptr;
}

void SpecialDestroyAction::start()
{
    RUK_TRY
    const char* where = "SpecialDestroyAction::start";
    cGameBase* level = actionLevel(*this);
    Bool fit = checkAction(m_unit && level, "m_unit", where);
    cUnitUpgradePtr stage;
    if (fit)
    {
        // A unit at level 0 has no level to drop, and a type of one level no stages.
        const Int current = m_unit->upgradeLevel();
        stage = upgradeAt(*m_unit, current);
        fit = checkAction(current > 0 && stage, "level > 0", where);
    }
    if (fit)
    {
        m_time = stage->m_upgrade_time;
        m_elapsed = 0;
        // A stage that cannot go on takes nothing and leaves nothing on the field.
        fit = checkAction(m_time > 0, "m_time > 0.0f", where) &&
              checkAction(level->m_resources.contains(stage->m_res_up), "false", where) &&
              checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where) && startRepairEffect(where);
    }
    if (!fit)
    {
        // The bar is reached through m_unit, so it is reset before the pointer is dropped.
        if (cSpecialProgress* bar = specialProgress())
            bar->reset();
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    // The last check lies behind, so this is the first line that takes resources.
    takePrice(*level, *m_unit, stage->m_res_up);
    m_men = priceItem(stage->m_res_up, RES_MEN);
    m_unit->setState(US_DESTROY, true);
    holdUnit();
    // The stages fill the special progress from the type's top level down.
    const Float last = static_cast<Float>(m_unit->unitType()->m_upgrades.size() - 1);
    // With four upgrades last is 3: a stage from level 3 begins at 0, from level 2 at 1/3 and from
    // level 1 at 2/3. The value is kept because the unit's level changes before the stage ends.
    m_progress_start = (last - static_cast<Float>(m_unit->upgradeLevel())) / last;
    if (cSpecialProgress* bar = specialProgress())
        bar->setProgressValue(m_progress_start, 0);
    JournalAction::start();
    RUK_CATCH("void SpecialDestroyAction::start()")
}

void SpecialDestroyAction::Update()
{
    RUK_TRY
    if (!tickRepairEffect())
        return;
    if (processRepairEffect(levelFrameTime()))
    {
        finish();
        return;
    }
    if (cSpecialProgress* bar = specialProgress())
        bar->setProgressValue(m_progress_start, m_elapsed / m_time);
    RUK_CATCH("void SpecialDestroyAction::Update()")
}

void SpecialDestroyAction::makeVisualRepair()
{
    RUK_TRY
    m_unit->setUpgradeLevel(m_unit->upgradeLevel() - 1, US_IDLE, false);
    m_unit->setState(US_IDLE, true);
    RUK_CATCH("void SpecialDestroyAction::makeVisualRepair()")
}

void SpecialDestroyAction::finish()
{
    RUK_TRY
    cGameBase& level = *actionLevel(*this);
    // This copy keeps the unit alive to the end of the method, whatever removeUnit and the base
    // finish do with their references.
    cUnitPtr unit = m_unit;
    // After the last stage the special progress goes.
    if (cSpecialProgress* bar = specialProgress())
        bar->restart(m_progress_start);
    level.m_resources += m_men;
    unlockUnit("SpecialDestroyAction::finish");
    // A stage begun at level 1 arrives here with level 0 and takes the unit away; one begun at
    // level 3 arrives with 2 and leaves it standing.
    if (unit->upgradeLevel() == 0)
    {
        level.m_goals.update(GOAL_SPECIAL_DESTROYED, unit, 1);
        level.m_goals.update(GOAL_NO_FREE_LOT, unit, 1);
        if (cGame* game = dynamic_cast<cGame*>(&level))
            game->setUnitDestroyed(true);
        removeUnit(level);
        playActionSound(SND_FANFARE_AWARD);
    }
    else
    {
        playActionSound(SND_UNIT_UPGRADED);
        level.m_goals.update(GOAL_SPECIAL_DESTROYED, unit, 1);
        level.m_goals.update(GOAL_NO_FREE_LOT, unit, 1);
    }
    RepairEffect::finish();
    RUK_CATCH("void SpecialDestroyAction::finish()")
}

void SpecialDestroyAction::removeUnit(cGameBase& level)
{
    // The cells go with the unit; the level save lists them as destroyed.
    for (const cUnitPtr& cell : m_unit->getInsideUnits())
    {
        cell->setDestroyed(true);
        level.addCell(cell);
        cell->setChanged(true);
        level.deleteCell(cell);
    }
    m_unit->clearInsideUnits();
    m_unit->destroy();
    level.drawGraph(UNIT_TYPE_LOT_CELL);
}

void SpecialDestroyAction::cancel()
{
    // self holds the action while it leaves the table; without it the last reference could go in
    // the middle of this method. m_unit stays set after releaseUnit, so the bar can still be
    // reached.
    RUK_TRY
    const ActionItemPtr self = leaveTable();
    releaseUnit();
    if (cSpecialProgress* bar = specialProgress())
        bar->reset();
    RepairEffect::cancel();
    RUK_CATCH("void SpecialDestroyAction::cancel()")
}

void SpecialDestroyAction::saveRecord(Ogre::DataStream& saver)
{
    // loadRecord reads these three parts in the same order from one stream, so a change here needs
    // the same change there.
    saveFloat(saver, m_progress_start);
    saveEffect(saver);
    m_men.save(saver);
}

void SpecialDestroyAction::loadRecord(Ogre::DataStream& loader, cRecordReader& in)
{
    // Update divides by m_time, so the duration is checked before the rest is read.
    requireDuration(in);
    m_progress_start = readFraction(in, "progress start");
    loadEffect(loader);
    m_men = cGameResources::read(in, "men");
}

void SpecialDestroyAction::resumeUnit(cRecordReader& in)
{
    // A record whose level has already dropped may stand at 0, as a stage from level 1 does in its
    // later part.
    if (!isVisualDone() && m_unit->upgradeLevel() <= 0)
        in.refuse("unit", "stands at level 0 before it has dropped a level");
    resumeRepairEffect(in);
    m_unit->setState(isVisualDone() ? US_IDLE : US_DESTROY, true);
    holdUnit();
    // The unit record does not keep which way its special progress runs: a unit being
    // pulled down gets the demolition's progress back.
    m_unit->setSpecialBuild(false);
    cSpecialProgress* bar = specialProgress();
    if (!bar || bar->isForBuild())
    {
        m_unit->deleteSpecProgress();
        m_unit->createSpecialProgress(false);
        bar = specialProgress();
    }
    bar->hideBtn();
}
