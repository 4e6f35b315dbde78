/*
 * Raises a unit's power or eco feature level by one for money and for men lent until the end.
 * start makes its checks before it takes anything, Update drives either the repair effect or, for
 * units without tiles, a plain timer, and finish returns the men, raises the level and reports the
 * gain. cancel returns men and money and restores the earlier state. The amounts, that state and
 * the figures from before are kept in the record, so a loaded action can still end either way.
 */
#include "Controllers/GiveFeatureAction.h"
#include "Level/levelFrameTime.h"
#include "Awards/AwardEvents.h"
#include "Controllers/UnitActionRules.h"
#include "UI/Hud/cGameUI.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

namespace
{
// The bar's icon is the feature level it leads to, from these firsts.
const Int FIRST_POWER_ICON = 5;
const Int FIRST_ECO_ICON = 2;
}

GiveFeatureAction::GiveFeatureAction() : GiveFeatureAction(cUnitPtr(), true) {}

GiveFeatureAction::GiveFeatureAction(cUnitPtr unit, Bool is_power_feature)
    : RepairEffect(AT_GIVE_FEATURE, unit, "feature record"), m_prev_state(US_NONE),
      m_is_power_feature(is_power_feature), m_eco_before(0), m_power_before(0), m_without_tiles(false)
{
}

// Units of these types have no repair effect to start, save or resume; their action ends on
// elapsed time alone.
Bool GiveFeatureAction::isWithoutTiles(const cUnit& unit)
{
    return unit.isTypeOf(UNIT_TYPE_GARDEN) || unit.isTypeOf(UNIT_TYPE_GARDEN_G) || unit.isTypeOf(UNIT_TYPE_PARK) ||
           unit.isTypeOf(UNIT_TYPE_FOREST_RESERVE);
}

Int GiveFeatureAction::featureLevel() const
{
    return m_is_power_feature ? m_unit->m_power_up_level : m_unit->m_eco_up_level;
}

// The next level must be an index into the type's feature list. With 3 entries a unit at level 1
// can still go to 2, while one at level 2 cannot, since 3 < 3 fails.
Bool GiveFeatureAction::hasNextFeature() const
{
    const cUnitTypePtr type = m_unit->unitType();
    const size_t levels = (m_is_power_feature ? type->m_power_features : type->m_eco_features).size();
    const Int next = featureLevel() + 1;
    return next >= 0 && static_cast<size_t>(next) < levels;
}

void GiveFeatureAction::setFeatureLevel(Int level)
{
    if (m_is_power_feature)
        m_unit->setPowerUpLevel(level);
    else
        m_unit->setEcoUpLevel(level);
}

Int GiveFeatureAction::powerBalance() const { return m_unit->powerSupply() - m_unit->powerConsumption(); }

void GiveFeatureAction::start()
{
    RUK_TRY
    const char* where = "GiveFeatureAction::start";
    cGameBase* level = actionLevel(*this);
    Bool fit = checkAction(m_unit && level, "m_unit", where);
    if (fit)
    {
        // Has to hold before the prices below are asked for, as they are looked up for the next
        // level.
        fit = checkAction(hasNextFeature(), "false", where);
        if (fit)
        {
            const cUnitTypePtr type = m_unit->unitType();
            const Int next = featureLevel() + 1;
            m_elapsed = 0;
            m_money = cGameResources();
            m_money.addItem(RES_MONEY,
                            m_is_power_feature ? type->powerUpPriceInMoney(next) : type->ecoUpPriceInMoney(next));
            m_men = cGameResources();
            m_men.addItem(RES_MEN, type->getPriceInMen(next));
            m_power_before = powerBalance();
            m_eco_before = m_unit->ecoValue();
            m_time = m_unit->repairTime();
            // Set ahead of the checks because it decides whether the repair effect is started.
            // That call stands last in the chain, so a check that fails before it leaves no effect
            // to take down.
            m_without_tiles = isWithoutTiles(*m_unit);
            // A feature that cannot go on takes nothing and shows nothing.
            fit = checkAction(m_time > 0, "m_time > 0.0f", where) &&
                  checkAction(level->m_resources.contains(m_money) && level->m_resources.contains(m_men), "false",
                              where) &&
                  checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where) &&
                  (m_without_tiles || startRepairEffect(where));
        }
    }
    if (!fit)
    {
        // Uses the base cancel and not this class's own, which would add m_men and m_money to the
        // level although neither has been taken yet.
        m_unit.reset();
        ActionItem::cancel();
        return;
    }
    // Must be read before showRunning switches the unit to US_UPGRADE, or cancel would restore the
    // wrong state.
    m_prev_state = m_unit->getState();
    takePrice(*level, *m_unit, m_money);
    level->m_resources -= m_men;
    showRunning();
    setProgressValue(0);
    // The special types keep no journal entry.
    if (m_without_tiles)
        ActionItem::start();
    else
        JournalAction::start();
    RUK_CATCH("void GiveFeatureAction::start()")
}

// Shared by start and resumeUnit, so it deals only with the state, the lock, the bar and the
// button. Taking the price here would charge a loaded action twice.
void GiveFeatureAction::showRunning()
{
    m_unit->setState(US_UPGRADE, true);
    holdUnit();
    // For a unit at level 0 the icon is 0 + 1 + 5 = 6 for power and 0 + 1 + 2 = 3 for eco.
    progressOn(m_unit, featureLevel() + 1 + (m_is_power_feature ? FIRST_POWER_ICON : FIRST_ECO_ICON));
    showCancelBtn();
}

