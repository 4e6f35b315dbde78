#include "Interface/iTutorialManager.h"

namespace
{
iTutorialManager* g_installed = nullptr;
}

iTutorialManager* iTutorialManager::instance() { return g_installed; }

void iTutorialManager::install(iTutorialManager* manager) { g_installed = manager; }
