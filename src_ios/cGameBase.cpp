#include "cGameBase.h"
#include "Units/cUnitsConfig.h"

cGameBase* cGameBase::ms_running = nullptr;

cGameBase::cGameBase() : m_eco_value(0)
{
    // The unit types are read when the first level of a run is made and kept for good.
    if (!cUnitsConfig::getSingletonPtr())
        new cUnitsConfig();
    ms_running = this;
}

cGameBase::~cGameBase()
{
    if (ms_running == this)
        ms_running = nullptr;
}

cGameBase* cGameBase::getRunningLevel() { return ms_running; }

void cGameBase::onResourcesChanged(cGameResources*) {}

void cGameBase::onActionFinished() {}

void cGameBase::runLevel() {}
