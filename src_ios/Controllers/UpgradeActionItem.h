#pragma once
#include "Controllers/ActionItem.h"
#include "Controllers/cBuildDust.h"
#include "Level/cGameResources.h"

// Raises a unit to its next upgrade level over the next level's upgrade time, paying its
// price and lending its men. The unit shows its upgrade look, or its build look under dust
// on the way to the type's last level, and its special progress moves from the current
// level's mark to the next one. It shows no bar of its own and cannot be cancelled by the
// player.
class UpgradeActionItem : public ActionItem
{
public:
    UpgradeActionItem();
    UpgradeActionItem(cUnitPtr unit);

    void start() override;
    void Update() override;
    void cancel() override;
    void destroy() override;
    // After the header: unit, duration, elapsed time, men bag, dust flag and the start
    // mark on the special progress.
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override;
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) override;
    // Not clamped.
    ruk::Float getTimeLeft() override;
    void finish() override;

    const cUnitPtr& getUnit() const { return m_unit; }
    ruk::Float getStartFraction() const { return m_start_fraction; }
    ruk::Bool isWithSmoke() const { return m_with_smoke; }
    const cBuildDust& getDust() const { return m_dust; }

protected:
    // A start that cannot go on: nothing taken, the unit left as it was.
    void refuse();
    // The special progress at the share of this upgrade done.
    void showSpecialProgress(ruk::Float done);
    // The share of the special progress one upgrade takes.
    ruk::Float levelPart() const;

    cUnitPtr m_unit;
    ruk::Float m_time;
    ruk::Float m_elapsed;
    cGameResources m_men;
    ruk::Bool m_with_smoke;
    cBuildDust m_dust;
    ruk::Float m_start_fraction;
};
