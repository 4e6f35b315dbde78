/*
 * Reads keyboard, mouse and touch devices through OIS and hands their events to registered
 * listeners. After initialize has made the devices, update captures them once a frame; OIS then
 * calls this object's event methods, which drop key repeats, add missed pointer moves and pass the
 * event on. Touch events go to the touch listeners and then, for one touch at a time, to the mouse
 * listeners as well. Key, mouse and touch listeners must be unregistered before shutdown, and a
 * device that can't be had is left null and skipped.
 */
#include "input/cInputManager.h"
#include "core/cEngine.h"
#include "core/platform.h"
#include "input/sTouchEvent.h"
#include "ogre/x11Window.h"
#include "ogre/cWindowEvents.h"
#include <OgreLogManager.h>
#include <OgreRenderWindow.h>
#include <OgreStringConverter.h>
#include <OgreViewport.h>
#include <algorithm>
#include <cstdlib>

namespace ruk
{
namespace
{
template <class T>
bool contains(const std::vector<T*>& list, T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void addListener(std::vector<T*>& list, T* listener, const char* message, const char* source)
{
    // A listener stands in the list only once, so it gets an event once and a single unregister
    // removes it fully.
    if (contains(list, listener))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, message, source);
    list.push_back(listener);
}

template <class T>
void removeListener(std::vector<T*>& list, T* listener, const char* message, const char* source)
{
    auto found = std::find(list.begin(), list.end(), listener);
    if (found == list.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, message, source);
    // Erasing keeps the order of the others, which is the order in which they are called.
    list.erase(found);
}

// Calls every listener of a copy of the list: a listener that registers or
// unregisters during its call changes the list from the next event on.
template <class T, class Call>
bool fanOut(const std::vector<T*>& list, Call call)
{
    // A listener unregistered by an earlier one is still called for the current event, so its
    // object has to live until the event is over.
    const std::vector<T*> copy = list;
    for (T* listener : copy)
        call(listener);
    // The listeners' own results are ignored: none of them can keep an event from the rest.
    return true;
}

void log(const String& text) { Ogre::LogManager::getSingleton().logMessage(text); }

// X11 encodes a key's text in the character set its locale variables name: UTF-8 in a
// UTF-8 locale, otherwise Latin-1, whose single byte is its own code point.
bool keyTextIsUtf8()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    {
        const char* value = std::getenv(name);
        // The first variable with a value decides, even if a later one names UTF-8: LC_ALL=C with
        // LANG=en_US.UTF-8 gives false. An empty variable counts as unset.
        if (value && *value)
        {
            String locale(value);
            Ogre::StringUtil::toLowerCase(locale);
            return locale.find("utf-8") != String::npos || locale.find("utf8") != String::npos;
        }
    }
    return false;
}

template <class T>
T* createDevice(OIS::InputManager* system, OIS::Type type, const char* none, const char* created,
                const char* failed)
{
    // A missing device is no error: the caller gets null and the engine runs without it.
    if (system->getNumberOfDevices(type) < 1)
    {
        log(none);
        return nullptr;
    }
    // The true argument asks for buffered mode, without which OIS would not call the event
    // callback during capture.
    T* device = static_cast<T*>(system->createInputObject(type, true, ""));
    if (device)
        log(created + device->vendor());
    else
        log(failed);
    return device;
}
}

cInputManager::cInputManager()
    : m_inputSystem(nullptr), m_renderWindow(nullptr), m_keyboard(nullptr), m_mouse(nullptr),
      m_multiTouch(nullptr), m_restartRequested(false), m_mouseTouch(0), m_mouseKnown(false), m_mouseX(0),
      m_mouseY(0), m_cursorVisible(true),
      m_keyTextUtf8(keyTextIsUtf8())
{
}

cInputManager::~cInputManager() {}

void cInputManager::initialize(Ogre::RenderWindow* window)
{
    m_renderWindow = window;
    log("-*- Initialize Input manager -*-");
    // The devices come before the window registration, and createDevices sets the first mouse area
    // itself, so no resize event is needed to start.
    createDevices();
    cWindowEvents::addWindowEventListener(window, this);
    cEngine::getSingletonPtr()->registerListener(this);
}

