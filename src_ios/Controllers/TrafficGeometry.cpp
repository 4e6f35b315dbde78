/*
 * Turns positions and directions into cells and movement states, and makes the traffic's units. A
 * direction becomes an angle, the angle a sector and the sector a state; a position is rounded
 * before the level is asked for its cell.
 */
#include "Controllers/TrafficGeometry.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include <cmath>

using namespace ruk;

// Adding half a sector lets plain division find the nearest centre. With 12 sectors, 350 degrees
// becomes 365, wraps to 5 and gives sector 0, while 20 becomes 35 and gives sector 1.
Int getDirIndex(Float angle, Int n)
{
    const Float sector = Ogre::Math::TWO_PI / static_cast<Float>(n);
    Float a = angle + sector / 2;
    if (a >= Ogre::Math::TWO_PI)
        a -= Ogre::Math::TWO_PI;
    return static_cast<Int>(std::floor(a / sector));
}

eUnitState movementState(const Vector2& dir, Int sectors)
{
    Float angle = getDirAngle(dir);
    if (angle < 0)
        angle += Ogre::Math::TWO_PI;
    // Four sectors take every third of the twelve states.
    const Int step = US_MOVE11 - US_MOVE00 + 1;
    // The clamp keeps a rounding error in the angle from picking a state outside the movement
    // states.
    const Int index = std::max(0, std::min(sectors - 1, getDirIndex(angle, sectors)));
    // With 4 sectors the stride is 12 / 4 = 3, so sector 2 gives US_MOVE00 + 6; with 12 sectors
    // the stride is 1.
    return static_cast<eUnitState>(US_MOVE00 + index * (step / sectors));
}

cUnitPtr cellNear(const cGameBase& level, const Vector2& pos)
{
    return level.getCell(Vector2(std::round(pos.x), std::round(pos.y)));
}

cUnitPtr roadCellNear(const cGameBase& level, const Vector2& pos, Int road_type)
{
    cUnitPtr cell = cellNear(level, pos);
    return cell && cell->typeId() == road_type ? cell : cUnitPtr();
}

Int roadCellType()
{
    const cUnitsConfig* units = cUnitsConfig::getSingletonPtr();
    return units ? units->findUnitType(UNIT_TYPE_ROAD_CELL) : -1;
}

void trafficTypes(const char* category, std::list<cUnitTypePtr>& types)
{
    RUK_TRY
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    // The category is looked up first, so an unknown one leaves the list as it was.
    if (units.findUnitCategory(category) >= 0)
        units.getUnitTypesByCategory(types, category);
    RUK_CATCH("void trafficTypes( const char* category, std::list<cUnitTypePtr>& types )")
}

cUnitPtr makeTrafficUnit(cGameBase& level, const char* id, Int type)
{
    RUK_TRY
    cUnitPtr unit = cUnit::createUnit(&level, id, type, 0, Vector2::ZERO);
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
    {
        unit->initStates();
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
    }
    return unit;
    RUK_CATCH("cUnitPtr makeTrafficUnit( cGameBase& level, const char* id, Int type )")
}

String cellText(const Vector2& pos)
{
    return "(" + std::to_string(static_cast<Int>(std::round(pos.x))) + ", " +
           std::to_string(static_cast<Int>(std::round(pos.y))) + ")";
}
