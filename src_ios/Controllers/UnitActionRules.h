#pragma once
// What the timed actions on units share: the failed checks that stop a step, the price
// taken from the level with the men lent for the action's time, the frame clock, and the
// fields of their save records.
#include "Controllers/ActionItem.h"
#include "Units/cUnitType.h"
#include "Level/cGameResources.h"

class cGameBase;
class cRecordReader;

// A failed check writes an "Error: " line naming the step and the expression that does not
// hold; returns the condition, so the step can go no further.
ruk::Bool checkAction(ruk::Bool condition, const char* expression, const char* where);

// The level of the action's controller, null when it has none.
cGameBase* actionLevel(const ActionItem& action);
// The type's upgrade record at that level, null when the type has none there.
cUnitUpgradePtr upgradeAt(const cUnit& unit, ruk::Int level);
// The named item of the price alone, as a bag: what an action lends or refunds.
cGameResources priceItem(const cGameResources& price, const char* name);
// Takes the price from the level's resources and shows the loss at the unit.
void takePrice(cGameBase& level, const cUnit& unit, const cGameResources& price);

// Plays the sound of the id unless it played in the last second.
void playActionSound(const ruk::String& id);

// Seconds: a value that is not a finite number is refused.
ruk::Float readSeconds(cRecordReader& in, const char* field);
// A part of a whole: a value that is not from 0 to 1 is refused.
ruk::Float readFraction(cRecordReader& in, const char* field);

// The cells of the rectangle of that size from the first cell lose their water; each one
// not listed yet joins the level's changed cells, shown as a lot.
void dryCells(cGameBase& level, const ruk::Vector2& first, const ruk::Vector2& size);
// The start of a timed action's record: its unit, its duration and the seconds counted.
void saveTimedUnit(Ogre::DataStream& saver, const cUnitPtr& unit, const std::map<cUnitPtr, ruk::Int>& unitsIDs,
                   ruk::Float time, ruk::Float elapsed);
// Reads that start, refusing a time counted below 0; the caller takes the unit only once
// the rest of its record is read.
cUnitPtr loadTimedUnit(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units, cRecordReader& in,
                       ruk::Float& time, ruk::Float& elapsed);

// The disaster the unit's disaster id names starts to clear, and the unit names none any
// more: a house pulled down or repaired no longer burns. A name the level does not hold is
// reported as the caller's failed step; a disaster already being pulled down is left to it.
void clearDisasterOf(cGameBase& level, cUnit& unit, const char* where);

// The stone and the sand platform on the water.
ruk::Bool isPlatformUnit(const cUnit& unit);
// A new unit of the named type built on the level at the map point, the player's, idle,
// with its anchor cell set, fitted to the zoom and sorted into its draw layer.
cUnitPtr placeUnit(cGameBase& level, const ruk::String& type_name, const ruk::Vector2& map_point,
                   const ruk::Vector2& cell);
