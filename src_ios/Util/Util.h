#pragma once
// Helpers shared by the level, its units and its screens: the binary save records,
// the current profile's level save, price rounding and number texts.
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include <OgreDataStream.h>

// Save records are little-endian with no padding: 4 bytes per Int, 1 byte per Bool.
void saveInt(Ogre::DataStream& saver, ruk::Int value);
void saveBool(Ogre::DataStream& saver, ruk::Bool value);
// A stream that ends early leaves the value as passed in.
ruk::Int loadInt(Ogre::DataStream& loader, ruk::Int value = 0);
ruk::Bool loadBool(Ogre::DataStream& loader, ruk::Bool value = false);
// A float32 by its bit pattern, little-endian.
void saveFloat(Ogre::DataStream& saver, ruk::Float value);
ruk::Float loadFloat(Ogre::DataStream& loader, ruk::Float value = 0);
// The bytes between the read position and the end of the stream.
size_t bytesLeft(Ogre::DataStream& loader);

// A string record: its byte count as Int, then the bytes without a terminator.
void saveString(Ogre::DataStream& saver, const ruk::String& str);
// Throws when the record's length is negative or runs past the end of the stream.
ruk::String loadString(Ogre::DataStream& loader);

// The current profile's level save: its ID text + ".save" in the profiles folder, beside
// the profile's own files. Fails when no profile is current.
ruk::String getBinarySaveName();
ruk::Bool hasBinarySave();
// Removes the level save when there is one.
void deleteBinarySave();

// A whole number from min up to max - 1, drawn with Ogre::Math::RangeRandom; min when
// max is not above min.
ruk::Int randomInt(const ruk::Int& min, const ruk::Int& max);
// A number from range.x to range.y, both ends possible (Ogre::Math::RangeRandom).
ruk::Float randomInRange(const ruk::Vector2& range);
// randomInt over a level file's range: both bounds truncated toward zero first.
ruk::Int randomWhole(const ruk::Vector2& range);

// The price rounded to the nearest multiple of 5, halves away from zero.
ruk::Int roundPrice(ruk::Float price);
// The integer part of value + 0.5, truncated toward zero (-0.7 gives 0); clamped where the
// conversion would leave the Int range.
ruk::Int roundHalfUp(ruk::Float value);
// The whole part of a cell coordinate, toward zero.
inline ruk::Int whole(ruk::Float value) { return static_cast<ruk::Int>(value); }

ruk::UTFString toUTFString(ruk::Int value);
// "MM:SS", or "HH:MM:SS" when show_hours is set and there is at least one hour.
ruk::UTFString convertTimeToStr(ruk::Int seconds, ruk::Bool show_hours);
// A short text of a goal number: 999, 1.2k, 100k, 1m, "---".
ruk::UTFString convertGoalParam(const ruk::Int& param, ruk::Bool use_floor);

// Orders a draw layer along its units' edges: every unit gets its place (m_sort_index)
// before the units in front of it; unlinked units end in reverse list order. False when
// the edges form a cycle.
ruk::Bool topological_sort(tUnitsPtrList& node_list);
// Visits v and the units in front of it; true when a cycle was met.
ruk::Bool dfs(cUnitPtr v, tUnitsPtrList& nodes_stack);