void cInputManager::shutdown()
{
    // Ends the engine's calls to this object before its devices are taken down.
    cEngine::getSingletonPtr()->unregisterListener(this);
    log("-*- Shutdown Input manager -*-");
    const char* source = "void cInputManager::shutdown()";
    if (!m_keyListeners.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR,
                    "There are registered key listeners. Check if you have unregister all listeners, before shutdown",
                    source);
    if (!m_mouseListeners.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR,
                    "There are registered mouse listeners. Check if you have unregister all listeners, before shutdown",
                    source);
    if (!m_multiTouchListeners.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR,
                    "There are registered multitouch listeners. Check if you have unregister all listeners, before "
                    "shutdown",
                    source);
    // Reached only when the three lists are empty, so a forgotten listener is reported while the
    // devices still exist.
    destroyDevices();
    cWindowEvents::removeWindowEventListener(m_renderWindow, this);
}

void cInputManager::createDevices()
{
    size_t handle = 0;
    // OIS takes the window as decimal text, so the X11 handle is fetched as a number and converted
    // below.
    m_renderWindow->getCustomAttribute("WINDOW", &handle);
    OIS::ParamList params;
    params.insert(std::make_pair("WINDOW", Ogre::StringConverter::toString(handle)));
    // Without grabs, the pointer and the keyboard stay usable by other windows while the engine
    // runs.
    params.insert(std::make_pair("x11_mouse_grab", "false"));
    // The system cursor stays visible unless the engine hides it.
    params.insert(std::make_pair("x11_mouse_hide", "false"));
    params.insert(std::make_pair("x11_keyboard_grab", "false"));
    // Auto-repeat is a setting of the whole X server, so it is left on for other programs;
    // keyPressed filters the repeats out.
    params.insert(std::make_pair("XAutoRepeatOn", "true"));
    m_inputSystem = OIS::InputManager::createInputSystem(params);
    log("\t use ois version: " + m_inputSystem->getVersionName());

    m_mouse = createDevice<OIS::Mouse>(m_inputSystem, OIS::OISMouse, "\t There are no mouse input deveices",
                                       "\t Create mouse device: ", "\t Can't create mouse device");
    if (m_mouse)
    {
        m_mouse->setEventCallback(this);
        // Has to happen before the first capture, which adds the pointer's moves to this position.
        startAbsolutePosition();
    }
    m_keyboard = createDevice<OIS::Keyboard>(m_inputSystem, OIS::OISKeyboard,
                                             "\t There are no keyboard input deveices",
                                             "\t Create keyboard device: ", "\t Can't create keyboard device");
    if (m_keyboard)
    {
        m_keyboard->setEventCallback(this);
        // Must agree with what keyPressed does with the text: whole code points in a UTF-8 locale,
        // single bytes otherwise.
        m_keyboard->setTextTranslation(m_keyTextUtf8 ? OIS::Keyboard::Unicode : OIS::Keyboard::Ascii);
    }
    m_multiTouch = createDevice<OIS::MultiTouch>(m_inputSystem, OIS::OISMultiTouch,
                                                 "\t There are no multitouch devices",
                                                 "\t Create multitouch device: ", "\t Can't create multitouch device");
    if (m_multiTouch)
        m_multiTouch->setEventCallback(this);
    // A new mouse object starts with OIS's default area, so it needs the window's size here, after
    // a restart too.
    windowResized(m_renderWindow);
}

// OIS on X11 adds up the pointer's moves from the window point (6, 6) on, but starts
// its absolute position at (0, 0). Starting it at (6, 6) as well makes the absolute
// position the pointer's position in the window.
void cInputManager::startAbsolutePosition()
{
    const int start = 6;
    // OIS only hands out a constant state, but this object is the one the device goes on counting
    // from, so it is changed in place.
    OIS::MouseState& state = const_cast<OIS::MouseState&>(m_mouse->getMouseState());
    state.X.abs = start;
    state.Y.abs = start;
}

void cInputManager::destroyDevices()
{
    // Makes a second call harmless.
    if (!m_inputSystem)
        return;
    // The devices belong to the input system and have to go before it.
    if (m_mouse)
        m_inputSystem->destroyInputObject(m_mouse);
    if (m_keyboard)
        m_inputSystem->destroyInputObject(m_keyboard);
    if (m_multiTouch)
        m_inputSystem->destroyInputObject(m_multiTouch);
    m_mouse = nullptr;
    m_keyboard = nullptr;
    m_multiTouch = nullptr;
    // The release of a key held now will not arrive from the new devices. If its bit stayed set,
    // the next press would be dropped as a repeat.
    m_keysDown.reset();
    OIS::InputManager::destroyInputSystem(m_inputSystem);
    m_inputSystem = nullptr;
}

