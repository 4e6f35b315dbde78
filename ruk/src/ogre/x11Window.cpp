/*
 * Talks to the X server and the window manager about a window: title, icon, class, cursor, size
 * limits, frame and monitor. The functions fetch the X display and window from OGRE at each call,
 * so a recreated render window needs no notice here; where none is needed or none exists yet,
 * monitorSize and raiseWindowOfClass open a connection of their own and close it again. The
 * setters do nothing without a display. Only frameExtents keeps state between calls, the last
 * frame it read.
 */
#include "ogre/x11.h"
#include "ogre/x11Window.h"
#include "core/cEngine.h"
#include <OgreImage.h>
#include <OgreLogManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <algorithm>
#include <limits>
#include <vector>

namespace x11Window
{
namespace
{
// The window's, or without one the engine's render window's.
sX11Native renderWindow(Ogre::RenderWindow* window = nullptr)
{
    if (!window)
    {
        ruk::cEngine* engine = ruk::cEngine::getSingletonPtr();
        window = engine ? engine->mWindow : nullptr;
    }
    return nativeWindow(window);
}

// Searches depth first, the window itself before its children, and compares the class part of the
// hint, not the instance name. Writes found only on a match.
bool findOfClass(Display* display, Window window, const ruk::String& className, Window& found)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint))
    {
        // Compared before the strings are freed: Xlib allocates both for the caller, and either
        // may be null.
        const bool match = hint.res_class && className == hint.res_class;
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
        if (match)
        {
            found = window;
            return true;
        }
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // A window that vanished during the search ends only its own branch; the caller goes on with
    // the next sibling.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool result = false;
    // Ends at the first match through the condition rather than a return, so the list of children
    // is still freed below.
    for (unsigned int i = 0; i < count && !result; ++i)
        result = findOfClass(display, children[i], className, found);
    if (children)
        XFree(children);
    return result;
}

// A request to the window manager about a window. It goes to the root window, where the window
// manager listens; the target is named inside the event.
void sendNetWmMessage(Display* display, Window window, const char* type, long data0, long data1)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    // With format 32 the data is read as five longs; the three not set here stay 0 from the
    // initialisation.
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    event.xclient.data.l[1] = data1;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}
}

