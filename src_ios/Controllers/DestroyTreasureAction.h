#pragma once
#include "Controllers/ActionItem.h"

// The life of a treasure on the field: after its live time it fades out over its show
// time and the level takes it away. It holds the treasure weakly; a treasure picked up
// meanwhile ends the life without a second removal.
class DestroyTreasureAction : public ActionItem
{
public:
    DestroyTreasureAction();
    DestroyTreasureAction(cUnitPtr cell_unit, const ruk::Float& live_time);

    void start() override;
    void Update() override;
    // After the header: the treasure (-1 once it is gone), the live time, the fade time and
    // the seconds left (26 bytes in all).
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override;
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) override;
    void finish() override;

    ruk::Float getRemaining() const { return m_remaining; }

protected:
    // The treasure while it is on the field, empty once it is gone.
    cUnitPtr liveTreasure() const;

    cUnitWPtr m_unit;
    ruk::Float m_remaining;
    ruk::Float m_live_time;
    ruk::Float m_fade_time;
};
