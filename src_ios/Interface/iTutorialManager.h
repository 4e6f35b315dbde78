#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include "utils/cRect.h"

namespace ruk
{
class cView;
}

// What the game asks of the tutorial manager. The manager installs itself while it exists;
// the level's loading makes it when none is installed, so every level has one.
class iTutorialManager
{
public:
    virtual ~iTutorialManager() {}

    // Forgets the state of the previous player: another profile became current.
    virtual void reset() = 0;
    // The tutorial runs for this player: not every tip is done and tips are not switched off.
    virtual ruk::Bool isTutorialOn() const = 0;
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
    // The tip becomes new and waits for the countdown before it may show.
    virtual void setTipPending(ruk::Int tip, ruk::Float countdown) = 0;
    // The tip's countdown starts again from its timer.
    virtual void restartTipTimer(ruk::Int tip) = 0;
    // Drops the tip being shown without marking it done; the level resumes when the tip
    // had paused it.
    virtual void cancelActiveTip() = 0;
    // Whether the tip being shown paused the level.
    virtual ruk::Bool isPausedByTip() const = 0;
    virtual void setPausedByTip(ruk::Bool paused) = 0;
    // The tip being shown paused the level itself: closing a menu over it keeps the pause.
    virtual ruk::Bool getTipPausedGame() const = 0;
    // Shows or hides the view of the tip being shown.
    virtual void showActiveTip(ruk::Bool show) = 0;
    // The tips of that level show again.
    virtual void clearTipsForLevel(ruk::Int level) = 0;
    // Starts the idle hint of a dragged house again.
    virtual void resetDragUnitIdleTip() = 0;
    virtual void setTutorFlag(ruk::Bool flag) = 0;
    // The view the manager follows, null when it has none or it is gone.
    virtual ruk::cView* getTrackedView() = 0;
    // The cell the tip's arrow points at, as the tutorial file gives it; false when the tip
    // has none.
    virtual ruk::Bool getTipArrowCell(ruk::Int tip, ruk::Vector2& cell) const = 0;
    // The screen box of the tip panel on the screen; false while none shows.
    virtual ruk::Bool getShownTipBox(ruk::cRect&) const { return false; }

    // The installed manager, null before the first level or map made one.
    static iTutorialManager* instance();
    // Installs a manager (null for none); the caller keeps ownership.
    static void install(iTutorialManager* manager);
};
