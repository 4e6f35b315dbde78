#pragma once
#include "Controllers/JournalAction.h"
#include "Controllers/cBuildDust.h"
#include "Level/cGameResources.h"

// The demolition of a building, a platform, garbage or a disaster. It lends the unit's
// men (and takes the clearing money of garbage and disasters) for the demolition time;
// the unit shakes in its destroy look under a progress bar and dust, its features fade
// out and then its demolition visual runs down. At the end the unit leaves the field,
// the men come back, a building pays out, the disaster the unit names starts to clear
// and a platform leaves a dry deck to build on. A cancel gives everything back.
class DestroyActionItem : public JournalAction
{
public:
    // What the demolished unit takes from the level's figures, as the rising texts show.
    struct sParamsChange
    {
        ruk::Int eco;
        ruk::Int ppl;
        ruk::Int power;
    };

    DestroyActionItem();
    DestroyActionItem(cUnitPtr unit);

    void start() override;
    void Update() override;
    void cancel() override;
    void destroy() override;
    // After the header: unit, duration, elapsed time, the cost and men bags and the
    // previous state.
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override;
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) override;
    // Not clamped.
    ruk::Float getTimeLeft() override;
    void finish() override;

    // A damaged unit changes only the ecology.
    sParamsChange paramsChange() const;
    // The unit's look at the elapsed time: in the first phase its features fade out, then
    // the demolition visual runs from 1 down to 0.
    struct sLook
    {
        ruk::Bool hiding;
        ruk::Float value;
    };
    sLook look() const;

    const cUnitPtr& getUnit() const { return m_unit; }
    ruk::Float getElapsed() const { return m_elapsed; }
    const cBuildDust& getDust() const { return m_dust; }

protected:
    // Shaking, the dust over the unit's cells and the two phases of the time.
    void startDestroyEffect();
    void updateSmokeDeep();
    // The unit whole and still again, the dust gone.
    void stopDestroyEffect();
    // The demolition's own lock is freed; another action's stays.
    void releaseLock();
    // The level-3 tutorial clicks the tutorial house for the player.
    void clickTutorialHouse(cGameBase& level);
    // The disaster the unit names starts to clear.
    void removeDisaster(cGameBase& level);
    // A dry deck where the platform stood; on level 1 the build panel offers it.
    void leavePlatform(cGameBase& level, const ruk::Vector2& anchor, const ruk::Vector2& first_cell);

    ruk::Float m_time;
    ruk::Float m_elapsed;
    cGameResources m_cost;
    cGameResources m_men;
    eUnitState m_prev_state;
    cBuildDust m_dust;
    ruk::Float m_hide_time;
    ruk::Float m_break_time;
};
