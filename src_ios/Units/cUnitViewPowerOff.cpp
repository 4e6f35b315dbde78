// A unit that loses its power flickers between lit and dim, more often dim as the time
// passes, and ends dimmed.
#include "UI/Hud/iHudEffects.h"
#include "Units/cUnitView.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include <OgreMath.h>

using namespace ruk;

void cUnitView::startPowerOffEffect()
{
    RUK_TRY
    const cGameConfig& config = cGameConfig::loaded();
    // Without a flicker time the unit goes dim at once.
    if (config.power_off_time <= 0)
    {
        stopPowerOffEffect();
        return;
    }
    m_powerOffTime = config.power_off_time;
    m_powerOffBlink = config.power_off_dt;
    m_powerOffChance = 0;
    RUK_CATCH("void cUnitView::startPowerOffEffect()")
}

void cUnitView::processPowerOffEffect(const Float& dt)
{
    RUK_TRY
    m_powerOffTime -= dt;
    m_powerOffBlink -= dt;
    if (m_powerOffTime <= 0)
    {
        stopPowerOffEffect();
        return;
    }
    if (m_powerOffBlink > 0)
        return;
    const cGameConfig& config = cGameConfig::loaded();
    setDimmed(m_powerOffChance > Ogre::Math::RangeRandom(0, 1));
    updateDimmish();
    m_powerOffChance = 1 - m_powerOffTime / config.power_off_time;
    m_powerOffBlink = config.power_off_dt;
    RUK_CATCH("void cUnitView::processPowerOffEffect( const Float& dt )")
}

void cUnitView::stopPowerOffEffect()
{
    RUK_TRY
    m_powerOffTime = 0;
    setDimmed(true);
    updateDimmish();
    // The action panel's mark takes the dim colour when it shows this unit.
    if (iUnitPanel* panel = iUnitPanel::installed())
        if (cUnitPtr unit = getUnit())
            panel->updateUnitColor(unit);
    RUK_CATCH("void cUnitView::stopPowerOffEffect()")
}
