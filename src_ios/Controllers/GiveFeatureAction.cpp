#include "Controllers/GiveFeatureAction.h"

using namespace ruk;

GiveFeatureAction::GiveFeatureAction() : RepairEffect(), m_is_power_feature(true)
{
    m_type = AT_GIVE_FEATURE;
}

GiveFeatureAction::GiveFeatureAction(cUnitPtr unit, ruk::Bool is_power_feature) : RepairEffect(unit), m_is_power_feature(is_power_feature)
{
    m_type = AT_GIVE_FEATURE;
}
