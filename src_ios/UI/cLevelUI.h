#pragma once
#include "ui/views/cView.h"

class cGame;

// The level HUD. For now it is an empty view that the level shows and hides with itself;
// while it exists the HUD effects factory puts its copies under it.
class cLevelUI : public ruk::cView
{
public:
    explicit cLevelUI(cGame* parent);
    ~cLevelUI() override;
};
