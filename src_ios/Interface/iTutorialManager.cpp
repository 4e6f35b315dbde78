#include "Interface/iTutorialManager.h"

namespace
{
cNullTutorialManager g_null;
iTutorialManager* g_installed = nullptr;
}

iTutorialManager* iTutorialManager::instance() { return g_installed ? g_installed : &g_null; }

void iTutorialManager::install(iTutorialManager* manager) { g_installed = manager; }
