#include "ogre/x11.h"
#include "ogre/cWindowEvents.h"
#include "ogre/cWindowEventListener.h"
#include "core/log.h"
#include <OgreRenderWindow.h>
#include <algorithm>
#include <set>
#include <string>

namespace ruk
{
namespace
{
bool hasMaximizedState(Display* display, Window window)
{
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom vert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    Atom horz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool maximized = false;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == X11_SUCCESS && data)
    {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            maximized = maximized || atoms[i] == vert || atoms[i] == horz;
    }
    if (data)
        XFree(data);
    return maximized;
}

XErrorHandler g_previousErrorHandler = nullptr;

// X windows destroyed from outside; requests on them fail until OGRE lets them go,
// possibly after the engine has stopped watching them.
std::set<unsigned long>& goneXWindows()
{
    static std::set<unsigned long> gone;
    return gone;
}

// A window destroyed from outside (as "xdotool windowclose" does) fails every request
// made on it until the engine has shut down; those failures are expected and must not
// end the program, which Xlib's own handler would do. Any other failure on the game
// window is logged and the game goes on.
int onXError(Display* display, XErrorEvent* error)
{
    if (goneXWindows().count(error->resourceid))
        return 0;
    if (!cWindowEvents::isWatchedXWindow(error->resourceid))
        return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
    // Only a window that no longer exists fails as no window or no drawable; its
    // destruction notice may still be on its way.
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
    {
        goneXWindows().insert(error->resourceid);
        return 0;
    }
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof(text));
    logWarning("X error on the game window: " + String(text) + " (request " + std::to_string(error->request_code) +
               "." + std::to_string(error->minor_code) + ")");
    return 0;
}
}

Bool cWindowEvents::isWatchedXWindow(unsigned long xWindow)
{
    for (auto& entry : windows())
        if (entry.second.xWindow == xWindow)
            return true;
    return false;
}

std::map<Ogre::RenderWindow*, cWindowEvents::sWindow>& cWindowEvents::windows()
{
    static std::map<Ogre::RenderWindow*, sWindow> all;
    return all;
}