void cInputManager::update()
{
    // The restart happens before the captures and not inside an event, where it would destroy the
    // device whose callback is still running.
    if (m_restartRequested)
    {
        m_restartRequested = false;
        log("Restart input system");
        destroyDevices();
        createDevices();
    }
    // The mouse comes first, then the keyboard, then touch, so within a frame the listeners get
    // all mouse events before the key events.
    if (m_mouse)
        m_mouse->capture();
    if (m_keyboard)
        m_keyboard->capture();
    if (m_multiTouch)
        m_multiTouch->capture();
}

// Asks the device itself and not m_keysDown; without a keyboard every key counts as up.
Bool cInputManager::isKeyDown(OIS::KeyCode key) { return m_keyboard && m_keyboard->isKeyDown(key); }

void cInputManager::registerKeyListener(OIS::KeyListener* listener)
{
    addListener(m_keyListeners, listener, "Key listener already registered",
                "void cInputManager::registerKeyListener(KeyListener *keyListener)");
}

void cInputManager::unregisterKeyListener(OIS::KeyListener* listener)
{
    removeListener(m_keyListeners, listener, "Specified key listener doesn't exist",
                   "void cInputManager::unregisterKeyListener(KeyListener *keyListener)");
}

Bool cInputManager::isKeyListenerRegistered(OIS::KeyListener* listener) { return contains(m_keyListeners, listener); }

void cInputManager::registerMouseListener(OIS::MouseListener* listener)
{
    addListener(m_mouseListeners, listener, "Mouse listener already registered",
                "void cInputManager::registerMouseListener(MouseListener *mouseListener)");
}

void cInputManager::unregisterMouseListener(OIS::MouseListener* listener)
{
    removeListener(m_mouseListeners, listener, "Specified mouse listener doesn't exist",
                   "void cInputManager::unregisterMouseListener(MouseListener *mouseListener)");
}

Bool cInputManager::isMouseListenerRegistered(OIS::MouseListener* listener)
{
    return contains(m_mouseListeners, listener);
}

void cInputManager::registerMultiTouchListener(OIS::MultiTouchListener* listener)
{
    addListener(m_multiTouchListeners, listener, "MultiTouch listener already registered",
                "void cInputManager::registerMultiTouchListener(MultiTouchListener *multiTouchListener)");
}

void cInputManager::unregisterMultiTouchListener(OIS::MultiTouchListener* listener)
{
    removeListener(m_multiTouchListeners, listener, "Specified multitouch listener doesn't exist",
                   "void cInputManager::unregisterMultiTouchListener(MultiTouchListener *multiTouchListener)");
}

Bool cInputManager::isMultiTouchListenerRegistered(OIS::MultiTouchListener* listener)
{
    return contains(m_multiTouchListeners, listener);
}

void cInputManager::registerZoomListener(ZoomListener* listener)
{
    addListener(m_zoomListeners, listener, "Zoom listener already registered",
                "void cInputManager::registerZoomListener(ZoomListener *zoomListener)");
}

void cInputManager::unregisterZoomListener(ZoomListener* listener)
{
    removeListener(m_zoomListeners, listener, "Specified zoom listener doesn't exist",
                   "void cInputManager::unregisterZoomListener(ZoomListener *zoomListener)");
}

Bool cInputManager::isZoomListenerRegistered(ZoomListener* listener) { return contains(m_zoomListeners, listener); }

// OIS on X11 can only hide the cursor for good at start-up; the engine shows and
// hides it on the render window itself.
void cInputManager::setCursorVisible(Bool visible)
{
    // Without a mouse the request is dropped and the remembered state stays as it was.
    if (!m_mouse)
        return;
    m_cursorVisible = visible;
    x11Window::setCursorVisible(m_renderWindow, visible);
}

// Reports hidden when there is no mouse, whatever was last asked for.
Bool cInputManager::isCursorVisible() { return m_mouse && m_cursorVisible; }

