#pragma once
// What the timed actions on units share: the failed checks that stop a step, the lock an
// action holds on its unit while it runs, the price taken from the level with the men
// lent for the action's time, the frame clock, and the fields of their save records.
#include "Controllers/ActionItem.h"
#include "Units/cUnitType.h"
#include "Level/cGameResources.h"

class cBuildDust;
class cGameBase;
class cRecordReader;

// A failed check writes an "Error: " line naming the step and the expression that does not
// hold; returns the condition, so the step can go no further.
ruk::Bool checkAction(ruk::Bool condition, const char* expression, const char* where);

// Locks the free unit for the action's kind. A unit locked already is reported and keeps
// its lock (false).
ruk::Bool lockUnit(cUnit& unit, ActionTypes type, const char* where);
// Frees the unit when the action ends; a unit that is not locked is reported.
void unlockUnit(cUnit& unit, const char* where);
// Frees the unit when the kind holds it; another action's lock stays.
void releaseOwnLock(cUnit& unit, ActionTypes type);
// A building action taken down with the level: its unit loses the kind's lock and the
// action lets go of it; the dust goes. Nothing comes back.
void dropBuildingUnit(cUnitPtr& unit, ActionTypes type, cBuildDust& dust);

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

// Seconds of the last frame, already scaled by the time speed.
ruk::Float frameTime();

// A bag record as the level save writes it (flag, count, id and count per item); a
// damaged one is refused naming the field.
cGameResources readBag(cRecordReader& in, const char* field);
// Seconds: a value that is not a finite number is refused.
ruk::Float readSeconds(cRecordReader& in, const char* field);

// One tick of an action that runs on its unit for a set time: the base tick, then the
// frame's seconds. An action without its unit (read from a save without it) gives itself
// up; one whose time is up finishes. True while it runs on.
ruk::Bool tickTimedAction(ActionItem& action, const cUnitPtr& unit, ruk::Float& elapsed, ruk::Float time);
// The cells of the rectangle of that size from the first cell lose their water; each one
// not listed yet joins the level's changed cells, shown as a lot.
void dryCells(cGameBase& level, const ruk::Vector2& first, const ruk::Vector2& size);
// The start of a timed action's record: its unit, its duration and the seconds counted.
void saveTimedUnit(Ogre::DataStream& saver, const cUnitPtr& unit, const std::map<cUnitPtr, ruk::Int>& unitsIDs,
                   ruk::Float time, ruk::Float elapsed);
// Reads that start; the caller takes the unit only once the rest of its record is read.
cUnitPtr loadTimedUnit(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units, cRecordReader& in,
                       ruk::Float& time, ruk::Float& elapsed);

// Garbage and disasters: clearing them costs money and yields nothing.
ruk::Bool isWasteUnit(const cUnit& unit);
// The stone and the sand platform on the water.
ruk::Bool isPlatformUnit(const cUnit& unit);
// A new unit of the named type built on the level at the map point, the player's, idle,
// with its anchor cell set, fitted to the zoom and sorted into its draw layer.
cUnitPtr placeUnit(cGameBase& level, const ruk::String& type_name, const ruk::Vector2& map_point,
                   const ruk::Vector2& cell);
