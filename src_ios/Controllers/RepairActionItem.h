#pragma once
#include "Controllers/RepairEffect.h"
#include "Level/cGameResources.h"

// Repair of a damaged unit for money and lent workers, under a progress bar with a cancel
// button and the repair tiles. At half time the unit shows its idle look undimmed; when the
// last tile is gone it is no longer damaged, the workers come back, the flying texts show
// its people and power, and the goals and awards count the repair. A cancel gives the whole
// price back and leaves the unit damaged and dimmed.
class RepairActionItem : public RepairEffect
{
public:
    RepairActionItem();
    RepairActionItem(cUnitPtr unit);

    // A repair that cannot go on (a type that takes no damage, no price, no time, a locked
    // unit, no cell around it) is reported and leaves without taking anything.
    void start() override;
    void Update() override;
    void cancel() override;
    void finish() override;
    void makeVisualRepair() override;

    const cGameResources& getCost() const { return m_cost; }
    const cGameResources& getLentMen() const { return m_men; }

protected:
    static const ruk::Int PROGRESS_ICON = 8;

    // After the elapsed time: the effect record, then the lent men and the cost.
    void saveRecord(Ogre::DataStream& saver) override;
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    void resumeUnit(cRecordReader& in) override;
    // The bar with its cancel button over the unit, and the unit locked.
    void showRunning();

    cGameResources m_men;
    cGameResources m_cost;
};
