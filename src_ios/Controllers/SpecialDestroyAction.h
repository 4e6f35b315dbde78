#pragma once
#include "Controllers/RepairEffect.h"
#include "Level/cGameResources.h"

class cSpecialProgress;

// One paid stage of the demolition of a special unit, ordered from its special progress:
// it costs the upgrade price of the unit's level and lasts its upgrade time, with the
// price's workers lent until the end. The unit is locked in its destroy look under the
// repair tiles while the special progress fills its part; at half time the unit drops a
// level. The stage that reaches level 0 takes the unit off the field, frees its cells and
// plays a fanfare. It shows no bar of its own and no cancel button.
class SpecialDestroyAction : public RepairEffect
{
public:
    SpecialDestroyAction();
    SpecialDestroyAction(cUnitPtr unit);

    // A stage that cannot go on (a unit at level 0, no time, no price, a locked unit, no
    // cell around it) is reported and leaves without taking anything; the special
    // progress offers its button again.
    void start() override;
    void Update() override;
    // Frees the unit of its lock and offers the button again; nothing comes back.
    void cancel() override;
    void finish() override;
    // The unit drops one level and stands idle.
    void makeVisualRepair() override;

    ruk::Float getProgressStart() const { return m_progress_start; }
    const cGameResources& getLentMen() const { return m_men; }

protected:
    // After the elapsed time: the progress start, the effect record and the lent men.
    void saveRecord(Ogre::DataStream& saver) override;
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    // The unit in the look it had, with the demolition's special progress.
    void resumeUnit(cRecordReader& in) override;
    // The unit's special progress, null when it has none.
    cSpecialProgress* specialProgress() const;
    // The last stage: the unit leaves the field and its cells are free again.
    void removeUnit(cGameBase& level);

    ruk::Float m_progress_start;
    cGameResources m_men;
};
