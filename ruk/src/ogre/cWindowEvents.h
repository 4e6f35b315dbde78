#pragma once
#include "core/rukTypes.h"
#include <map>
#include <vector>

namespace Ogre { class RenderWindow; }

namespace ruk
{
class cWindowEventListener;

// Our message pump for the render windows on X11. It keeps the app-active flag of
// each window (focus, minimising), turns the window manager's maximise into a
// maximise request, asks every listener before a close request closes the window,
// reports a window destroyed from outside as closed, and reports moves, resizes and
// pictures lost to other windows.
class cWindowEvents
{
public:
    static void addWindowEventListener(Ogre::RenderWindow* window, cWindowEventListener* listener);
    static void removeWindowEventListener(Ogre::RenderWindow* window, cWindowEventListener* listener);
    // Starts watching a window; its app-active flag starts true.
    static void watchWindow(Ogre::RenderWindow* window);
    static void forgetWindow(Ogre::RenderWindow* window);
    static void messagePump();

    static Bool isAppActive(Ogre::RenderWindow* window);
    static void setAppActive(Ogre::RenderWindow* window, Bool active);
    // Whether the X window is that of a watched render window.
    static Bool isWatchedXWindow(unsigned long xWindow);

private:
    struct sWindow
    {
        Bool appActive = true;
        Bool maximized = false;
        // Destroyed from outside; its closing has been reported.
        Bool destroyed = false;
        unsigned long xWindow = 0;
        unsigned int width = 0, height = 0;
        int left = 0, top = 0;
        std::vector<cWindowEventListener*> listeners;
    };
    static std::map<Ogre::RenderWindow*, sWindow>& windows();
    static void handle(Ogre::RenderWindow* window, void* event);
    static void notifyFocus(Ogre::RenderWindow* window, Bool active);
    static void handleClose(Ogre::RenderWindow* window);
    static void handleDestroyed(Ogre::RenderWindow* window);
    static void handleStateChange(Ogre::RenderWindow* window);
};
}
