#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"

class cGameResources;

// The HUD effects the units start: money flying to or from the counter and the rising
// rent text. The HUD effects factory (cGameUI) serves them while it has a level HUD to put
// them under; with none installed nothing shows.
class iHudEffects
{
public:
    virtual ~iHudEffects() {}
    // Resources flying from the screen position pos: a gain when inc, else a loss.
    virtual void startChangeResourcesEffect(const ruk::Vector2& pos, const cGameResources& res, ruk::Bool inc) = 0;
    // A rising text made at the model position, shown at the screen position and
    // following the zoom.
    virtual void showFlyRentText(const ruk::Vector2& model_pos, const ruk::Vector2& screen_pos,
                                 const ruk::UTFString& text) = 0;

    static iHudEffects* installed() { return ms_installed; }
    static void install(iHudEffects* effects) { ms_installed = effects; }

private:
    static iHudEffects* ms_installed;
};

// The unit action panel as the units see it; installed while it exists.
class iUnitPanel
{
public:
    virtual ~iUnitPanel() {}
    // The unit got its power back: the panel recolours it when it is the one shown.
    virtual void updateUnitColor(cUnitPtr unit) = 0;

    static iUnitPanel* installed() { return ms_installed; }
    static void install(iUnitPanel* panel) { ms_installed = panel; }

private:
    static iUnitPanel* ms_installed;
};
