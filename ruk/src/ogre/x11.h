#pragma once
// Xlib, without its macros that clash with the engine's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#undef Bool
#undef Status
#undef Success
static const int X11_SUCCESS = 0;

namespace Ogre
{
class RenderWindow;
}

// The X display and window behind a render window; both empty without a window.
struct sX11Native
{
    Display* display = nullptr;
    Window window = 0;
};
sX11Native nativeWindow(Ogre::RenderWindow* window);
