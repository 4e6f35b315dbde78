/*
 * Abstract interface through which the engine queries keys, controls the cursor and subscribes to
 * input events. Key, mouse, touch and zoom listeners each have the same three calls, which take
 * the listener by plain pointer, and the singleton base gives shared access to the implementation.
 */
#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <OIS/OISMultiTouch.h>

namespace ruk
{
// A forward declaration is enough for pointers; code that calls a zoom listener needs its full
// definition.
class ZoomListener;

// The engine's only contact with keyboard, mouse and touch devices.
class iInputManager : public cSingleton<iInputManager>
{
public:
    virtual Bool isKeyDown(OIS::KeyCode key) = 0;
    virtual void registerKeyListener(OIS::KeyListener* listener) = 0;
    virtual void unregisterKeyListener(OIS::KeyListener* listener) = 0;
    virtual Bool isKeyListenerRegistered(OIS::KeyListener* listener) = 0;
    virtual void registerMouseListener(OIS::MouseListener* listener) = 0;
    virtual void unregisterMouseListener(OIS::MouseListener* listener) = 0;
    virtual Bool isMouseListenerRegistered(OIS::MouseListener* listener) = 0;
    virtual void registerMultiTouchListener(OIS::MultiTouchListener* listener) = 0;
    virtual void unregisterMultiTouchListener(OIS::MultiTouchListener* listener) = 0;
    virtual Bool isMultiTouchListenerRegistered(OIS::MultiTouchListener* listener) = 0;
    // Unlike the three kinds above, the zoom listener is an engine type, not an OIS interface.
    virtual void registerZoomListener(ZoomListener* listener) = 0;
    virtual void unregisterZoomListener(ZoomListener* listener) = 0;
    virtual Bool isZoomListenerRegistered(ZoomListener* listener) = 0;
    virtual void setCursorVisible(Bool visible) = 0;
    virtual Bool isCursorVisible() = 0;
};
}
