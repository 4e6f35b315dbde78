#pragma once
#include "Controllers/TimedUnitAction.h"
#include "Controllers/cBuildDust.h"
#include "Level/cGameResources.h"
#include <utility>
#include <vector>

// The construction of a unit the player dropped on the field. It pays the price of the
// unit's first upgrade, lends its men for the build time and shows the unit in its build
// look under a progress bar with a cancel button, with dust over its cells late in the
// build. When the time is up the men come back and the unit works: it shows what it
// brings, counts for the goals and awards and starts its rent cycle. A cancel gives back
// the price's money and men and takes the unit off the field; the lot is free again.
class BuildActionItem : public TimedUnitAction
{
public:
    // A neighbour whose rent the built unit changes, and by how much.
    typedef std::vector<std::pair<cUnitPtr, ruk::Int>> tRentChanges;

    BuildActionItem();
    // The lot is not kept: the unit stands on it already.
    BuildActionItem(cUnitPtr unit, cUnitPtr lot);

    void start() override;
    void Update() override;
    void cancel() override;
    // The dust goes and the unit is let go.
    void destroy() override;
    void finish() override;
    // The type id, the first cell and the position of the unit besides the common part.
    void fillJournal(sJournalItem* item) override;

    // The houses and shops around the unit whose rent its ecology side effect changes, in
    // the level's unit order, each with its non-zero change.
    tRentChanges ecoRentChanges() const;
    // "+n" for a gain, "-n" for a loss.
    static ruk::UTFString rentChangeText(ruk::Int change);

    const cBuildDust& getDust() const { return m_dust; }

protected:
    static const ruk::Int PROGRESS_ICON = 0;

    // After the elapsed time: the men and money bags.
    void saveRecord(Ogre::DataStream& saver) override;
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    // The unit in its build look under the bar.
    void resumeUnit(cRecordReader& in) override;

    // The unit's build look: whole until the dust, then fading with the dust's time.
    void showBuildLook();
    // The level's level-2 tutorial unit is clicked for the player once it works.
    void clickTutorialUnit(cGameBase& level);
    // Frees the cells under a finished deck of their water.
    void drainCells(cGameBase& level);
    // The rising texts of the rent changes around the unit.
    void showEcoRentTexts(cGameBase& level);

    cGameResources m_men;
    cGameResources m_money;
    cBuildDust m_dust;
};
