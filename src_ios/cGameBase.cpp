#include "cGameBase.h"

cGameBase* cGameBase::ms_running = nullptr;

cGameBase::cGameBase() : m_eco_value(0) { ms_running = this; }

cGameBase::~cGameBase()
{
    if (ms_running == this)
        ms_running = nullptr;
}

cGameBase* cGameBase::getRunningLevel() { return ms_running; }

void cGameBase::onResourcesChanged(cGameResources*) {}
