/*
 * Runs one upgrade of a unit from payment to the raised level. The start makes its checks before
 * it changes anything, then sets the look, locks the unit, takes the price and remembers where the
 * special progress stood. Each update moves that progress on and, for the step to the last level,
 * starts the dust and feeds its share of time to the unit's look. Finishing raises the level,
 * gives the men back and reports goals and awards, while cancelling returns nothing. A loaded
 * record resumes in the same look without paying again.
 */
#include "Controllers/UpgradeActionItem.h"
#include "Awards/AwardEvents.h"
#include "Controllers/UnitActionRules.h"
#include "Config/GameStatics.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Units/cViewState.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

namespace
{
// The dust of the step to the last level stands this far in front of the unit.
const Float DUST_DEPTH_OFFSET = 100.0f;
}

UpgradeActionItem::UpgradeActionItem() : UpgradeActionItem(cUnitPtr()) {}

UpgradeActionItem::UpgradeActionItem(cUnitPtr unit)
    : TimedUnitAction(AT_UPGRADE, unit, "upgrade record"), m_with_smoke(false), m_start_fraction(0)
{
}

Float UpgradeActionItem::levelPart() const
{
    // Five upgrade records mean four steps, so each takes 0.25 of the bar. A type with a single
    // record gets 0 instead of a division by zero.
    const size_t levels = m_unit->unitType()->m_upgrades.size();
    return levels > 1 ? 1.0f / Float(levels - 1) : 0;
}

void UpgradeActionItem::showSpecialProgress(Float done)
{
    // From a start mark of 0.25 with a part of 0.25, half the time done shows 0.375.
    m_unit->setSpecialProgressValue(m_start_fraction + done * levelPart());
}

void UpgradeActionItem::start()
{
    RUK_TRY
    const char* where = "UpgradeActionItem::start";
    cGameBase* level = actionLevel(*this);
    if (!checkAction(m_unit && level, "m_unit", where))
        return refuse();
    const Int current = m_unit->upgradeLevel();
    const Int levels = static_cast<Int>(m_unit->unitType()->m_upgrades.size());
    // A unit at its last level has no next price: the upgrade is refused like one that
    // cannot be paid.
    cUnitUpgradePtr next = upgradeAt(*m_unit, current + 1);
    if (!checkAction(bool(next), "level < n - 1", where))
        return refuse();
    m_time = next->m_upgrade_time;
    m_elapsed = 0;
    // All checks come before the lock and the payment, so refuse() has nothing to undo. The time
    // must be above 0 also because Update divides by it.
    if (!checkAction(m_time > 0, "m_time > 0.0f", where) ||
        !checkAction(level->m_resources.contains(next->m_res_up), "false", where) ||
        !checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where))
        return refuse();
    // True for the step to the last level: with four levels, 0 to 3, it holds when the current one
    // is 2.
    m_with_smoke = levels == current + 2;
    if (m_with_smoke)
    {
        m_unit->setState(US_BUILD, true);
        m_dust.plan(m_time);
    }
    else
        m_unit->setState(US_UPGRADE, true);
    lockUnit(where);
    takePrice(*level, *m_unit, next->m_res_up);
    // Only the men are kept for the return in finish; the rest of the price is spent.
    m_men = priceItem(next->m_res_up, RES_MEN);
    // Read from the bar and not worked out from the level, then kept because the value shown
    // changes with each update.
    m_start_fraction = m_unit->specialProgressValue();
    showSpecialProgress(0);
    ActionItem::start();
    RUK_CATCH("void UpgradeActionItem::start()")
}

void UpgradeActionItem::refuse()
{
    // The special progress offers the upgrade again.
    if (cSpecialProgress* bar = m_unit ? m_unit->getSpecialProgress() : nullptr)
        bar->reset();
    // The unit was not locked by this action, so it is simply dropped, and the base cancel is
    // called directly to pass by this class's own, which releases a unit.
    m_unit.reset();
    ActionItem::cancel();
}

