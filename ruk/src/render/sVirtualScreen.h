#pragma once
#include "core/rukTypes.h"
#include <OgreMatrix4.h>

namespace ruk
{
// Where the fixed-size UI space lies in the window: fitted into its largest 4:3 area, 1:1
// in a window of the layouts' size.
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

    // The size the layouts are made for: the UI's coordinates whatever the window's size.
    static inline const Vector2 LAYOUT_SIZE = Vector2(1024, 768);

    // The largest 4:3 area of the window, in its middle, shows virtualSize; the window's
    // rest lies outside the virtual screen. viewport: the window in pixels.
    static sVirtualScreen fit(const Vector2& virtualSize, const Vector2& viewport);

    Vector2 toVirtual(const Vector2& window) const
    {
        return Vector2((window.x - offset.x) / scale.x, (window.y - offset.y) / scale.y);
    }
};
}
