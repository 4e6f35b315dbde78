/*
 * Pulls a unit down over a timed demolition. start records the unit's state and takes the cost;
 * Update first hides the unit's features and then breaks the unit itself, as look decides from
 * m_elapsed. finish returns the men, pays for anything but waste, removes the unit and may leave a
 * deck in a platform's place. cancel returns the whole cost and restores the recorded state. A
 * demolition read from a save skips start and goes on through loadRecord and resumeUnit.
 */
#include "Controllers/DestroyActionItem.h"
#include "Awards/AwardEvents.h"
#include "Controllers/UnitActionRules.h"
#include "Config/GameStatics.h"
#include "Interface/iGame.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cLevelUI.h"
#include "Units/cViewState.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/toString.h"
#include <algorithm>

using namespace ruk;

namespace
{
// Progress icons over a platform and over anything else.
const Int PLATFORM_ICON = 12;
const Int DESTROY_ICON = 1;
// The level-3 tutorial: the old cottage's demolition clicks the tutorial house, until
// the sale tip that follows is done.
const Int OLD_HOUSE_LEVEL = 3;
// The level-1 tutorial: the deck a platform leaves is offered in the build panel.
const Int PLATFORM_LEVEL = 1;

// The tutorial tips during which a demolition cannot be cancelled.
Bool destroyCancelAllowed()
{
    const Int tip = iTutorialManager::instance()->currentTipId();
    return tip != TIP_DESTROY && tip != TIP_DESTROY_PLATFORM;
}

Int progressIcon(const cUnit& unit) { return isPlatformUnit(unit) ? PLATFORM_ICON : DESTROY_ICON; }

// The garbage category of the unit for the awards; empty for anything else.
String wasteCategory(const cUnit& unit)
{
    // The category may be null, and a String must not be built from a null pointer, so null
    // becomes an empty string.
    const char* category = unit.garbageCategory();
    return category ? category : String();
}
}

DestroyActionItem::DestroyActionItem() : DestroyActionItem(cUnitPtr()) {}

DestroyActionItem::DestroyActionItem(cUnitPtr unit)
    : TimedUnitAction(AT_DESTROY, unit, "demolition record"), m_prev_state(US_NONE), m_hide_time(0),
      m_break_time(0)
{
}

