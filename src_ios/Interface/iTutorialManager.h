#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"

namespace ruk
{
class cView;
}

// What the game asks of the tutorial manager before the real one exists. The game reaches
// it through instance(), which answers a manager that does nothing until one is
// installed: no tip current or shown, every tip done, none ever shown.
class iTutorialManager
{
public:
    virtual ~iTutorialManager() {}

    // Forgets the state of the previous player: another profile became current.
    virtual void reset() = 0;
    // The tip being shown, -1 when none.
    virtual ruk::Int currentTipId() const = 0;
    // A tip's view exists and is visible and enabled.
    virtual ruk::Bool isTipShown() const = 0;
    virtual ruk::Bool isTipDone(ruk::Int tip) const = 0;
    // Shows the tip pointing at the control (or the unit) when the tutorial lets it;
    // returns whether it was shown.
    virtual ruk::Bool checkAndShow(ruk::Int tip, ruk::Int tip_type, ruk::Bool pause, ruk::cView* control,
                                   cUnitWPtr unit, const ruk::Vector2& offset) = 0;
    // Stops the tip being shown, if any, and marks it done.
    virtual void stopCurrentTip() = 0;
    virtual void setDone(ruk::Int tip) = 0;

    // The installed manager, or the one that does nothing; never null.
    static iTutorialManager* instance();
    // Installs a manager (null puts back the one that does nothing); the caller keeps
    // ownership.
    static void install(iTutorialManager* manager);
};
