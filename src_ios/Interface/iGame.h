#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include "utils/cRect.h"
#include <cstddef>

class cUnitView;

// The unit action panel as the unit views use it: it opens for one unit view at a time.
class iToolPanel
{
public:
    virtual ~iToolPanel() {}
    // Opens the panel for the unit; the panel selects the unit view.
    virtual void start(cUnitView* unit_view) = 0;
    // Closes the panel and unselects its unit view.
    virtual void stop() = 0;
    // The pointer lies over one of the panel's visible action buttons.
    virtual ruk::Bool isMouseOver() = 0;
    // The panel and the views above it are visible.
    virtual ruk::Bool isShown() const = 0;
    // The unit view the panel shows, null when none.
    virtual cUnitView* getUnitView() const = 0;
    // The panel takes the colour the selected unit is drawn in now.
    virtual void updateUnitColor() = 0;
    // The box around the action buttons on the screen; false while none shows.
    virtual ruk::Bool getButtonsBox(ruk::cRect&) const { return false; }
};

// What the unit views ask of the running level object. The level object installs itself
// while it runs; until then every request goes to a stand-in: an inactive level that
// drags nothing, has no tool panel and leaves treasures where they are.
class iGame
{
public:
    // The level's mouse interaction: none, or a press held on the field.
    enum eMouseState
    {
        MOUSE_NONE = 0,
        MOUSE_PRESSED = 4
    };

    virtual ~iGame() {}

    // The level does its per-frame work (and the units play their sounds).
    virtual ruk::Bool isActive() const = 0;
    // The player drags a house to build it.
    virtual ruk::Bool isDragging() const = 0;
    // The house being placed covers the screen point; a level without one has none.
    virtual ruk::Bool isDragHouseAt(const ruk::Vector2&) const { return false; }
    virtual ruk::Int getMouseState() const = 0;
    virtual void setMouseState(ruk::Int state) = 0;
    // The player's pick-up of a treasure: its reward, and the unit goes.
    virtual void pickupTreasure(cUnitPtr unit) = 0;
    // Hides the debug text of the cell under the pointer.
    virtual void cheatHideCellPos() = 0;
    // Null when the level has none.
    virtual iToolPanel* getToolPanel() = 0;
    // The screen point of the HUD's money counter, where rent coins land; a level without
    // a counter takes the configured "fly_rent_dst_pos".
    virtual ruk::Vector2 getFlyRentDstPos();
    // A rent coin has arrived at the counter; a level without a counter shows nothing.
    virtual void startRentAddedEffect() {}
    // Opens or closes the level's build panel; a level without one does nothing.
    virtual void openHousePanel(ruk::Bool) {}
    // A press on an inactive game button: the level may tell the player that workers are
    // short. A level without that tip does nothing.
    virtual void checkWorkersTutorial() {}
    // A unit was pulled down: the level keeps the flag in its save. A level without a save
    // keeps nothing.
    virtual void setUnitDestroyed(ruk::Bool) {}
    // A treasure whose time is up leaves the field and the level's count; a level without
    // treasures leaves it where it is.
    virtual void destroyTreasure(cUnitPtr) {}
    // The screen boxes of the controls and tips shown over the field, which the units'
    // bubbles keep clear of: at most room of them; returns how many it wrote. A level
    // without any has none.
    virtual size_t fieldControlBoxes(ruk::cRect*, size_t) const { return 0; }

    // The installed level object, or the stand-in; never null.
    static iGame* instance();
    // A level object is installed.
    static ruk::Bool isRunning();
    // Null puts the stand-in back; the caller keeps ownership.
    static void install(iGame* game);
};