sFrame frameExtents()
{
    // A full-screen window has no frame, and the window manager says so: the frame last
    // seen around the window stands for the one it gets when it leaves full screen.
    static const sFrame typical{4, 4, 28, 4};
    // Lasts between calls and changes only when a property with four values was read. Until then
    // full screen reports the typical frame, 28 pixels at the top and 4 on the other sides.
    static sFrame windowed = typical;
    ruk::cEngine* engine = ruk::cEngine::getSingletonPtr();
    if (engine && engine->mWindow && engine->mWindow->isFullScreen())
        return windowed;
    sFrame frame = typical;
    sX11Native native = renderWindow();
    if (!native.display)
        return frame;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // True asks only for an atom that already exists: None means that no client has ever named the
    // property, so there is nothing to read.
    Atom extents = XInternAtom(native.display, "_NET_FRAME_EXTENTS", True);
    if (extents != None &&
        XGetWindowProperty(native.display, native.window, extents, 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == X11_SUCCESS &&
        data && count == 4)
    {
        // Xlib hands out 32-bit items as an array of long, even where a long has 64 bits. Their
        // order, left, right, top, bottom, is that of sFrame.
        const long* values = reinterpret_cast<const long*>(data);
        frame = sFrame{int(values[0]), int(values[1]), int(values[2]), int(values[3])};
        windowed = frame;
    }
    // Outside the condition above, because Xlib may allocate data also when the count is not 4.
    if (data)
        XFree(data);
    return frame;
}

namespace
{
// Right and bottom are exclusive: a monitor 1920 wide at 0 has right 1920, and its last column is
// 1919.
struct sRect
{
    long left, top, right, bottom;
};

// The length that the spans a to b and c to d share, 0 when they are apart: 0 to 1920 and 1800 to
// 2600 share 120.
long overlap(long a, long b, long c, long d) { return std::max(0L, std::min(b, d) - std::max(a, c)); }

// How far the point lies outside the rectangle, squared; 0 inside.
long long distanceSquared(const sRect& rect, long x, long y)
{
    // The 1 is added because right is exclusive: x = 1920 beside a rectangle with right 1920 lies
    // one pixel outside, not 0.
    const long long dx = x < rect.left ? rect.left - x : (x >= rect.right ? x - rect.right + 1 : 0);
    const long long dy = y < rect.top ? rect.top - y : (y >= rect.bottom ? y - rect.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

// The area the window covers on the screen, in root coordinates.
bool windowRect(const sX11Native& native, sRect& rect)
{
    XWindowAttributes attributes;
    Window child;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which is often the window manager's
    // frame, so the window's origin is translated to the root. On failure rect stays as it was.
    if (!XGetWindowAttributes(native.display, native.window, &attributes) ||
        !XTranslateCoordinates(native.display, native.window, attributes.root, 0, 0, &x, &y, &child))
        return false;
    rect = sRect{x, y, long(x) + attributes.width, long(y) + attributes.height};
    return true;
}

// The monitor that holds the most of the window, the nearest one when it is on none;
// without a window the one nearest to the far lower right. False when the display
// names no monitors.
bool chooseMonitor(Display* display, const sX11Native& native, sRect& chosen)
{
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    if (!monitors || count <= 0)
    {
        if (monitors)
            XRRFreeMonitors(monitors);
        return false;
    }
    sRect window{};
    // Without a display from OGRE there is no window to ask about, and windowRect is not called.
    const bool hasWindow = native.display && windowRect(native, window);
    // The largest int rather than the largest long: for monitors at non-negative coordinates the
    // two squares in distanceSquared still add up within a long long.
    const long far = std::numeric_limits<int>::max();
    const long x = hasWindow ? (window.left + window.right) / 2 : far;
    const long y = hasWindow ? (window.top + window.bottom) / 2 : far;
    // The -1 lets the first monitor win whatever its area, so chosen is set whenever the function
    // returns true.
    long long bestArea = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i)
    {
        const XRRMonitorInfo& m = monitors[i];
        const sRect rect{m.x, m.y, long(m.x) + m.width, long(m.y) + m.height};
        const long long area = hasWindow ? (long long)overlap(rect.left, rect.right, window.left, window.right) *
                                               overlap(rect.top, rect.bottom, window.top, window.bottom)
                                         : 0;
        const long long distance = distanceSquared(rect, x, y);
        // The area decides, the distance only breaks ties, as when the window is on no monitor and
        // all areas are 0. A window from 1800 to 2600 over monitors that meet at 1920 has 120
        // columns on the left one and 680 on the right, so the right one wins at equal heights.
        if (bestArea < 0 || area > bestArea || (area == bestArea && distance < bestDistance))
        {
            bestArea = area;
            bestDistance = distance;
            chosen = rect;
        }
    }
    XRRFreeMonitors(monitors);
    return true;
}
}

bool monitorSize(ruk::Vector2& size)
{
    sX11Native native = renderWindow();
    Display* display = native.display ? native.display : XOpenDisplay(nullptr);
    if (!display)
        return false;
    sRect monitor{};
    int event = 0, error = 0;
    // The extension is queried first, as the monitor list is a RandR request. When the connection
    // was opened here, native is still empty and chooseMonitor goes by the far lower right.
    if (XRRQueryExtension(display, &event, &error) && chooseMonitor(display, native, monitor))
        size = ruk::Vector2(ruk::Float(monitor.right - monitor.left), ruk::Float(monitor.bottom - monitor.top));
    else
    {
        const int screen = DefaultScreen(display);
        size = ruk::Vector2(ruk::Float(DisplayWidth(display, screen)), ruk::Float(DisplayHeight(display, screen)));
    }
    // Only a connection opened here is closed; the other belongs to OGRE and carries the render
    // window.
    if (display != native.display)
        XCloseDisplay(display);
    return true;
}

void setTitle(const ruk::String& utf8Title)
{
    sX11Native native = renderWindow();
    if (!native.display)
        return;
    // The old WM_NAME, for window managers that don't read the UTF-8 property set next.
    XStoreName(native.display, native.window, utf8Title.c_str());
    XChangeProperty(native.display, native.window, XInternAtom(native.display, "_NET_WM_NAME", False),
                    XInternAtom(native.display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8Title.c_str()), int(utf8Title.size()));
    // Xlib buffers requests; without the flush the change could wait until something else sends
    // them.
    XFlush(native.display);
}

void setIcon(int iconId)
{
    sX11Native native = renderWindow();
    const ruk::String name = "icons/" + std::to_string(iconId) + ".png";
    // The lookup comes before findGroupContainingResource, which throws for a resource in no
    // group.
    if (!native.display || iconId < 0 ||
        !Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name))
        return;
    Ogre::Image image;
    image.load(name, Ogre::ResourceGroupManager::getSingleton().findGroupContainingResource(name));
    // The property holds width, height, then the pixels row by row from the top as ARGB. A 32 x 32
    // icon gives 2 + 1024 = 1026 items. Items of format 32 are passed as longs, hence the unsigned
    // long.
    std::vector<unsigned long> data{image.getWidth(), image.getHeight()};
    for (uint32_t y = 0; y < image.getHeight(); ++y)
        for (uint32_t x = 0; x < image.getWidth(); ++x)
            data.push_back(image.getColourAt(x, y, 0).getAsARGB());
    XChangeProperty(native.display, native.window, XInternAtom(native.display, "_NET_WM_ICON", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    int(data.size()));
    XFlush(native.display);
}

void setClass(Ogre::RenderWindow* window, const ruk::String& className)
{
    sX11Native native = renderWindow(window);
    if (!native.display)
        return;
    XClassHint hint;
    // The casts only satisfy the struct's type; XSetClassHint reads the strings. The class set
    // here is what findOfClass compares.
    hint.res_name = const_cast<char*>(className.c_str());
    hint.res_class = const_cast<char*>(className.c_str());
    XSetClassHint(native.display, native.window, &hint);
    XFlush(native.display);
}

void setCursorVisible(Ogre::RenderWindow* window, bool visible)
{
    sX11Native native = renderWindow(window);
    if (!native.display)
        return;
    if (visible)
        XUndefineCursor(native.display, native.window);
    else
    {
        // An empty one-pixel cursor.
        static const char none[1] = {0};
        XColor black{};
        // The same zero bit serves as shape and mask, and a mask of 0 draws nothing, so the colour
        // never shows.
        Pixmap pixmap = XCreateBitmapFromData(native.display, native.window, none, 1, 1);
        Cursor cursor = XCreatePixmapCursor(native.display, pixmap, pixmap, &black, &black, 0, 0);
        XDefineCursor(native.display, native.window, cursor);
        // The server keeps the cursor for as long as the window uses it, so both handles can be
        // released at once.
        XFreeCursor(native.display, cursor);
        XFreePixmap(native.display, pixmap);
    }
    XFlush(native.display);
}

namespace
{
// Changes the window's size hints for the window manager, keeping the hints not touched.
template <class Change>
void changeSizeHints(Ogre::RenderWindow* window, Change change)
{
    sX11Native native = renderWindow(window);
    if (!native.display)
        return;
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    // Read first because setting replaces the whole property: otherwise a new minimum would wipe
    // out the maximum, and the reverse. With no hints yet, the change starts from the zeroed
    // structure.
    XGetWMNormalHints(native.display, native.window, hints, &supplied);
    change(*hints);
    XSetWMNormalHints(native.display, native.window, hints);
    XFree(hints);
}
}

void setMinimumSize(Ogre::RenderWindow* window, int width, int height)
{
    changeSizeHints(window, [&](XSizeHints& hints) {
        hints.flags |= PMinSize;
        hints.min_width = width;
        hints.min_height = height;
    });
}

void setMaximumSize(Ogre::RenderWindow* window, int width, int height)
{
    changeSizeHints(window, [&](XSizeHints& hints) {
        // One side of 0 or less lifts the limit for both. Clearing the flag is enough, as the
        // sizes count only while it is set.
        if (width <= 0 || height <= 0)
        {
            hints.flags &= ~PMaxSize;
            return;
        }
        hints.flags |= PMaxSize;
        hints.max_width = width;
        hints.max_height = height;
    });
}

bool raiseWindowOfClass(const ruk::String& className)
{
    // A separate connection, so this works before the engine has a window.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Window found = 0;
    const bool exists = findOfClass(display, DefaultRootWindow(display), className, found);
    if (exists)
    {
        // Restores a minimised window and brings it to the front.
        XMapRaised(display, found);
        // The 1 marks the request as coming from an ordinary application.
        sendNetWmMessage(display, found, "_NET_ACTIVE_WINDOW", 1, CurrentTime);
        XFlush(display);
    }
    XCloseDisplay(display);
    return exists;
}
}
