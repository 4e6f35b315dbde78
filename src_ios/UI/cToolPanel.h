#pragma once
#include "ui/views/cView.h"

class cGame;

// The unit action panel. For now it is an empty view under the level HUD that knows its
// level.
class cToolPanel : public ruk::cView
{
public:
    explicit cToolPanel(ruk::cView* parent);

    cGame* m_game;
};
