#pragma once
#include "ui/views/cView.h"

class cGame;
class cGameResources;

// The level HUD. For now it is an empty view that the level shows and hides with itself;
// while it exists the HUD effects factory puts its copies under it. The level already
// tells it what it will show; until the HUD has its counters, clock and panels, it shows
// nothing of that.
class cLevelUI : public ruk::cView
{
public:
    explicit cLevelUI(cGame* parent);
    ~cLevelUI() override;

    // Start of play: the panels' layouts and the first figures.
    virtual void init() {}
    // The level's men count.
    void update() {}
    // The money and men counts of the level's bag.
    void onResourcesChanged(cGameResources*) {}
    void setPause(ruk::Bool) {}
    void updateGameGoals() {}
    // The clock pulses when the level starts running.
    void startLevelTimeEffect() {}
};
