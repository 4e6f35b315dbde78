#pragma once
#include "core/rukTypes.h"
#include <OgreMatrix4.h>

namespace ruk
{
// Where the fixed-size UI space lies in the window: 1:1 in a window, fitted into the
// largest 4:3 area of the screen in full screen.
struct sVirtualScreen
{
    // Window pixels per virtual unit, per axis.
    Vector2 scale = Vector2(1, 1);
    // Window-pixel position of the virtual origin.
    Vector2 offset = Vector2(0, 0);
    // The window's corners in virtual coordinates.
    Vector2 topLeft = Vector2(0, 0);
    Vector2 bottomRight = Vector2(0, 0);
    // Virtual coordinates to window pixels.
    Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;

    // virtualSize: the UI's size (the engine's window size); viewport: the window in pixels.
    static sVirtualScreen fit(const Vector2& virtualSize, const Vector2& viewport, Bool fullScreen);

    Vector2 toVirtual(const Vector2& window) const
    {
        return Vector2((window.x - offset.x) / scale.x, (window.y - offset.y) / scale.y);
    }
};
}