bool cInputManager::keyPressed(const OIS::KeyEvent& arg)
{
    // X repeats a held key; the engine's own repeat handling expects one press per hold.
    const size_t key = size_t(arg.key) % m_keysDown.size();
    // A set bit means that the listeners already know of this press, so the repeat ends here.
    if (m_keysDown.test(key))
        return true;
    // The bit stays set until keyReleased or destroyDevices clears it. The text is cut to one byte
    // outside UTF-8 locales: 0xFFFFFFE9 becomes 0xE9, the code point of é.
    m_keysDown.set(key);
    // A Latin-1 byte may arrive sign-extended.
    const OIS::KeyEvent event(const_cast<OIS::Object*>(arg.device), arg.key, m_keyTextUtf8 ? arg.text : arg.text & 0xFF);
    return fanOut(m_keyListeners, [&](OIS::KeyListener* l) { l->keyPressed(event); });
}

bool cInputManager::keyReleased(const OIS::KeyEvent& arg)
{
    // Uses the same remainder as keyPressed, so that press and release meet in the same bit.
    m_keysDown.reset(size_t(arg.key) % m_keysDown.size());
    return fanOut(m_keyListeners, [&](OIS::KeyListener* l) { l->keyReleased(arg); });
}

bool cInputManager::mouseMoved(const OIS::MouseEvent& arg)
{
    // Noted before the listeners run, so the stored position is the one they are about to see.
    // Later button events are compared with it.
    notePointer(arg.state);
    return fanOut(m_mouseListeners, [&](OIS::MouseListener* l) { l->mouseMoved(arg); });
}

bool cInputManager::mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id)
{
    // The missed move, if there is one, must reach the listeners before the press, or a drag would
    // start in the wrong place.
    reportMoveBeforeButton(arg, id, true);
    return fanOut(m_mouseListeners, [&](OIS::MouseListener* l) { l->mousePressed(arg, id); });
}

bool cInputManager::mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id)
{
    // Lets a drag reach its end point while the button still counts as held.
    reportMoveBeforeButton(arg, id, false);
    return fanOut(m_mouseListeners, [&](OIS::MouseListener* l) { l->mouseReleased(arg, id); });
}

void cInputManager::notePointer(const OIS::MouseState& state)
{
    m_mouseKnown = true;
    m_mouseX = state.X.abs;
    m_mouseY = state.Y.abs;
}

// In a slow frame the mouse device hands over the frame's buttons as they come but its
// motion only once, after them: a drag's press, move and release would reach the
// listeners as a press and release in one place. A button change away from where the
// listeners last saw the pointer is therefore preceded by the move to it, with the
// buttons as they were before the change.
void cInputManager::reportMoveBeforeButton(const OIS::MouseEvent& arg, OIS::MouseButtonID id, Bool pressed)
{
    // Before the first event there is no earlier position to measure a move from, so this one is
    // only stored.
    if (!m_mouseKnown)
    {
        notePointer(arg.state);
        return;
    }
    if (arg.state.X.abs == m_mouseX && arg.state.Y.abs == m_mouseY)
        return;
    // Works on a copy, since the caller still sends the original event afterwards. With the
    // pointer last seen at (100, 50) and a left release at (140, 70), the listeners first get a
    // move by (40, 20) with the left button down, then the release.
    OIS::MouseState state = arg.state;
    state.X.rel = state.X.abs - m_mouseX;
    state.Y.rel = state.Y.abs - m_mouseY;
    // The added move must not carry wheel motion, or a listener could count it twice.
    state.Z.rel = 0;
    const Int bit = 1 << id;
    // Undoes the change: a press has already set the bit in the state and a release has already
    // cleared it.
    state.buttons = pressed ? state.buttons & ~bit : state.buttons | bit;
    // mouseMoved also stores the new position, so a second button changing at the same place adds
    // no further move.
    mouseMoved(OIS::MouseEvent(const_cast<OIS::Object*>(arg.device), state));
}

bool cInputManager::touchMoved(const OIS::MultiTouchEvent& arg)
{
    // Touch listeners get the event before the mouse listeners do, and touchPressed, touchReleased
    // and touchCancelled keep this order.
    fanOut(m_multiTouchListeners, [&](OIS::MultiTouchListener* l) { l->touchMoved(arg); });
    touchToMouse(arg, TOUCH_MOVED);
    return true;
}

