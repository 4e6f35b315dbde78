#pragma once
#include "Controllers/TimedUnitAction.h"

// The clearing of a disaster whose demolition finished: the disaster shows its destroy
// look and fades out over the configured time, then leaves the field and the lots under
// it show again. It costs nothing and shows no bar.
class RemoveDisasterAction : public TimedUnitAction
{
public:
    RemoveDisasterAction();
    RemoveDisasterAction(cUnitPtr unit);

    void start() override;
    void Update() override;
    void cancel() override;
    void finish() override;

protected:
    // The record is the common part alone (22 bytes in all); the fade divides by its
    // duration.
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    // Shows the fade reached at once.
    void resumeUnit(cRecordReader& in) override;
    void showFade();
};
