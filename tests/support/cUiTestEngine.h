#pragma once
#include "support/cTestApplication.h"
#include <initializer_list>
#include <string>

namespace ruk
{
class cComponentUI;
}

// A live engine in its test window with the UI component installed, the shipped and the
// tests' own resource groups declared; the groups it is given are loaded. Stopped when it goes away.
class cUiTestEngine
{
public:
    // settings: the player's settings file that the engine starts with; none when empty.
    explicit cUiTestEngine(std::initializer_list<const char*> groups, const std::string& settings = std::string());
    ~cUiTestEngine();

    cTestApplication& app() { return m_app; }

private:
    cTestApplication m_app;
    ruk::cComponentUI* m_ui = nullptr;
};
