#pragma once
#include "Units/cUnitType.h"
#include "core/rukTypes.h"
#include "Units/UnitPtr.h"
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class ActionItem;

// A unit of the level: a building, garbage, a treasure, a cell, a road tile, a vehicle or
// a pedestrian. So far only what the level's timed actions ask of it: its id and type,
// whom it belongs to, where its view stands and its link to its rent cycle.
class cUnit
{
public:
    cUnit(const ruk::String& id, cUnitTypePtr unit_type);
    virtual ~cUnit();

    virtual const ruk::String& getId() const { return m_id; }
    cUnitTypePtr unitType() const { return m_unit_type; }

    ruk::Bool getPlayer() const { return m_player; }
    void setPlayer(ruk::Bool flag) { m_player = flag; }

    // The unit's live rent cycle, empty when it has none or the cycle is gone.
    boost::shared_ptr<ActionItem> getRentAction() const { return m_rent_action.lock(); }
    void setRentAction(const boost::weak_ptr<ActionItem>& action) { m_rent_action = action; }

    // The view's screen position and where an action's progress bar stands beside it.
    virtual const ruk::Vector2& getPosition() const { return m_position; }
    ruk::Vector2 m_position;
    ruk::Vector2 m_progressOffset;

private:
    ruk::String m_id;
    cUnitTypePtr m_unit_type;
    ruk::Bool m_player;
    boost::weak_ptr<ActionItem> m_rent_action;
};
