#pragma once
#include "Controllers/TimedUnitAction.h"
#include "Controllers/cBuildDust.h"
#include "Level/cGameResources.h"

// Raises a unit to its next upgrade level over the next level's upgrade time, paying its
// price and lending its men. The unit shows its upgrade look, or its build look under dust
// on the way to the type's last level, and its special progress moves from the current
// level's mark to the next one. It shows no bar of its own and cannot be cancelled by the
// player.
class UpgradeActionItem : public TimedUnitAction
{
public:
    UpgradeActionItem();
    UpgradeActionItem(cUnitPtr unit);

    void start() override;
    void Update() override;
    void cancel() override;
    // The dust goes and the unit is let go.
    void destroy() override;
    void finish() override;

    ruk::Float getStartFraction() const { return m_start_fraction; }
    ruk::Bool isWithSmoke() const { return m_with_smoke; }
    const cBuildDust& getDust() const { return m_dust; }

protected:
    // After the elapsed time: the men bag, the dust flag and the start mark on the special
    // progress.
    void saveRecord(Ogre::DataStream& saver) override;
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    // The unit in its upgrade or build look.
    void resumeUnit(cRecordReader& in) override;
    // A start that cannot go on: nothing taken, the unit left as it was.
    void refuse();
    // The special progress at the share of this upgrade done.
    void showSpecialProgress(ruk::Float done);
    // The share of the special progress one upgrade takes.
    ruk::Float levelPart() const;

    cGameResources m_men;
    ruk::Bool m_with_smoke;
    cBuildDust m_dust;
    ruk::Float m_start_fraction;
};
