// The unit and cell records of the binary level save.
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include <OgreException.h>
#include <limits>
#include <vector>

using namespace ruk;

namespace
{
// A unit record as read, checked before anything is built.
struct sUnitRecord
{
    cUnitTypePtr type;
    // Grid coordinates, not a position on screen; loadUnit turns them into a point through
    // cellCenterPoint.
    Vector2 cell;
    String id;
    Int upgrade_level = 0;
    // -1 means that no feature has been bought, here and for the eco-up level.
    Int power_up_level = -1;
    Int eco_up_level = -1;
    Bool player = false;
    Bool powered = true;
    Bool damaged = false;
    Bool hdwd = false;
    Int sell_state = cUnit::NOT_FOR_SELL;
    // Number of the holding unit in the save, or -1 for none. It stays a number here because the
    // holder may not be loaded yet.
    Int holder = -1;
    Int locked_by = 0;
    Bool rent_forced = false;
    Bool dimmed = false;
    Int state = US_NONE;
    cGameResources resources;
    String disaster_id;
    // Cells are kept by position and looked up in the level once the unit exists.
    std::vector<Vector2> inside_cells;
    Bool special_build = true;
};

// The highest state accepted from a save, since readInRange gets inclusive bounds.
const Int LAST_STATE = US_STATES_COUNT - 1;

// Reads the fields in the exact order in which saveUnit writes them; a field added or moved in one
// must be added or moved in the other. The type has to come first, because its tables give the
// ranges for the levels that follow.
sUnitRecord readUnitRecord(Ogre::DataStream& loader)
{
    cRecordReader in(loader, "unit record");
    sUnitRecord r;
    const Int type = in.readInt("field 1 (type)");
    r.type = cUnitsConfig::getSingletonPtr()->getUnitType(type);
    if (!r.type)
        in.refuse("field 1 (type)", "names the unregistered type " + std::to_string(type));
    r.cell = in.readCell("field 2 (cell)");
    r.id = in.readString("field 3 (id)");
    const Int upgrades = static_cast<Int>(r.type->m_upgrades.size());
    r.upgrade_level = in.readInRange("field 4 (upgrade level)", 0, upgrades - 1);
    // A type without power features has an upper bound of -1, so no other value fits it.
    r.power_up_level = in.readInRange("field 5 (power-up level)", -1,
                                      static_cast<Int>(r.type->m_power_features.size()) - 1);
    r.eco_up_level =
        in.readInRange("field 6 (eco-up level)", -1, static_cast<Int>(r.type->m_eco_features.size()) - 1);
    r.player = in.readFlag("field 7 (player)");
    r.powered = in.readFlag("field 8 (powered)");
    r.damaged = in.readFlag("field 9 (damaged)");
    r.hdwd = in.readFlag("field 10 (HDWD)");
    // The road fields, and the status icon further down, are read and dropped. The reads must
    // stay, or the later fields would be taken from the wrong place.
    in.readInt("field 11 (road kind)");
    in.readVector2("field 12 (road direction)");
    r.sell_state = in.readInRange("field 13 (sell state)", cUnit::NOT_FOR_SELL, 0);
    // The number of units is not known here, so the upper bound is open; loadUnit hands the number
    // on unresolved.
    r.holder = in.readInRange("field 14 (holder)", -1, std::numeric_limits<Int>::max());
    r.locked_by = in.readInt("field 15 (locked by)");
    r.rent_forced = in.readFlag("field 16 (rent forced)");
    r.dimmed = in.readFlag("field 17 (dimmed)");
    in.readInt("field 18 (status icon)");
    r.state = in.readInRange("field 19 (state)", US_NONE, LAST_STATE);
    r.resources = cGameResources::read(in, "field 20 (resources)");
    r.disaster_id = in.readString("field 21 (disaster id)");
    const Int inside = in.readCount("field 22 (inside count)", 8);
    for (Int i = 0; i < inside; ++i)
        r.inside_cells.push_back(in.readCell("field 23 (inside cells)"));
    r.special_build = in.readFlag("field 24 (special build)");
    return r;
}
}

// Gives -1 both for no unit and for a unit that is not in the map, so a holder outside the map is
// saved as no holder.
Int cUnit::numberOf(const cUnitPtr& unit, const tUnitsIDs& unitsIDs)
{
    if (!unit)
        return -1;
    auto found = unitsIDs.find(unit);
    return found == unitsIDs.end() ? -1 : found->second;
}

// The unit must not be null. The order of the writes is the record format that readUnitRecord
// follows, with a position stored as two floats, x before y.
void cUnit::saveUnit(Ogre::DataStream& saver, cUnitPtr unit, const tUnitsIDs& unitsIDs)
{
    RUK_TRY
    saveInt(saver, unit->m_type);
    saveFloat(saver, unit->m_cell_pos.x);
    saveFloat(saver, unit->m_cell_pos.y);
    saveString(saver, unit->m_id);
    saveInt(saver, unit->m_upgrade_level);
    saveInt(saver, unit->m_power_up_level);
    saveInt(saver, unit->m_eco_up_level);
    saveBool(saver, unit->m_player);
    saveBool(saver, unit->m_power_on);
    saveBool(saver, unit->m_damaged);
    saveBool(saver, unit->m_hdwd);
    saveInt(saver, unit->m_road_kind);
    saveFloat(saver, unit->m_road_dir.x);
    saveFloat(saver, unit->m_road_dir.y);
    saveInt(saver, unit->m_sell_state);
    // The holder is written as its number in unitsIDs, so the map must be complete before the
    // first unit is saved.
    saveInt(saver, numberOf(unit->getHolder(), unitsIDs));
    saveInt(saver, unit->m_locked_by);
    saveBool(saver, unit->m_rent_forced);
    saveBool(saver, unit->isDimmed());
    saveInt(saver, unit->getStatus());
    saveInt(saver, unit->m_state);
    unit->m_resources.save(saver);
    saveString(saver, unit->m_disaster_id);
    saveInt(saver, static_cast<Int>(unit->m_inside_units.size()));
    for (const cUnitPtr& inside : unit->m_inside_units)
    {
        saveFloat(saver, inside->m_cell_pos.x);
        saveFloat(saver, inside->m_cell_pos.y);
    }
    // After the inside cells, so that the fields before keep their places.
    saveBool(saver, unit->m_special_build);
    RUK_CATCH("void cUnit::saveUnit( DataStream &saver, cUnitPtr unit, std::map<cUnitPtr, Int> &unitsIDs )")
}

