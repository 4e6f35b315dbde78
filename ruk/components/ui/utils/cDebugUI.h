#pragma once
#include "ui/input/cKeyEvents.h"
#include "utils/cSingleton.h"

namespace ruk
{
// The UI's debug keys in a debug run: F9 switches the sprite manager's batch colouring,
// which shows how the sprites of a frame fall into draw batches.
class cDebugUI : public cSingleton<cDebugUI>, public cKeyEvents
{
public:
    bool keyPressed(const OIS::KeyEvent& arg) override;
    bool keyReleased(const OIS::KeyEvent& arg) override { return false; }
};
}
