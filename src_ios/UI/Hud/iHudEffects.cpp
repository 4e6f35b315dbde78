/*
 * Both pointers start null, so callers of installed() must expect null.
 */
#include "UI/Hud/iHudEffects.h"

iHudEffects* iHudEffects::ms_installed = nullptr;
iUnitPanel* iUnitPanel::ms_installed = nullptr;
