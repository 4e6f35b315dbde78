#pragma once
#include "Controllers/TrafficAction.h"

// What the vehicle and pedestrian movers share: the moving unit, disabled while the mover
// is paused and gone when the mover finishes or is destroyed.
class TrafficMoveAction : public TrafficAction
{
public:
    void pause() override;
    void unpause() override;
    void destroy() override;
    void finish() override;

    // The vehicle or pedestrian, empty once it has gone.
    const cUnitPtr& getUnit() const { return m_unit; }

protected:
    TrafficMoveAction(ActionTypes type, cUnitPtr unit);
    // Hides the unit and lets it go; movers drop what else they hold here too.
    virtual void release();
    // The unit's current upgrade, with its speeds; a unit without one is logged and the
    // mover finishes.
    cUnitUpgradePtr movingUpgrade();
    // Gives the unit the depth unless it has it already: a new depth re-sorts the drawing.
    void placeDeep(ruk::Float deep);

    cUnitPtr m_unit;
};
