#pragma once
#include "Controllers/TimedUnitAction.h"

// Sale of the player's unit, fast or slow: the unit is locked under a progress bar with a
// cancel button; when the time is up it stops being the player's and is sold, its price
// paid into the level's money. The sale costs nothing, so a cancel refunds nothing.
class SellUnitAction : public TimedUnitAction
{
public:
    SellUnitAction();
    SellUnitAction(cUnitPtr unit, ruk::Bool is_fast);

    void start() override;
    void Update() override;
    void cancel() override;
    void finish() override;

protected:
    // After the elapsed time: the fast flag (13 bytes after the header).
    void saveRecord(Ogre::DataStream& saver) override;
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    // The unit held under its bar and cancel button.
    void resumeUnit(cRecordReader& in) override;

    // The progress bar icon of a sale.
    static const ruk::Int PROGRESS_ICON = 9;

    ruk::Bool m_is_fast;
};