bool cInputManager::touchPressed(const OIS::MultiTouchEvent& arg)
{
    fanOut(m_multiTouchListeners, [&](OIS::MultiTouchListener* l) { l->touchPressed(arg); });
    touchToMouse(arg, TOUCH_PRESSED);
    return true;
}

bool cInputManager::touchReleased(const OIS::MultiTouchEvent& arg)
{
    fanOut(m_multiTouchListeners, [&](OIS::MultiTouchListener* l) { l->touchReleased(arg); });
    touchToMouse(arg, TOUCH_RELEASED);
    return true;
}

bool cInputManager::touchCancelled(const OIS::MultiTouchEvent& arg)
{
    fanOut(m_multiTouchListeners, [&](OIS::MultiTouchListener* l) { l->touchCancelled(arg); });
    touchToMouse(arg, TOUCH_CANCELLED);
    return true;
}

// One touch at a time drives the mouse listeners, so that they also serve touch screens.
void cInputManager::touchToMouse(const OIS::MultiTouchEvent& arg, eTouchKind kind)
{
    const Int id = touchIdOf(arg);
    // Zero means that no touch drives the mouse. If touch 5 is pressed first, touch 7 is ignored
    // until 5 is released or cancelled; the next press or move of 7 then makes it the driver. A
    // cancel can only end the current driver, never start one.
    const Bool drives = kind == TOUCH_CANCELLED ? id == m_mouseTouch : (id == m_mouseTouch || m_mouseTouch == 0);
    if (!drives)
        return;
    OIS::MouseState state;
    state.X = arg.state.X;
    state.Y = arg.state.Y;
    state.Z = arg.state.Z;
    // The event has no device and its button mask is empty even for a press, so mouse listeners
    // must take the button from the id argument and not use the device.
    const OIS::MouseEvent event(nullptr, state);
    switch (kind)
    {
    case TOUCH_MOVED:
        mouseMoved(event);
        break;
    case TOUCH_PRESSED:
        // Goes through mousePressed, so a touch away from the last pointer position reaches the
        // listeners as a move followed by a press.
        mousePressed(event, OIS::MB_Left);
        break;
    default:
        // A cancelled touch also ends as a release, so that no listener is left with the button
        // held.
        mouseReleased(event, OIS::MB_Left);
        break;
    }
    // Set after the listeners have run; a release or a cancel frees the place for another touch.
    m_mouseTouch = kind == TOUCH_MOVED || kind == TOUCH_PRESSED ? id : 0;
}

void cInputManager::rotateTouchState(OIS::MultiTouchState& state)
{
    Ogre::Viewport* viewport = m_renderWindow->getViewport(0);
    const int W = viewport->getActualWidth(), H = viewport->getActualHeight();
    // Both axes are copied first because the cases below overwrite X and Y while still needing the
    // old values.
    OIS::Axis x = state.X, y = state.Y;
    switch (getDeviceOrientation())
    {
    // In a 1024x768 viewport the point (100, 200) becomes (200, 668) for orientation 1, (924, 568)
    // for 2 and (824, 100) for 3. Relative moves only swap axes or change sign, as the viewport's
    // size doesn't affect them.
    case 1:
        state.X.abs = y.abs, state.X.rel = y.rel, state.Y.abs = H - x.abs, state.Y.rel = -x.rel;
        break;
    case 2:
        state.X.abs = W - x.abs, state.X.rel = -x.rel, state.Y.abs = H - y.abs, state.Y.rel = -y.rel;
        break;
    case 3:
        state.X.abs = W - y.abs, state.X.rel = -y.rel, state.Y.abs = x.abs, state.Y.rel = x.rel;
        break;
    // Orientation 0, the fixed answer of the desktop platform, leaves the state untouched.
    default:
        break;
    }
}

void cInputManager::windowResized(Ogre::RenderWindow*)
{
    unsigned int width, height, depth;
    int left, top;
    m_renderWindow->getMetrics(width, height, depth, left, top);
    if (!m_mouse)
        return;
    // OIS declares the width and height mutable, so they can be set through the constant state. It
    // keeps the absolute position inside this area, so an old size would stop the pointer short of
    // the new window's edge.
    const OIS::MouseState& state = m_mouse->getMouseState();
    state.width = int(width);
    state.height = int(height);
}
}