void GiveFeatureAction::Update()
{
    RUK_TRY
    if (!tickRepairEffect())
        return;
    setProgressValue(m_elapsed / m_time);
    // Without tiles the elapsed time decides; otherwise processRepairEffect says when the work is
    // done.
    if (m_without_tiles ? m_elapsed >= m_time : processRepairEffect(levelFrameTime()))
        finish();
    RUK_CATCH("void GiveFeatureAction::Update()")
}

void GiveFeatureAction::makeVisualRepair()
{
    RUK_TRY
    // The look follows the feature level; the level itself goes up at the end.
    const Int level = featureLevel();
    // Raised only around setState and then put back, because finish counts up from the stored
    // level: a unit at 1 is shown as 2 here and really becomes 2 at the end, not 3.
    setFeatureLevel(level + 1);
    m_unit->setState(US_IDLE, true);
    setFeatureLevel(level);
    RUK_CATCH("void GiveFeatureAction::makeVisualRepair()")
}

void GiveFeatureAction::finish()
{
    RUK_TRY
    cGameBase& level = *actionLevel(*this);
    cUnitPtr unit = m_unit;
    progressOff();
    hideCancelBtn();
    level.m_resources += m_men;
    // Comes before the switch to US_IDLE, whose look depends on the level, and before the figures
    // below are compared with those taken in start.
    setFeatureLevel(featureLevel() + 1);
    awardFeatureGiven(unit->unitType()->m_name, !m_is_power_feature, unit->m_eco_up_level);
    unit->startSpriteEffect();
    playActionSound(m_is_power_feature ? SND_POWER_UPGRADE : SND_UNIT_UPGRADED);
    unit->setState(US_IDLE, true);
    unlockUnit("GiveFeatureAction::finish");
    unit->updatePowerProgress(unit);
    unit->updateEcoProgress(unit);
    Int eco = 0;
    Int power = 0;
    if (m_is_power_feature)
    {
        level.m_goals.update(GOAL_POWER_FEATURE, unit, 1);
        level.m_goals.update(GOAL_POWER_LEVEL_UNITS, unit, 0);
        // A balance of 5 in start and 8 now shows as 3. The eco branch works the same way with the
        // eco value, and the figure of the other kind stays 0.
        power = powerBalance() - m_power_before;
    }
    else
    {
        level.m_goals.update(GOAL_ECO_FEATURE, unit, 1);
        level.m_goals.update(GOAL_ECO_LEVEL_UNITS, unit, 0);
        eco = unit->ecoValue() - m_eco_before;
    }
    // Without a HUD only the rising figures are left out; the goals and the base finish still run.
    cGameUI* hud = cGameUI::getSingletonPtr();
    if (hud && hud->getLevelUI())
        hud->startFlyParamsEffect(unit->getPosition(), eco, 0, power);
    level.m_goals.update(GOAL_IMPROVED, unit, 1);
    RepairEffect::finish();
    RUK_CATCH("void GiveFeatureAction::finish()")
}

void GiveFeatureAction::cancel()
{
    RUK_TRY
    const ActionItemPtr self = leaveTable();
    releaseUnit();
    if (cGameBase* level = actionLevel(*this))
    {
        level->m_resources += m_men;
        level->m_resources += m_money;
    }
    if (m_unit)
        m_unit->setState(static_cast<eUnitState>(m_prev_state), true);
    RepairEffect::cancel();
    RUK_CATCH("void GiveFeatureAction::cancel()")
}

// loadRecord must read in this same order. The tiles flag goes first because it tells the reader
// whether an effect block follows.
void GiveFeatureAction::saveRecord(Ogre::DataStream& saver)
{
    saveBool(saver, m_without_tiles);
    if (!m_without_tiles)
        saveEffect(saver);
    m_men.save(saver);
    m_money.save(saver);
    saveInt(saver, m_prev_state);
    saveBool(saver, m_is_power_feature);
    saveInt(saver, m_eco_before);
    saveInt(saver, m_power_before);
}

void GiveFeatureAction::loadRecord(Ogre::DataStream& loader, cRecordReader& in)
{
    requireDuration(in);
    m_without_tiles = in.readFlag("without tiles");
    if (!m_without_tiles)
        loadEffect(loader);
    m_men = cGameResources::read(in, "men");
    m_money = cGameResources::read(in, "money");
    // The range check matters because cancel casts this number straight to eUnitState.
    m_prev_state = in.readInRange("previous state", US_NONE, US_STATES_COUNT - 1);
    m_is_power_feature = in.readFlag("power flag");
    m_eco_before = in.readInt("eco value before");
    m_power_before = in.readInt("power balance before");
}

void GiveFeatureAction::resumeUnit(cRecordReader& in)
{
    // Refused here because finish raises the level without checking again and would go past the
    // end of the feature list.
    if (!hasNextFeature())
        in.refuse("unit", "has no next feature of the kind");
    if (!m_without_tiles)
        resumeRepairEffect(in);
    showRunning();
}
