#pragma once
// X11 operations on the render window that OGRE does not offer.
#include "core/rukTypes.h"

namespace Ogre { class RenderWindow; }

namespace x11Window
{
struct sFrame
{
    int left, right, top, bottom;
};

// The window manager's decoration around the render window; a typical title bar
// and border when there is no window or the window manager does not say. In full
// screen: the frame the window had when it was last in a window.
sFrame frameExtents();
// The size of the monitor the game runs on: the one that holds the most of the window,
// or before there is a window the one nearest to the far lower right; the whole screen
// when the display names no monitors. False without a display.
bool monitorSize(ruk::Vector2& size);
void setTitle(const ruk::String& utf8Title);
// Sets the window icon from the image "icons/<id>.png" in the game data, when there is one.
void setIcon(int iconId);
void setClass(Ogre::RenderWindow* window, const ruk::String& className);
// Shows the system cursor over the window, or hides it there.
void setCursorVisible(Ogre::RenderWindow* window, bool visible);
void setMinimumSize(Ogre::RenderWindow* window, int width, int height);
// The largest size the window manager gives the window; 0 x 0 sets no limit. Window
// managers keep a full-screen window within it as well.
void setMaximumSize(Ogre::RenderWindow* window, int width, int height);
// Finds a top-level window of the class, restores or raises it; false when none exists.
bool raiseWindowOfClass(const ruk::String& className);
}
