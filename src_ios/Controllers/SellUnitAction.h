#pragma once
#include "Controllers/ActionItem.h"

// Sale of the player's unit, fast or slow: the unit is locked under a progress bar with a
// cancel button; when the time is up it stops being the player's and is sold, its price
// paid into the level's money. The sale costs nothing, so a cancel refunds nothing.
class SellUnitAction : public ActionItem
{
public:
    SellUnitAction();
    SellUnitAction(cUnitPtr unit, ruk::Bool is_fast);

    void start() override;
    void Update() override;
    void cancel() override;
    void destroy() override;
    // After the header: unit, duration, elapsed time and the fast flag (13 bytes).
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override;
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) override;
    // Not clamped: negative once the time is up.
    ruk::Float getTimeLeft() override;
    void finish() override;

    const cUnitPtr& getUnit() const { return m_unit; }
    ruk::Float getElapsed() const { return m_elapsed; }

protected:
    // The progress bar icon of a sale.
    static const ruk::Int PROGRESS_ICON = 9;

    cUnitPtr m_unit;
    ruk::Float m_time;
    ruk::Float m_elapsed;
    ruk::Bool m_is_fast;
};
