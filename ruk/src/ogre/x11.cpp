/*
 * Asks OGRE's render window for its X display and window through its custom attributes.
 */
#include "ogre/x11.h"
#include <OgreRenderWindow.h>

sX11Native nativeWindow(Ogre::RenderWindow* window)
{
    sX11Native native;
    if (!window)
        return native;
    window->getCustomAttribute("XDISPLAY", &native.display);
    window->getCustomAttribute("WINDOW", &native.window);
    return native;
}
