#pragma once
#include "core/rukTypes.h"

class cGameResources;

// The state of one level. So far only what the unit model asks of the level: the unit
// types read when the first level is made, the reaction to a change of the level's own
// bag and the ecology value.
class cGameBase
{
public:
    cGameBase();
    virtual ~cGameBase();

    // The level being played, null between levels; at most one level exists at a time.
    static cGameBase* getRunningLevel();

    virtual void onResourcesChanged(cGameResources* res);
    // An action of the level's game controller has finished; it has left the table.
    virtual void onActionFinished();
    // The player's command: a level waiting for the first move goes into play.
    virtual void runLevel();

    // The level's ecology value.
    ruk::Int m_eco_value;

private:
    static cGameBase* ms_running;
};
