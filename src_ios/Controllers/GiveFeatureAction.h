#pragma once
#include "Controllers/RepairEffect.h"

// Gives the unit its next power feature (true) or eco feature (false).
class GiveFeatureAction : public RepairEffect
{
public:
    GiveFeatureAction();
    GiveFeatureAction(cUnitPtr unit, ruk::Bool is_power_feature);

protected:
    ruk::Bool m_is_power_feature;
};
