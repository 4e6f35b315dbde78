#pragma once
#include "Units/UnitPtr.h"

// What the game asks of its tooltips. The tooltip manager installs itself while it
// exists; until then every request goes to a stand-in that does nothing.
class iTooltips
{
public:
    virtual ~iTooltips() {}
    // The unit leaves the level: a tip showing it closes.
    virtual void onUnitDestroy(cUnitPtr unit) = 0;

    // The installed tooltips, or the stand-in.
    static iTooltips& get();
    // Null puts the stand-in back.
    static void install(iTooltips* tooltips);

private:
    static iTooltips* ms_installed;
};
