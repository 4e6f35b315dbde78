#pragma once
#include "Controllers/JournalAction.h"

// The clearing of a disaster whose demolition finished: the disaster shows its destroy
// look and fades out over the configured time, then leaves the field and the lots under
// it show again. It costs nothing and shows no bar.
class RemoveDisasterAction : public JournalAction
{
public:
    RemoveDisasterAction();
    RemoveDisasterAction(cUnitPtr unit);

    void start() override;
    void Update() override;
    void cancel() override;
    void destroy() override;
    // After the header: unit, duration and elapsed time (22 bytes in all).
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override;
    // Shows the fade reached at once.
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) override;
    // Not clamped.
    ruk::Float getTimeLeft() override;
    void finish() override;

    const cUnitPtr& getUnit() const { return m_unit; }

protected:
    void showFade();

    ruk::Float m_time;
    ruk::Float m_elapsed;
};
