/*
 * Declares the object that stands between the OIS devices and the engine's listeners. It
 * implements the OIS key, mouse and touch callbacks itself, the same interfaces that its
 * registered listeners implement, and keeps a separate list for each kind of listener. Touch
 * events have a second route through touchToMouse, which uses a touch kind and the remembered
 * mouse touch. Pointer position, keys held down and cursor visibility are kept in the object
 * between events.
 */
#pragma once
#include "input/iInputManager.h"
#include "core/iEngineListener.h"
#include "ogre/cWindowEventListener.h"
#include <OIS/OISInputManager.h>
#include <bitset>
#include <vector>

namespace ruk
{
class cInputManager : public iInputManager,
                      public cWindowEventListener,
                      public OIS::KeyListener,
                      public OIS::MouseListener,
                      public OIS::MultiTouchListener,
                      public iEngineListener
{
public:
    cInputManager();
    ~cInputManager() override;

    // Hides the base accessor to return the concrete type. The cast is unchecked, so it is valid
    // only if the registered singleton really is a cInputManager; a null pointer stays null.
    static cInputManager* getSingletonPtr() { return static_cast<cInputManager*>(iInputManager::getSingletonPtr()); }

    void initialize(Ogre::RenderWindow* window);
    void update();
    void shutdown();
    void createDevices();
    void destroyDevices();
    // Maps a touch's X and Y axes to the screen orientation (unchanged on the desktop).
    void rotateTouchState(OIS::MultiTouchState& state);
    // The touch that drives the mouse listeners; 0 = none.
    Int getMouseTouch() const { return m_mouseTouch; }
    OIS::Mouse* getMouse() { return m_mouse; }

    Bool isKeyDown(OIS::KeyCode key) override;
    void registerKeyListener(OIS::KeyListener* listener) override;
    void unregisterKeyListener(OIS::KeyListener* listener) override;
    Bool isKeyListenerRegistered(OIS::KeyListener* listener) override;
    void registerMouseListener(OIS::MouseListener* listener) override;
    void unregisterMouseListener(OIS::MouseListener* listener) override;
    Bool isMouseListenerRegistered(OIS::MouseListener* listener) override;
    void registerMultiTouchListener(OIS::MultiTouchListener* listener) override;
    void unregisterMultiTouchListener(OIS::MultiTouchListener* listener) override;
    Bool isMultiTouchListenerRegistered(OIS::MultiTouchListener* listener) override;
    void registerZoomListener(ZoomListener* listener) override;
    void unregisterZoomListener(ZoomListener* listener) override;
    Bool isZoomListenerRegistered(ZoomListener* listener) override;
    void setCursorVisible(Bool visible) override;
    Bool isCursorVisible() override;

    // A key code used as an index into m_keysDown must lie below its 256 bits, which OIS's key
    // codes do.
    bool keyPressed(const OIS::KeyEvent& arg) override;
    bool keyReleased(const OIS::KeyEvent& arg) override;
    bool mouseMoved(const OIS::MouseEvent& arg) override;
    bool mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;
    bool touchMoved(const OIS::MultiTouchEvent& arg) override;
    bool touchPressed(const OIS::MultiTouchEvent& arg) override;
    bool touchReleased(const OIS::MultiTouchEvent& arg) override;
    bool touchCancelled(const OIS::MultiTouchEvent& arg) override;

    void windowResized(Ogre::RenderWindow* window) override;
    bool windowClosing(Ogre::RenderWindow* window) override { return true; }

    // Both engine notices have empty bodies. Size changes have a separate entry, windowResized,
    // which gets the render window itself.
    void onFullScreenChanged(Bool fullScreen) override {}
    void onWindowResized(const Vector2& origin, const Vector2& size) override {}

private:
    // OIS creates and destroys device objects through their input manager, so the device pointers
    // below are usable only while this system exists.
    OIS::InputManager* m_inputSystem;
    Ogre::RenderWindow* m_renderWindow;
    OIS::Keyboard* m_keyboard;
    OIS::Mouse* m_mouse;
    OIS::MultiTouch* m_multiTouch;
    // The lists hold plain pointers: a vector neither deletes a listener nor notices its
    // destruction, so a listener must be unregistered before it dies.
    std::vector<OIS::KeyListener*> m_keyListeners;
    std::vector<OIS::MouseListener*> m_mouseListeners;
    std::vector<OIS::MultiTouchListener*> m_multiTouchListeners;
    std::vector<ZoomListener*> m_zoomListeners;
    Bool m_restartRequested;
    // A source that fills in sTouchState must set a nonzero identifier, because the default 0
    // would read here as no touch. Sources without identifiers get 1 from touchIdOf.
    Int m_mouseTouch;
    // Where the listeners last saw the pointer (known after the first mouse event).
    Bool m_mouseKnown;
    Int m_mouseX, m_mouseY;
    Bool m_cursorVisible;
    // Key texts come as UTF-8 (decoded by OIS) rather than as one Latin-1 byte.
    Bool m_keyTextUtf8;
    // Keys reported down: a second press without a release is the system's auto-repeat.
    std::bitset<256> m_keysDown;

    // A button event carries a full mouse state, so its position can differ from the one last kept
    // in m_mouseX and m_mouseY.
    void reportMoveBeforeButton(const OIS::MouseEvent& arg, OIS::MouseButtonID id, Bool pressed);
    void notePointer(const OIS::MouseState& state);

    // One value for each of the four touch callbacks, so that touchToMouse can serve them with a
    // single signature.
    enum eTouchKind
    {
        TOUCH_MOVED,
        TOUCH_PRESSED,
        TOUCH_RELEASED,
        TOUCH_CANCELLED
    };
    // Several touches can be down at once but a mouse has one position, hence the single
    // identifier in m_mouseTouch.
    void touchToMouse(const OIS::MultiTouchEvent& arg, eTouchKind kind);
    void startAbsolutePosition();
};
}