void DestroyActionItem::start()
{
    RUK_TRY
    const char* where = "DestroyActionItem::start";
    cGameBase* level = actionLevel(*this);
    if (!checkAction(m_unit && level, "m_unit", where))
    {
        // The unit is dropped and the base cancel called directly. This class's own cancel would
        // set the unit to m_prev_state, which has not been recorded yet.
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    const Int men = m_unit->destroyMenValue();
    cGameResources cost;
    // Only waste costs money to remove. Other units cost just men here and bring in money in
    // finish.
    if (m_unit->isWaste())
        cost.addItem(RES_MONEY, m_unit->destroyInMoney());
    cost.addItem(RES_MEN, men);
    // The time follows the unit's current upgrade: an upgrade time of 60 with a factor of 0.5
    // gives a demolition of 30.
    const Float time = m_unit->currentUpgrade()->m_upgrade_time * cGameConfig::getSingletonPtr()->destroy_time_factor;
    // A demolition that cannot go on takes nothing and leaves the unit as it was.
    if (!checkAction(time > 0, "m_time > 0.0f", where) ||
        !checkAction(level->m_resources.contains(cost), "false", where) ||
        !checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where))
    {
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    // Must be read before US_DESTROY replaces it, since cancel and destroy put this state back.
    m_prev_state = m_unit->getState();
    m_unit->setState(US_DESTROY, true);
    lockUnit(where);
    // The men are kept apart from the full cost: for waste that takes 2 men and 50 money, finish
    // returns the 2 men and cancel returns both.
    m_men.addItem(RES_MEN, men);
    m_cost = cost;
    takePrice(*level, *m_unit, m_cost);
    m_time = time;
    m_elapsed = 0;
    progressOn(m_unit, progressIcon(*m_unit));
    setProgressValue(0);
    if (destroyCancelAllowed())
        showCancelBtn();
    // Needs m_time to be set, because it divides that time between the two phases of the look.
    startDestroyEffect();
    m_unit->hideStatusIcon(STATUS_NONE);
    JournalAction::start();
    RUK_CATCH("void DestroyActionItem::start()")
}

void DestroyActionItem::startDestroyEffect()
{
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (cViewState* look = m_unit->getCurrentState())
        look->startShaking();
    m_dust.start(*m_unit, m_unit->getDeep() + config->build_pyro_deep);
    // Splits the time in two: with m_time 40 and a factor of 0.25 the features fade for 10 and the
    // unit breaks for the remaining 30. Neither part is saved, so resumeUnit works them out again
    // through this method.
    m_hide_time = config->hide_features_time_k * m_time;
    m_break_time = m_time - m_hide_time;
}

void DestroyActionItem::updateSmokeDeep()
{
    m_dust.setDeep(m_unit->getDeep() + cGameConfig::getSingletonPtr()->build_pyro_deep);
}

// Gives the unit back its full look and stops the dust. It reads m_unit, so callers run it before
// they let the unit go; with an empty unit it still stops the dust.
void DestroyActionItem::stopDestroyEffect()
{
    if (m_unit)
        if (cViewState* look = m_unit->getCurrentState())
        {
            look->updateProgressPics(1, 1);
            look->setFeaturesAlpha(1);
            look->stopShaking();
        }
    m_dust.stop();
}

void DestroyActionItem::Update()
{
    RUK_TRY
    if (!tickTimed())
        return;
    setProgressValue(m_elapsed / m_time);
    if (cViewState* state = m_unit->getCurrentState())
    {
        const sLook now = look();
        if (now.hiding)
            state->setFeaturesAlpha(now.value);
        else
            state->processDestroyUnitEffect(now.value, 1);
    }
    updateSmokeDeep();
    RUK_CATCH("void DestroyActionItem::Update()")
}

// Both phases run from 1 down to 0. With 10 for hiding and 30 for breaking, 5 elapsed gives a
// feature alpha of 0.5, and 25 elapsed gives (40 - 25) / 30 = 0.5 for the breaking. A hide time of
// zero goes straight to the second phase and avoids a division by zero.
DestroyActionItem::sLook DestroyActionItem::look() const
{
    if (m_hide_time > 0 && m_elapsed <= m_hide_time)
        return {true, std::max(0.0f, 1 - m_elapsed / m_hide_time)};
    return {false, (m_time - m_elapsed) / m_break_time};
}

// What the level loses, so the signs are turned round: an ecology value of 5 shows as -5, and a
// supply of 10 with a consumption of 4 shows as -6 power. A damaged unit changes the ecology
// alone.
DestroyActionItem::sParamsChange DestroyActionItem::paramsChange() const
{
    if (m_unit->isDamaged())
        return {-m_unit->ecoValue(), 0, 0};
    return {-m_unit->ecoValue(), -m_unit->pplValue(true), m_unit->powerConsumption() - m_unit->powerSupply()};
}

void DestroyActionItem::finish()
{
    RUK_TRY
    cGameBase& level = *actionLevel(*this);
    // This second reference keeps the unit alive after m_unit is emptied, down to the last use of
    // it below.
    cUnitPtr unit = m_unit;
    stopDestroyEffect();
    progressOff();
    hideCancelBtn();
    unlockUnit("DestroyActionItem::finish");
    level.m_resources += m_men;
    cGameUI* hud = cGameUI::getSingletonPtr();
    const Bool with_hud = hud && hud->getLevelUI();
    if (!unit->isWaste())
    {
        cGameResources pay;
        pay.addItem(RES_MONEY, unit->destroyOutMoney());
        level.m_resources += pay;
        if (with_hud)
            hud->startChangeResourcesEffect(unit->getPosition(), pay, true);
    }
    if (with_hud)
    {
        const sParamsChange change = paramsChange();
        hud->startFlyParamsEffect(unit->getPosition(), change.eco, change.ppl, change.power);
    }
    // The goals and awards are given the unit itself, so they are updated while it still stands on
    // the field.
    level.m_goals.update(GOAL_DESTROYED, unit, 1);
    level.m_goals.update(GOAL_NO_FREE_LOT, unit, 1);
    level.m_goals.update(GOAL_POWER_LEVEL_UNITS, unit, 0);
    level.m_goals.update(GOAL_ECO_LEVEL_UNITS, unit, 0);
    awardUnitRemoved(wasteCategory(*unit), unit->unitType()->m_name, unit->unitType()->m_size);
    iGame::instance()->setUnitDestroyed(true);
    // Checks the type of m_unit, so it has to run before the reset below.
    clickTutorialHouse(level);
    clearDisasterOf(level, *unit, "DestroyActionItem::finish");
    const Bool platform = isPlatformUnit(*unit);
    // Both cells are copied now because leavePlatform needs them after the unit has been
    // destroyed.
    const Vector2 anchor = unit->getCellPos();
    const Vector2 first_cell = unit->getCellMin();
    logMessage("DestroyActionItem: " + unit->unitType()->m_name + " pulled down at cell " + toString(anchor));
    m_unit.reset();
    unit->destroy();
    level.drawGraph(UNIT_TYPE_LOT_CELL);
    // The deck takes the same anchor cell, so it is placed after the old platform is gone.
    if (platform)
        leavePlatform(level, anchor, first_cell);
    JournalAction::finish();
    RUK_CATCH("void DestroyActionItem::finish()")
}

// Acts only when the demolished unit is the small old house of that level, the sale tip is not
// done and nothing is being dragged. The house it clicks is another unit, found by id, which must
// be working and belong to the player.
void DestroyActionItem::clickTutorialHouse(cGameBase& level)
{
    if (level.m_level != OLD_HOUSE_LEVEL || !m_unit->isTypeOf(UNIT_TYPE_OLD_HOUSE_SMALL) ||
        iTutorialManager::instance()->isTipDone(TIP_SELL) || iGame::instance()->isDragging())
        return;
    cUnitPtr house = level.getUnitById(SMALL_HOUSE_TUTOR_ID);
    if (!checkAction(bool(house), "tut_unit", "DestroyActionItem::finish"))
        return;
    if (house->isWorking() && house->getPlayer())
        house->clicked();
}

void DestroyActionItem::leavePlatform(cGameBase& level, const Vector2& anchor, const Vector2& first_cell)
{
    cUnitPtr deck = placeUnit(level, UNIT_TYPE_PLATFORM, level.cellCenterPoint(anchor), anchor);
    // The area starts at the old unit's first cell but has the deck's size, so it is the ground
    // under the new deck that is dried.
    dryCells(level, first_cell, deck->unitType()->m_size);
    if (level.m_level != PLATFORM_LEVEL || iTutorialManager::instance()->isTipDone(TIP_BUILD_PLATFORM))
        return;
    // Counted even when there is no house panel to ask for the tip.
    ++s_destroyCount;
    if (level.m_level_ui && level.m_level_ui->m_house_panel)
        level.m_level_ui->m_house_panel->checkBuildPlatformTutor();
}

void DestroyActionItem::cancel()
{
    // Held to the end of the method, since the table may have had the last reference to this
    // action.
    RUK_TRY
    const ActionItemPtr self = leaveTable();
    stopDestroyEffect();
    releaseUnit();
    cGameBase* level = actionLevel(*this);
    if (level)
        level->m_resources += m_cost;
    if (m_unit)
    {
        // The damaged icon is refreshed first: it sets the unit idle, and the unit takes
        // back the state it had before.
        m_unit->setDamaged(m_unit->isDamaged());
        m_unit->setState(m_prev_state, true);
    }
    // The level is told after the cost and the unit's former state are back, so it sees the field
    // as if the demolition had not begun.
    if (level)
        level->onActionFinished();
    m_unit.reset();
    JournalAction::cancel();
    RUK_CATCH("void DestroyActionItem::cancel()")
}

void DestroyActionItem::destroy()
{
    RUK_TRY
    stopDestroyEffect();
    // The state goes back before the base class lets the unit go. No cost is returned on this
    // path.
    if (m_unit)
        m_unit->setState(m_prev_state, true);
    TimedUnitAction::destroy();
    RUK_CATCH("void DestroyActionItem::destroy()")
}

// Cost, men and former state are written in the order in which loadRecord reads them; change both
// together.
void DestroyActionItem::saveRecord(Ogre::DataStream& saver)
{
    m_cost.save(saver);
    m_men.save(saver);
    saveInt(saver, m_prev_state);
}

void DestroyActionItem::loadRecord(Ogre::DataStream&, cRecordReader& in)
{
    requireDuration(in);
    m_cost = cGameResources::read(in, "cost");
    m_men = cGameResources::read(in, "men");
    // The range is given before the cast, so that the number stands for one of the unit states.
    m_prev_state = static_cast<eUnitState>(in.readInRange("previous state", US_NONE, US_STATES_COUNT - 1));
}

// Does not record the unit's state again: m_prev_state comes from the record, and the cost was
// paid before the save.
void DestroyActionItem::resumeUnit(cRecordReader&)
{
    m_unit->setState(US_DESTROY, true);
    holdUnit();
    progressOn(m_unit, progressIcon(*m_unit));
    if (destroyCancelAllowed())
        showCancelBtn();
    startDestroyEffect();
}
