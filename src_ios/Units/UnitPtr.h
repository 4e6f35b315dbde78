#pragma once
// The handles by which the level, its actions and its views hold units.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <list>
#include <vector>

class cUnit;

typedef boost::shared_ptr<cUnit> cUnitPtr;
// Does not keep the unit alive: neighbour lists, the tutorial's clickable units.
typedef boost::weak_ptr<cUnit> cUnitWPtr;
typedef std::list<cUnitPtr> tUnitsPtrList;
typedef std::vector<cUnitPtr> tUnitsPtrVector;
