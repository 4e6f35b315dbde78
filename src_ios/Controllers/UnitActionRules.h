#pragma once
// What the timed actions on units share: the failed checks that stop a step, the lock an
// action holds on its unit while it runs, the price taken from the level with the men
// lent for the action's time, the frame clock, and the fields of their save records.
#include "Controllers/ActionItem.h"
#include "Units/cUnitType.h"
#include "cGameResources.h"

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
