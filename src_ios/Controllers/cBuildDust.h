#pragma once
#include "Units/UnitPtr.h"
#include "Util/cZoomObj.h"
#include "core/rukTypes.h"
#include "ui/views/core/cPicture.h"
#include <vector>

// The dust over the cells of a unit that is being built: one picture per cell of its
// footprint, from a configured share of the action's time to its end. Before the dust
// the unit's build look stays whole; from then on it follows the dust's share of time.
class cBuildDust
{
public:
    cBuildDust();

    // The dust of an action of time seconds, not shown yet.
    void plan(ruk::Float time);
    // Whether the dust is due at the elapsed time and not shown yet.
    ruk::Bool isDue(ruk::Float elapsed) const { return !m_started && elapsed >= m_start_time; }
    ruk::Bool isStarted() const { return m_started; }
    // The share of the dust's time spent, 0 before the dust.
    ruk::Float effect(ruk::Float elapsed) const;
    // Shows a picture over each cell of the unit at the depth, each at a random point of
    // its animation; marks the dust shown even when the particle look is off and nothing shows.
    void start(const cUnit& unit, ruk::Float deep);
    void setDeep(ruk::Float deep);
    // Hands the pictures to the deferred deletion.
    void stop();

    const std::vector<cZoomObjT<ruk::cPicture>*>& getViews() const { return m_views; }
    ruk::Float getStartTime() const { return m_start_time; }

private:
    std::vector<cZoomObjT<ruk::cPicture>*> m_views;
    ruk::Float m_start_time;
    ruk::Float m_duration;
    ruk::Bool m_started;
};
