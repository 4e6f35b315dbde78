#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include "utils/cRect.h"
#include <boost/shared_ptr.hpp>

namespace ruk
{
class cView;
}
class cUnitType;
typedef boost::shared_ptr<cUnitType> cUnitTypePtr;

class cGameResources;
class cUnitView;

// What the game asks of its tooltips. The tooltip manager installs itself while it
// exists; until then there are no tooltips and the callers ask nothing.
class iTooltips
{
public:
    virtual ~iTooltips() {}
    // The unit leaves the level: a tip showing it closes.
    virtual void onUnitDestroy(cUnitPtr unit) = 0;
    // The pointer is on a unit, or its action panel opened: the unit's tip shows.
    virtual void unitHovered(cUnitView* unit_view) = 0;
    // Hides the unit tips.
    virtual void unitUnhovered() = 0;
    // Hides every tip and forgets the selected unit.
    virtual void hideAllTooltips() = 0;
    // Hides the unit tips and the build and message tips; the action tips stay.
    virtual void hideAllUnitTips() = 0;
    // The pointer is on a house button of the build panel: what building the type gives.
    virtual void showBuildUnitTip(ruk::cView* button, cUnitTypePtr unit_type) = 0;
    // The pointer is on a tab of the build panel: the tab's category, 0 to 3.
    virtual void showBuildCategoryTip(ruk::cView* tab, ruk::Int category) = 0;
    // Hides every tip that does not belong to a unit.
    virtual void hideAllNotUnitTips() = 0;
    // Hides the tip of a unit action button and the upgrade tip.
    virtual void hideAllToolBtnTips() = 0;
    // The pointer left a unit action button: every tip hides, the hovered unit is forgotten.
    virtual void toolBtnUnhovered() = 0;
    // The tip of a unit action (a cToolPanel::ACTION_TYPES value) at pos: what the action
    // costs (in) and what it yields (out), a row per resource.
    virtual void showInOutResTip(cUnitView* unit_view, const ruk::Vector2& pos, ruk::Int action_type,
                                 const cGameResources& in, const cGameResources& out) = 0;
    // The tip of a special unit's button at pos: what it starts (title), what that costs
    // and how it changes the unit's power balance (no row for 0).
    virtual void showSpecialTip(cUnitView* unit_view, const ruk::Vector2& pos, const ruk::UTFString& title,
                                const cGameResources& cost, ruk::Int power_effect) = 0;
    // The tip of the HUD's hire button: what it does (title), what it costs and what it
    // brings, beside the button.
    virtual void showHireTip(ruk::cView* button, const ruk::UTFString& title, const cGameResources& cost,
                             const cGameResources& gain) = 0;
    // The tip of the unit's power or eco feature level feature_index, with its price and effects.
    virtual void showUpgradeTip(cUnitView* unit_view, ruk::Int feature_index, ruk::Bool is_power,
                                const ruk::Vector2& pos) = 0;
    // The GUI tip whose text the tag names, at the button.
    virtual void showGuiInfoTip(const ruk::UTFString& tag, ruk::cView* btn) = 0;
    // The goal's message tip with that text, at the goal button.
    virtual void showGoalTip(const ruk::UTFString& text, ruk::cView* btn) = 0;
    // The message tip with that text at a screen point.
    virtual void showInfotip(const ruk::UTFString& msg, const ruk::Vector2& pos) = 0;
    // The player's resources changed: a cost the player cannot pay any more, or can pay
    // now, changes its look in the action tips.
    virtual void onResourcesChanged(cGameResources* res) = 0;
    // The action tips take the pointer (true) or not, as the level resumes or pauses.
    virtual void enableActionBtn(ruk::Bool flag) = 0;
    // The screen box of the tip that is up, with its column; false while none is.
    virtual ruk::Bool getShownTipBox(ruk::cRect&) const { return false; }

    // The installed tooltips; null while there are none, and then nothing is asked.
    static iTooltips* get();
    // Null uninstalls.
    static void install(iTooltips* tooltips);

private:
    static iTooltips* ms_installed;
};