void cWindowEvents::watchWindow(Ogre::RenderWindow* window)
{
    sWindow& entry = windows()[window];
    entry.width = window->getWidth();
    entry.height = window->getHeight();
    sX11Native x = nativeWindow(window);
    if (!x.display)
        return;
    entry.xWindow = x.window;
    // The X server hands the ids of a closed connection's windows out again: a window
    // destroyed earlier may have had this new window's id.
    goneXWindows().erase(x.window);
    if (!g_previousErrorHandler)
        g_previousErrorHandler = XSetErrorHandler(&onXError);
    XWindowAttributes attributes;
    XGetWindowAttributes(x.display, x.window, &attributes);
    XSelectInput(x.display, x.window,
                 attributes.your_event_mask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask | ExposureMask);
    Atom deleteWindow = XInternAtom(x.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(x.display, x.window, &deleteWindow, 1);
}

void cWindowEvents::forgetWindow(Ogre::RenderWindow* window) { windows().erase(window); }

void cWindowEvents::addWindowEventListener(Ogre::RenderWindow* window, cWindowEventListener* listener)
{
    std::vector<cWindowEventListener*>& listeners = windows()[window].listeners;
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void cWindowEvents::removeWindowEventListener(Ogre::RenderWindow* window, cWindowEventListener* listener)
{
    auto found = windows().find(window);
    if (found == windows().end())
        return;
    std::vector<cWindowEventListener*>& listeners = found->second.listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

Bool cWindowEvents::isAppActive(Ogre::RenderWindow* window)
{
    auto found = windows().find(window);
    return found == windows().end() || found->second.appActive;
}

void cWindowEvents::setAppActive(Ogre::RenderWindow* window, Bool active) { windows()[window].appActive = active; }

void cWindowEvents::messagePump()
{
    // A close request can destroy a window while we walk: each step looks up the window
    // after the last one handled rather than holding an iterator (or a copy of the list,
    // which would allocate every frame).
    Ogre::RenderWindow* window = nullptr;
    for (auto found = windows().begin(); found != windows().end(); found = windows().upper_bound(window))
    {
        window = found->first;
        if (window->isClosed() || found->second.destroyed)
            continue;
        sX11Native x = nativeWindow(window);
        if (!x.display)
            continue;
        XEvent event;
        const long mask = StructureNotifyMask | FocusChangeMask | PropertyChangeMask | VisibilityChangeMask;
        auto open = [&]() {
            auto entry = windows().find(window);
            return entry != windows().end() && !window->isClosed() && !entry->second.destroyed;
        };
        while (open() && XCheckWindowEvent(x.display, x.window, mask, &event))
            handle(window, &event);
        while (open() && XCheckTypedWindowEvent(x.display, x.window, ClientMessage, &event))
            handle(window, &event);
    }
}

void cWindowEvents::notifyFocus(Ogre::RenderWindow* window, Bool active)
{
    if (active)
        window->setActive(true);
    setAppActive(window, active);
    std::vector<cWindowEventListener*> listeners = windows()[window].listeners;
    for (cWindowEventListener* listener : listeners)
        listener->windowFocusChange(window);
}

void cWindowEvents::handleClose(Ogre::RenderWindow* window)
{
    std::vector<cWindowEventListener*> listeners = windows()[window].listeners;
    // Every listener is asked, even after one refused.
    bool close = true;
    for (cWindowEventListener* listener : listeners)
        close = listener->windowClosing(window) && close;
    if (!close)
        return;
    for (cWindowEventListener* listener : listeners)
        listener->windowClosed(window);
    window->destroy();
}

void cWindowEvents::handleDestroyed(Ogre::RenderWindow* window)
{
    sWindow& entry = windows()[window];
    entry.destroyed = true;
    goneXWindows().insert(entry.xWindow);
    // Nobody can refuse: the window is gone, so the application ends as if it had
    // been closed.
    std::vector<cWindowEventListener*> listeners = entry.listeners;
    for (cWindowEventListener* listener : listeners)
        listener->windowClosed(window);
}

void cWindowEvents::handleStateChange(Ogre::RenderWindow* window)
{
    sX11Native x = nativeWindow(window);
    sWindow& entry = windows()[window];
    const bool maximized = hasMaximizedState(x.display, x.window);
    const bool requested = maximized && !entry.maximized;
    entry.maximized = maximized;
    if (!requested)
        return;
    std::vector<cWindowEventListener*> listeners = entry.listeners;
    for (cWindowEventListener* listener : listeners)
        listener->windowMaximize(window);
}

void cWindowEvents::handle(Ogre::RenderWindow* window, void* rawEvent)
{
    XEvent& event = *static_cast<XEvent*>(rawEvent);
    sWindow& entry = windows()[window];
    switch (event.type)
    {
    case ClientMessage:
    {
        sX11Native x = nativeWindow(window);
        if (Atom(event.xclient.data.l[0]) == XInternAtom(x.display, "WM_DELETE_WINDOW", False))
            handleClose(window);
        break;
    }
    case DestroyNotify:
        handleDestroyed(window);
        break;
    case FocusIn:
        notifyFocus(window, true);
        break;
    case FocusOut:
        notifyFocus(window, false);
        break;
    case UnmapNotify:
        // Minimised: the game is no longer in front.
        window->setVisible(false);
        notifyFocus(window, false);
        break;
    case MapNotify:
        window->setVisible(true);
        break;
    case Expose:
        // The last of a series of exposed rectangles: the picture is drawn again once.
        if (event.xexpose.count == 0)
        {
            std::vector<cWindowEventListener*> listeners = entry.listeners;
            for (cWindowEventListener* listener : listeners)
                listener->windowExposed(window);
        }
        break;
    case PropertyNotify:
    {
        sX11Native x = nativeWindow(window);
        if (event.xproperty.atom == XInternAtom(x.display, "_NET_WM_STATE", False))
            handleStateChange(window);
        break;
    }
    case ConfigureNotify:
    {
        const XConfigureEvent& configure = event.xconfigure;
        // The size the window has now counts, not the event's: a window manager's own
        // notice may name a size before the window has it, and the real one follows.
        window->windowMovedOrResized();
        const bool resized = window->getWidth() != entry.width || window->getHeight() != entry.height;
        const bool moved = configure.x != entry.left || configure.y != entry.top;
        entry.width = window->getWidth();
        entry.height = window->getHeight();
        entry.left = configure.x;
        entry.top = configure.y;
        std::vector<cWindowEventListener*> listeners = entry.listeners;
        for (cWindowEventListener* listener : listeners)
        {
            if (moved)
                listener->windowMoved(window);
            if (resized)
                listener->windowResized(window);
        }
        break;
    }
    default:
        break;
    }
}
}
