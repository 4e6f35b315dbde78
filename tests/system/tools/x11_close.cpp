// Asks a top-level window to close the way a window manager does: a WM_DELETE_WINDOW
// client message. Usage: x11_close --class NAME | --name NAME
// Exit status 0 when a window was found and asked, 1 when none was found, 2 on bad usage.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstring>
#include <string>

static bool matches(Display* display, Window window, bool byClass, const std::string& wanted)
{
    if (byClass)
    {
        XClassHint hint{};
        if (!XGetClassHint(display, window, &hint))
            return false;
        bool match = hint.res_class && wanted == hint.res_class;
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
        return match;
    }
    // The raw bytes of WM_NAME, whatever its encoding: a program running in a UTF-8
    // locale stores it as UTF-8, which XFetchName does not return.
    XTextProperty name{};
    if (!XGetWMName(display, window, &name) || !name.value)
        return false;
    bool match = name.format == 8 && wanted == std::string(reinterpret_cast<char*>(name.value), name.nitems);
    XFree(name.value);
    return match;
}

static Window find(Display* display, Window window, bool byClass, const std::string& wanted)
{
    if (matches(display, window, byClass, wanted))
        return window;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count && !found; ++i)
            found = find(display, children[i], byClass, wanted);
    if (children)
        XFree(children);
    return found;
}

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "--class") && std::strcmp(argv[1], "--name")))
    {
        std::fprintf(stderr, "usage: x11_close --class NAME | --name NAME\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    Window window = find(display, DefaultRootWindow(display), !std::strcmp(argv[1], "--class"), argv[2]);
    if (!window)
    {
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
