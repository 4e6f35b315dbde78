#pragma once
#include "ui/views/cView.h"

// The level results window. For now it is an empty, hidden view of the level.
class cLevelAchievements : public ruk::cView
{
public:
    explicit cLevelAchievements(ruk::cView* parent);

    // Fills and opens the window for the level that has just ended.
    virtual void start();
};
