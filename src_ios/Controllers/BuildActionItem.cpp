/*
 * Carries a placed unit through a timed build until it works. start makes its checks before it
 * changes the unit or takes the price, and keeps the men and the money of that price in two bags.
 * Update moves the bar, the dust and the fading look along with m_elapsed; finish gives back the
 * men, cancel gives back both bags. A build read from a save goes through loadRecord and
 * resumeUnit instead of start, so a change to what start shows may need its twin there.
 */
#include "Controllers/BuildActionItem.h"
#include "Awards/AwardEvents.h"
#include "Controllers/UnitActionRules.h"
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cLevelUI.h"
#include "Units/cViewState.h"
#include "Util/Util.h"
#include "Effects/cFlyingIconTextExt.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/toString.h"

using namespace ruk;

namespace
{
// The level-2 tutorial, whose eco feature tip waits for the house it clicks once built.
const Int TUTORIAL_LEVEL = 2;
const char* const ECO_RENT_LAYOUT = "Effects/FlyEcoRentText.xml";

// The tips that ask for the build in progress: it cannot be cancelled while they show.
Bool buildCancelAllowed()
{
    const Int tip = iTutorialManager::instance()->currentTipId();
    return tip != TIP_BUILD_HOUSE && tip != TIP_PLATFORM_HOUSE;
}
}

BuildActionItem::BuildActionItem() : BuildActionItem(cUnitPtr(), cUnitPtr()) {}

BuildActionItem::BuildActionItem(cUnitPtr unit, cUnitPtr) : TimedUnitAction(AT_BUILD, unit, "build record") {}

void BuildActionItem::start()
{
    RUK_TRY
    const char* where = "BuildActionItem::start";
    cGameBase* level = actionLevel(*this);
    // The unit and the level are tested before upgradeAt dereferences the unit; if either is
    // missing the upgrade stays empty and the check below ends the build.
    cUnitUpgradePtr upgrade = m_unit && level ? upgradeAt(*m_unit, m_unit->upgradeLevel()) : cUnitUpgradePtr();
    if (!checkAction(bool(upgrade), "uu", where))
    {
        cancel();
        return;
    }
    m_time = upgrade->m_upgrade_time;
    m_elapsed = 0;
    const cGameResources price = upgrade->m_res_up;
    // A build that cannot go on takes nothing and takes its unit off the field again.
    if (!checkAction(m_time > 0, "m_time > 0.0f", where) ||
        !checkAction(level->m_resources.contains(price), "false", where) ||
        !checkAction(!m_unit->isLocked(), "!m_unit->isLocked()", where))
    {
        // Neither bag has been filled yet, so this cancel removes the unit without paying back a
        // price that was not taken.
        cancel();
        return;
    }
    m_unit->setPlayer(true);
    m_unit->setState(US_BUILD, true);
    lockUnit(where);
    // The price is split because its parts have different fates: of 3 men and 500 money, finish
    // returns the 3 men and cancel returns both.
    m_men = priceItem(price, RES_MEN);
    m_money = priceItem(price, RES_MONEY);
    takePrice(*level, *m_unit, price);
    progressOn(m_unit, PROGRESS_ICON);
    setProgressValue(0);
    if (buildCancelAllowed())
        showCancelBtn();
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    // The dust has to know the build time before showBuildLook asks it for the effect at
    // m_elapsed.
    m_dust.plan(m_time);
    if (cViewState* look = m_unit->getCurrentState())
        look->updateProgressPics(1, 1);
    showBuildLook();
    JournalAction::start();
    RUK_CATCH("void BuildActionItem::start()")
}

void BuildActionItem::showBuildLook()
{
    if (cViewState* look = m_unit->getCurrentState())
        look->processDestroyUnitEffect(m_dust.effect(m_elapsed), 1);
}

