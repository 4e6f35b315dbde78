#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include <boost/shared_ptr.hpp>

namespace ruk
{
class cView;
}
class cUnitType;
typedef boost::shared_ptr<cUnitType> cUnitTypePtr;

class cUnitView;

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
    // The pointer is on a house button of the build panel: what building the type gives.
    virtual void showBuildUnitTip(ruk::cView* button, cUnitTypePtr unit_type) = 0;
    // The pointer is on a tab of the build panel: the tab's category, 0 to 3.
    virtual void showBuildCategoryTip(ruk::cView* tab, ruk::Int category) = 0;
    // Hides every tip that does not belong to a unit.
    virtual void hideAllNotUnitTips() = 0;

    // The installed tooltips, or the stand-in.
    static iTooltips& get();
    // Null puts the stand-in back.
    static void install(iTooltips* tooltips);

private:
    static iTooltips* ms_installed;
};