void UpgradeActionItem::Update()
{
    RUK_TRY
    if (!tickTimed())
        return;
    showSpecialProgress(m_elapsed / m_time);
    if (!m_with_smoke)
        return;
    // Starting the dust makes isDue false, so this happens once; the effect below already runs in
    // the same update.
    if (m_dust.isDue(m_elapsed))
        m_dust.start(*m_unit, m_unit->getDeep() + DUST_DEPTH_OFFSET);
    if (m_dust.isStarted())
        if (cViewState* look = m_unit->getCurrentState())
            look->processDestroyUnitEffect(m_dust.effect(m_elapsed), 1);
    RUK_CATCH("void UpgradeActionItem::Update()")
}

void UpgradeActionItem::finish()
{
    RUK_TRY
    cUnitPtr unit = m_unit;
    cGameBase& level = *actionLevel(*this);
    // The special progress offers the next step, or goes after the last one.
    if (cSpecialProgress* bar = unit->getSpecialProgress())
        bar->restart(m_start_fraction);
    m_dust.stop();
    unlockUnit("UpgradeActionItem::finish");
    // The level rises before the goals and the award are reported, so hasMaxUpgrade below answers
    // for the new level.
    unit->setUpgradeLevel(unit->upgradeLevel() + 1, US_IDLE, false);
    unit->setState(US_IDLE, true);
    level.m_resources += m_men;
    level.m_goals.update(GOAL_IMPROVED, unit, 1);
    level.m_goals.update(GOAL_UPGRADED, unit, 1);
    if (m_with_smoke)
    {
        playActionSound(SND_UNIT_UPGRADED);
        unit->startSpriteEffect();
    }
    playActionSound(SND_FANFARE_AWARD);
    awardUnitUpgraded(unit->unitType()->m_name, unit->hasMaxUpgrade());
    // The local reference taken at the top keeps the unit usable up to here, whatever the calls
    // above do to the member.
    m_unit.reset();
    ActionItem::finish();
    RUK_CATCH("void UpgradeActionItem::finish()")
}

void UpgradeActionItem::cancel()
{
    RUK_TRY
    // Nothing comes back; the unit keeps its look and level.
    releaseUnit();
    m_dust.stop();
    ActionItem::cancel();
    RUK_CATCH("void UpgradeActionItem::cancel()")
}

void UpgradeActionItem::destroy()
{
    RUK_TRY
    m_dust.stop();
    TimedUnitAction::destroy();
    RUK_CATCH("void UpgradeActionItem::destroy()")
}

void UpgradeActionItem::saveRecord(Ogre::DataStream& saver)
{
    // loadRecord reads these three in the same order, men, flag, start mark; a change here needs
    // the same change there.
    m_men.save(saver);
    saveBool(saver, m_with_smoke);
    saveFloat(saver, m_start_fraction);
}

void UpgradeActionItem::loadRecord(Ogre::DataStream&, cRecordReader& in)
{
    requireDuration(in);
    m_men = cGameResources::read(in, "men");
    m_with_smoke = in.readFlag("dust flag");
    m_start_fraction = readFraction(in, "start mark");
}

void UpgradeActionItem::resumeUnit(cRecordReader& in)
{
    // Finishing adds one to the level, so a unit without a next record would end up outside its
    // type's upgrades.
    if (!upgradeAt(*m_unit, m_unit->upgradeLevel() + 1))
        in.refuse("unit", "stands at its last level");
    if (m_with_smoke)
    {
        m_unit->setState(US_BUILD, true);
        // The dust itself is not saved. Planning it again from the loaded duration marks it as not
        // started, so an elapsed time past its start makes it due at once.
        m_dust.plan(m_time);
    }
    else
        m_unit->setState(US_UPGRADE, true);
    // Unlike start(), this takes no price: it was paid before the record was saved, and the men to
    // return came with it.
    holdUnit();
    // The bar moves, its button waits for the end.
    if (cSpecialProgress* bar = m_unit->getSpecialProgress())
        bar->hideBtn();
}
