#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"

class cUnitView;
namespace ruk
{
class cView;
}

// What the game asks of its tooltips. The tooltip manager installs itself while it
// exists; until then every request goes to a stand-in that does nothing.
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
    // The GUI tip whose text the tag names, at the button.
    virtual void showGuiInfoTip(const ruk::UTFString& tag, ruk::cView* btn) = 0;
    // The goal's message tip with that text, at the goal button.
    virtual void showGoalTip(const ruk::UTFString& text, ruk::cView* btn) = 0;

    // The installed tooltips, or the stand-in.
    static iTooltips& get();
    // Null puts the stand-in back.
    static void install(iTooltips* tooltips);

private:
    static iTooltips* ms_installed;
};
