#pragma once
// Directions and cell lookups shared by the vehicles and the pedestrians on the roads.
#include "Config/GameStatics.h"
#include "Units/UnitPtr.h"
#include "Units/cUnitType.h"
#include "core/rukTypes.h"
#include <OgreMath.h>
#include <algorithm>
#include <list>

// How far in front of the cells under it a moving unit is drawn.
const ruk::Float DEEP_STEP = 0.1f;

class cGameBase;

// The angle of a direction in (-pi, pi]; 0 for a direction without length.
inline ruk::Float getDirAngle(ruk::Vector2 dir)
{
    if (!(dir.length() > 0))
        return 0;
    dir.normalise();
    const ruk::Float angle = Ogre::Math::ACos(std::max(-1.0f, std::min(1.0f, dir.x))).valueRadians();
    return dir.y < 0 ? -angle : angle;
}

// The sector of an angle in [0, 2 pi) among n equal sectors, sector 0 centred on angle 0.
ruk::Int getDirIndex(ruk::Float angle, ruk::Int n);

// The movement state for a direction among the twelve "move00" to "move11" (sectors of
// 30 degrees) or, with four sectors, "move00", "move03", "move06" and "move09".
eUnitState movementState(const ruk::Vector2& dir, ruk::Int sectors);

// Quarter turns, exact: the first as a rotation by +pi/2 turns (1, 0) into (0, -1), the
// second as one by -pi/2 turns it into (0, 1).
inline ruk::Vector2 turnPlus(const ruk::Vector2& v) { return ruk::Vector2(v.y, -v.x); }
inline ruk::Vector2 turnMinus(const ruk::Vector2& v) { return ruk::Vector2(-v.y, v.x); }

// The level's cell at a position built from directions, each coordinate rounded to the
// nearest whole number first; empty when there is none.
cUnitPtr cellNear(const cGameBase& level, const ruk::Vector2& pos);
// The same, only a road cell: a cell of the type road_type (see roadCellType).
cUnitPtr roadCellNear(const cGameBase& level, const ruk::Vector2& pos, ruk::Int road_type);
// The type id of "RoadCell", -1 when the unit types have none.
ruk::Int roadCellType();

// The road kinds of road cells.
enum eRoadKind
{
    ROAD_LANE = 0,
    ROAD_ENTRY = 1,
    ROAD_EXIT = 2,
    ROAD_CROSSING = 3
};

// The unit types of the category in ascending id, none when the descriptions have no
// type of it.
void trafficTypes(const char* category, std::list<cUnitTypePtr>& types);

// A vehicle or pedestrian of the type for the level, placed later by its mover; with the
// zoom on, its view states are set up to follow the field.
cUnitPtr makeTrafficUnit(cGameBase& level, const char* id, ruk::Int type);
// "(x, y)" of a cell position, for messages.
ruk::String cellText(const ruk::Vector2& pos);
