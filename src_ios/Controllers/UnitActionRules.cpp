/*
 * Small steps that timed actions on units share: checks that log, payment, sounds, cell and
 * disaster upkeep, save fields and the placing of new units. The functions keep no state of their
 * own; they work on the level, unit or stream passed in and on the game's singletons. A start
 * typically fetches the level with actionLevel, tests its conditions with checkAction, and only
 * then calls takePrice. Values read from a record pass through readSeconds or readFraction, which
 * refuse what the actions could not calculate with.
 */
#include "Controllers/UnitActionRules.h"
#include "Controllers/GameController.h"
#include "UI/Hud/iHudEffects.h"
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "Level/cRecordReader.h"
#include "Util/cZoomObj.h"
#include "core/log.h"
#include <cmath>

using namespace ruk;

Bool checkAction(Bool condition, const char* expression, const char* where)
{
    if (!condition)
        logError(String(where) + ": " + expression);
    return condition;
}

void clearDisasterOf(cGameBase& level, cUnit& unit, const char* where)
{
    // Kept in a local because the unit's own id is cleared before the lookup.
    const String id = unit.getDisasterId();
    if (id.empty())
        return;
    // Cleared even when the lookup below fails, so a name the level does not hold is reported once
    // and not on each later call.
    unit.setDisasterId(String());
    cUnitPtr disaster = level.getUnitById(id);
    // A level file naming a unit it does not have loses only the clearing.
    if (!checkAction(bool(disaster), ("disaster_unit \"" + id + "\"").c_str(), where) || disaster->isLocked())
        return;
    level.m_controller.removeDisaster(disaster);
    level.updateUnitsCells();
}

cGameBase* actionLevel(const ActionItem& action)
{
    const GameController* controller = action.getController();
    return controller ? controller->getGame() : nullptr;
}

cUnitUpgradePtr upgradeAt(const cUnit& unit, Int level)
{
    const cUnitTypePtr type = unit.unitType();
    // The sign is tested before the cast, and a level equal to the count is already outside: with
    // four records the last valid level is 3.
    if (level < 0 || static_cast<size_t>(level) >= type->m_upgrades.size())
        return cUnitUpgradePtr();
    return type->m_upgrades[static_cast<size_t>(level)];
}

cGameResources priceItem(const cGameResources& price, const char* name)
{
    cGameResources item;
    item.addItem(name, price.getItemValue(name));
    return item;
}

void takePrice(cGameBase& level, const cUnit& unit, const cGameResources& price)
{
    // Does not test whether the level can pay; the caller does that first, as
    // UpgradeActionItem::start does with contains. The price is taken even when no effects are
    // installed to show it.
    level.m_resources -= price;
    if (iHudEffects* effects = iHudEffects::installed())
        effects->startChangeResourcesEffect(unit.getPosition(), price, false);
}

void playActionSound(const String& id)
{
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playSingle(id, 1.0f, 0);
}

Float readSeconds(cRecordReader& in, const char* field)
{
    const Float seconds = in.readFloat(field);
    if (!std::isfinite(seconds))
        in.refuse(field, "is not a number of seconds");
    return seconds;
}

Float readFraction(cRecordReader& in, const char* field)
{
    const Float part = in.readFloat(field);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(part >= 0 && part <= 1))
        in.refuse(field, "is " + std::to_string(part) + ", not from 0 to 1");
    return part;
}

void dryCells(cGameBase& level, const Vector2& first, const Vector2& size)
{
    // The size is cut to whole cells: 2.7 by 1 covers two cells. Positions without a cell are
    // skipped.
    for (Int i = 0; i < Int(size.x); ++i)
        for (Int j = 0; j < Int(size.y); ++j)
        {
            cUnitPtr cell = level.getCell(first + Vector2(Float(i), Float(j)));
            if (!cell)
                continue;
            cell->setFlooded(false);
            // The water goes from every cell found, but one already marked as changed is not added
            // to the level's list a second time.
            if (cell->isChanged())
                continue;
            level.addCell(cell);
            cell->setChanged(true);
            cell->setState(US_IDLE, true);
            cell->show();
        }
}

void saveTimedUnit(Ogre::DataStream& saver, const cUnitPtr& unit, const std::map<cUnitPtr, Int>& unitsIDs, Float time,
                   Float elapsed)
{
    // The order unit, duration, elapsed time is the one loadTimedUnit reads, so both must change
    // together.
    ActionItem::writeUnit(saver, unit, unitsIDs);
    saveFloat(saver, time);
    saveFloat(saver, elapsed);
}

cUnitPtr loadTimedUnit(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units, cRecordReader& in, Float& time,
                       Float& elapsed)
{
    cUnitPtr unit = ActionItem::readUnit(loader, units);
    time = readSeconds(in, "duration");
    elapsed = readSeconds(in, "elapsed time");
    // Only the lower bound is checked here; a duration of 0 or an elapsed time beyond it gets
    // through, and further limits are up to the caller.
    if (elapsed < 0)
        in.refuse("elapsed time", "is " + std::to_string(elapsed) + " seconds");
    return unit;
}

Bool isPlatformUnit(const cUnit& unit)
{
    return unit.isTypeOf(UNIT_TYPE_PLATFORM_STONE) || unit.isTypeOf(UNIT_TYPE_PLATFORM_SAND);
}

cUnitPtr placeUnit(cGameBase& level, const String& type_name, const Vector2& map_point, const Vector2& cell)
{
    cUnitPtr unit = level.buildUnit(type_name, Vector2::ZERO, map_point);
    level.onPlotsChanged();
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
    {
        // The new unit's states are set up before the model positions are stored and the zoom is
        // applied to them.
        unit->initStates();
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
    }
    unit->setState(US_IDLE, true);
    unit->setPlayer(true);
    unit->setCellPos(cell);
    level.makeTopoSort(level.layerOf(unit));
    return unit;
}