void BuildActionItem::Update()
{
    RUK_TRY
    if (!tickTimed())
        return;
    // The bar takes a fraction, though its parameter is called percent: 15 elapsed of 60 gives
    // 0.25. start has refused a time of zero, so the division holds.
    setProgressValue(m_elapsed / m_time);
    const Float dust_depth = cGameConfig::getSingletonPtr()->build_pyro_deep;
    if (m_dust.isDue(m_elapsed))
        m_dust.start(*m_unit, m_unit->getDeep() + dust_depth);
    showBuildLook();
    // Set again on each tick, so the dust keeps its distance from the unit if the unit's depth
    // changes.
    m_dust.setDeep(m_unit->getDeep() + dust_depth);
    RUK_CATCH("void BuildActionItem::Update()")
}

// Needs both the level and m_unit, which it uses unchecked. The steps that read m_unit, such as
// showEcoRentTexts, drainCells and clickTutorialUnit, have to come before the reset near the end.
void BuildActionItem::finish()
{
    RUK_TRY
    cGameBase& level = *actionLevel(*this);
    cUnitPtr unit = m_unit;
    progressOff();
    hideCancelBtn();
    m_dust.stop();
    level.m_resources += m_men;
    // The unit is idle and unlocked before the goals, the rent cycle and the tutorial click get to
    // see it.
    unit->setState(US_IDLE, true);
    unlockUnit("BuildActionItem::finish");
    level.m_goals.update(GOAL_BUILT, unit, 1);
    level.m_goals.update(GOAL_NO_FREE_LOT, unit, 1);
    logMessage("BuildActionItem: " + unit->unitType()->m_name + " built at cell " + toString(unit->getCellPos()));
    playActionSound(SND_UNIT_UPGRADED);
    unit->startSpriteEffect();
    cGameUI* hud = cGameUI::getSingletonPtr();
    if (hud && hud->getLevelUI())
    {
        // The last value is the net power: a supply of 10 and a consumption of 4 show as 6, and a
        // unit that only consumes 4 shows as -4.
        hud->startFlyParamsEffect(unit->getPosition(), unit->ecoValue(), unit->pplValue(false),
                                  unit->powerSupply() - unit->powerConsumption());
        showEcoRentTexts(level);
    }
    awardUnitBuilt(unit->unitType()->m_name);
    level.m_controller.produceRent(unit);
    drainCells(level);
    clickTutorialUnit(level);
    m_unit.reset();
    JournalAction::finish();
    RUK_CATCH("void BuildActionItem::finish()")
}

// Multiplies each neighbour's rent by the share for the unit's ecology level and rounds the
// product: a rent of 100 and a share of 0.5 hand 50 to roundPrice, and a negative share makes a
// loss. Changes that round to zero are left out, so no text rises for them.
BuildActionItem::tRentChanges BuildActionItem::ecoRentChanges() const
{
    tRentChanges changes;
    if (!m_unit->isGenerateSideEcoEffect())
        return changes;
    const Float share = m_unit->unitType()->getEcoSideEffect(m_unit->m_eco_up_level);
    for (const cUnitPtr& other : m_unit->m_game_base->m_units)
    {
        if (!(other->isCategoryOf(CATEGORY_HOUSE) || other->isCategoryOf(CATEGORY_COMMERCIAL)) ||
            !m_unit->inSideEffectArea(other))
            continue;
        const Int change = roundPrice(Float(other->rentValue(false)) * share);
        if (change != 0)
            changes.emplace_back(other, change);
    }
    return changes;
}

UTFString BuildActionItem::rentChangeText(Int change)
{
    // Only a gain needs its sign added, because a negative number brings its own: 5 becomes "+5"
    // and -5 stays "-5".
    return change > 0 ? UTFString("+") + toUTFString(change) : toUTFString(change);
}

