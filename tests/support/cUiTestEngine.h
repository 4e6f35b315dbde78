#pragma once
#include "support/cTestApplication.h"
#include <initializer_list>

namespace ruk
{
class cComponentUI;
}

// A live engine in its test window with the UI component installed, the shipped and the
// tests' own resource groups declared; the groups it is given are loaded. Stopped when it goes away.
class cUiTestEngine
{
public:
    explicit cUiTestEngine(std::initializer_list<const char*> groups);
    ~cUiTestEngine();

    cTestApplication& app() { return m_app; }

private:
    cTestApplication m_app;
    ruk::cComponentUI* m_ui;
};
