#include "ui/input/cKeyEvents.h"
#include "core/log.h"
#include "input/iInputManager.h"

namespace ruk
{
cKeyEvents::cKeyEvents() { iInputManager::getSingletonPtr()->registerKeyListener(this); }

cKeyEvents::~cKeyEvents()
{
    // A destructor must not throw: a listener that is not registered (any more) is
    // reported instead of making the input manager refuse the removal.
    iInputManager* input = iInputManager::getSingletonPtr();
    if (input && input->isKeyListenerRegistered(this))
        input->unregisterKeyListener(this);
    else
        logError("Specified key listener doesn't exist");
}
}