void BuildActionItem::showEcoRentTexts(cGameBase& level)
{
    for (const auto& change : ecoRentChanges())
    {
        const cUnitPtr& house = change.first;
        auto* text = new cZoomObjT<cFlyingIconTextExt>(level.m_level_ui);
        // Turns the screen position back into unzoomed coordinates: at 300 with an offset of 100
        // and a scale of 2 the text is placed at 100. start below still gets the house's plain
        // position.
        text->setPosition((house->getPosition() - cZoomObj::s_offset) / cZoomObj::s_scale);
        text->storeModelPos();
        text->start(house->getPosition(), rentChangeText(change.second), 0, ECO_RENT_LAYOUT);
        text->changeFont(change.second > 0);
        text->useZoom();
    }
}

void BuildActionItem::drainCells(cGameBase& level)
{
    if (!m_unit->isCategoryOf(CATEGORY_DECKING))
        return;
    dryCells(level, m_unit->getCellMin(), m_unit->unitType()->m_size);
}

void BuildActionItem::clickTutorialUnit(cGameBase& level)
{
    if (level.m_level != TUTORIAL_LEVEL || iTutorialManager::instance()->isTipDone(TIP_ECO_FEATURE))
        return;
    // The house is looked up by its id and need not be the unit just built, so it may be missing,
    // still under construction or already ecologically upgraded; it is clicked only when it works
    // and has no such upgrade.
    cUnitPtr house = level.getUnitById(SMALL_HOUSE_TUTOR_ID);
    if (!checkAction(bool(house), "tut_unit", "BuildActionItem::finish"))
        return;
    if (house->isWorking() && house->m_eco_up_level < 0)
        house->clicked();
}

// Also serves the early exits of start, so it has to cope with an empty unit, a missing level and
// unfilled bags.
void BuildActionItem::cancel()
{
    // The reference must live to the end of the method: once the action is out of the table, it
    // may be the last one.
    RUK_TRY
    const ActionItemPtr self = leaveTable();
    releaseUnit();
    m_dust.stop();
    if (cGameBase* level = actionLevel(*this))
    {
        level->m_resources += m_men;
        level->m_resources += m_money;
        if (m_unit)
        {
            m_unit->destroy();
            m_unit.reset();
        }
        // Told only after the refund and the removal of the unit, so the level sees the field and
        // the resources as the cancel leaves them.
        level->onActionFinished();
        level->drawGraph(UNIT_TYPE_LOT_CELL);
    }
    m_unit.reset();
    JournalAction::cancel();
    RUK_CATCH("void BuildActionItem::cancel()")
}

// Unlike cancel, this returns no resources and leaves the unit on the field.
void BuildActionItem::destroy()
{
    RUK_TRY
    m_dust.stop();
    TimedUnitAction::destroy();
    RUK_CATCH("void BuildActionItem::destroy()")
}

void BuildActionItem::fillJournal(sJournalItem* item)
{
    RUK_TRY
    JournalAction::fillJournal(item);
    item->value = m_unit->typeId();
    item->pos1 = m_unit->getCellMin();
    item->pos2 = m_unit->getPosition();
    RUK_CATCH("void BuildActionItem::fillJournal( sJournalItem* item )")
}

// The bags carry no mark of which is which, so loadRecord must read them in this same order.
void BuildActionItem::saveRecord(Ogre::DataStream& saver)
{
    m_men.save(saver);
    m_money.save(saver);
}

void BuildActionItem::loadRecord(Ogre::DataStream&, cRecordReader& in)
{
    requireDuration(in);
    m_men = cGameResources::read(in, "men");
    m_money = cGameResources::read(in, "money");
}

// Rebuilds the look and the bar without taking the price again, since the bags read from the
// record already hold what was paid.
void BuildActionItem::resumeUnit(cRecordReader&)
{
    m_unit->setState(US_BUILD, true);
    holdUnit();
    progressOn(m_unit, PROGRESS_ICON);
    if (buildCancelAllowed())
        showCancelBtn();
    m_dust.plan(m_time);
    if (cViewState* look = m_unit->getCurrentState())
        look->updateProgressPics(1, 1);
    showBuildLook();
}