// Builds the unit from its record and returns the holder's number, or -1, for the caller to link
// once the units exist. The setters run in a fixed order, because some of them overwrite what
// others set.
Int cUnit::loadUnit(Ogre::DataStream& loader, cUnitPtr& unit)
{
    RUK_TRY
    cGameBase* level = cGameBase::getRunningLevel();
    if (!level)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "No level is running to take the unit", "cUnit::loadUnit");
    // The whole record is read before buildUnit, so a refused one leaves no half-made unit in the
    // level.
    const sUnitRecord r = readUnitRecord(loader);

    unit = level->buildUnit(r.type->m_name, Vector2::ZERO, level->cellCenterPoint(r.cell));
    unit->setId(r.id);
    unit->setCellPos(r.cell);
    unit->setUpgradeLevel(r.upgrade_level, US_HIDDEN, true);
    unit->setPowerUpLevel(r.power_up_level);
    unit->setEcoUpLevel(r.eco_up_level);
    unit->setPlayer(r.player);
    unit->setPowerOn(r.powered);
    // setDamaged also puts the unit in US_IDLE and goes through setPlayer, which may change the
    // dimming. The saved dimming and state must therefore come after it.
    unit->setDamaged(r.damaged);
    unit->setHdwd(r.hdwd);
    unit->setSellState(r.sell_state);
    unit->m_locked_by = r.locked_by;
    unit->setRentForced(r.rent_forced);
    // The saved dimming wins over what the owner, power and damage gave.
    unit->setDimmed(r.dimmed);
    unit->setState(static_cast<eUnitState>(r.state), true);
    for (const auto& item : r.resources.getItems())
        unit->m_resources.addItem(item.first, item.second);
    unit->setSpecialBuild(r.special_build);
    unit->setDisasterId(r.disaster_id);
    // A position at which the level has no cell is passed over, and the other cells are still
    // added.
    for (const Vector2& pos : r.inside_cells)
        if (cUnitPtr cell = level->getCell(pos))
        {
            cell->setState(US_IDLE, true);
            cell->show();
            unit->addInsideUnits(cell);
        }
    if (unit->isCategoryOf(CATEGORY_SPECIAL))
    {
        // Only the building at its last level has nothing left to build; pulling down starts there.
        if (unit->isSpecialBuild() && unit->hasMaxUpgrade())
            unit->deleteSpecProgress();
        else
        {
            // The bar is created anew in the saved direction, then set from the upgrade level, so
            // the progress itself needs no field in the save.
            unit->createSpecialProgress(unit->isSpecialBuild());
            unit->setSpecialProgressValue(unit->specialProgressValue());
        }
    }
    // The unit leaves here disabled; setPause(false) is one way to enable it again.
    unit->disable();
    return r.holder;
    RUK_CATCH("Int cUnit::loadUnit( DataStream &loader, cUnitPtr &unit )")
}

// Writes the cell's position first, as two floats, then the fields that loadCell reads.
void cUnit::saveCell(Ogre::DataStream& saver, const tUnitsIDs& unitsIDs)
{
    RUK_TRY
    saveFloat(saver, m_cell_pos.x);
    saveFloat(saver, m_cell_pos.y);
    saveBool(saver, m_flooded);
    saveBool(saver, m_destroyed);
    saveInt(saver, numberOf(getHolder(), unitsIDs));
    saveInt(saver, m_state);
    RUK_CATCH("void cUnit::saveCell( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

// Reading starts at field 2, so the position must already have been taken from the stream. The
// units must be loaded before the cells, and bin_units must keep the numbering used in the save,
// since the holder is an index into it.
void cUnit::loadCell(Ogre::DataStream& loader, tUnitsPtrVector& bin_units)
{
    RUK_TRY
    cRecordReader in(loader, "cell record");
    const Bool flooded = in.readFlag("field 2 (flooded)");
    const Bool destroyed = in.readFlag("field 3 (destroyed)");
    const Int holder = in.readInRange("field 4 (holder)", -1, static_cast<Int>(bin_units.size()) - 1);
    const Int state = in.readInRange("field 5 (state)", US_NONE, LAST_STATE);
    // Nothing is assigned until the four fields have been read and checked, so a refused record
    // leaves the cell as it was.
    m_flooded = flooded;
    m_destroyed = destroyed;
    if (holder != -1)
        bin_units[static_cast<size_t>(holder)]->addInsideUnits(self());
    setState(static_cast<eUnitState>(state), true);
    // A later build or demolition must not list the cell a second time.
    m_changed = true;
    RUK_CATCH("void cUnit::loadCell( DataStream &loader, tUnitsPtrVector &bin_units )")
}
