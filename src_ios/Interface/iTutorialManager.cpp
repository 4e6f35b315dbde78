#include "Interface/iTutorialManager.h"

namespace
{
iTutorialManager* g_installedTutorial = nullptr;
}

iTutorialManager* iTutorialManager::instance() { return g_installedTutorial; }

void iTutorialManager::install(iTutorialManager* manager) { g_installedTutorial = manager; }
