/*
 * Keeps the installed award manager as an unowned pointer; while that is null, instance() falls
 * back to a static object.
 */
#include "Interface/iAwardManager.h"

namespace
{
class cNullAwardManager : public iAwardManager
{
public:
    void reset() override {}
};

cNullAwardManager g_null;
iAwardManager* g_installed = nullptr;
}

iAwardManager* iAwardManager::instance() { return g_installed ? g_installed : &g_null; }

void iAwardManager::install(iAwardManager* manager) { g_installed = manager; }
