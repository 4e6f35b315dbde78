/*
 * Acts on F9 only while a sprite manager exists, and returns false for every key.
 */
#include "ui/utils/cDebugUI.h"
#include "render/cSpriteManager.h"

namespace ruk
{
bool cDebugUI::keyPressed(const OIS::KeyEvent& arg)
{
    if (arg.key == OIS::KC_F9)
        if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
            sprites->toggleDebugBatches();
    return false;
}
}
