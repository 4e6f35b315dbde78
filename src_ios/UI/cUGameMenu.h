#pragma once
#include "utils/cSingleton.h"

// The in-game menu, one for the whole run. For now it only remembers whether it is shown;
// a level makes it when none exists and hides it, and shows it when the player asks for it.
class cUGameMenu : public ruk::cSingleton<cUGameMenu>
{
public:
    cUGameMenu() : m_shown(false) {}

    void show() { m_shown = true; }
    void hide() { m_shown = false; }
    bool isShown() const { return m_shown; }

private:
    bool m_shown;
};
