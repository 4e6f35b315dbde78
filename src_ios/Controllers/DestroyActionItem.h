#pragma once
#include "Controllers/TimedUnitAction.h"
#include "Controllers/cBuildDust.h"
#include "Level/cGameResources.h"

// The demolition of a building, a platform, garbage or a disaster. It lends the unit's
// men (and takes the clearing money of garbage and disasters) for the demolition time;
// the unit shakes in its destroy look under a progress bar and dust, its features fade
// out and then its demolition visual runs down. At the end the unit leaves the field,
// the men come back, a building pays out, the disaster the unit names starts to clear
// and a platform leaves a dry deck to build on. A cancel gives everything back.
class DestroyActionItem : public TimedUnitAction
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
    // The unit whole and still again in the state it had, and let go.
    void destroy() override;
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

    const cBuildDust& getDust() const { return m_dust; }

protected:
    // After the elapsed time: the cost and men bags and the previous state.
    void saveRecord(Ogre::DataStream& saver) override;
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    // The unit shaking in its destroy look under the bar and dust.
    void resumeUnit(cRecordReader& in) override;
    // Shaking, the dust over the unit's cells and the two phases of the time.
    void startDestroyEffect();
    void updateSmokeDeep();
    // The unit whole and still again, the dust gone.
    void stopDestroyEffect();
    // The level-3 tutorial clicks the tutorial house for the player.
    void clickTutorialHouse(cGameBase& level);
    // A dry deck where the platform stood; on level 1 the build panel offers it.
    void leavePlatform(cGameBase& level, const ruk::Vector2& anchor, const ruk::Vector2& first_cell);

    cGameResources m_cost;
    cGameResources m_men;
    eUnitState m_prev_state;
    cBuildDust m_dust;
    ruk::Float m_hide_time;
    ruk::Float m_break_time;
};
