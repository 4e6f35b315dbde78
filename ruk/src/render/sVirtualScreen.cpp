/*
 * Centres the largest 4:3 area of a window and derives the UI's scale, offset, matrix and visible
 * bounds from it.
 */
#include "render/sVirtualScreen.h"

namespace ruk
{
sVirtualScreen sVirtualScreen::fit(const Vector2& virtualSize, const Vector2& viewport)
{
    sVirtualScreen screen;
    const Float W = viewport.x, H = viewport.y;
    // Int cuts both sides to whole pixels. A 1920 x 1080 window gives 1440 x 1080, so a 1024 x 768
    // UI gets scale 1.40625 and offset (240, 0).
    const Float fittedWidth = std::min(Float(Int(H * 4.0f / 3.0f)), Float(Int(W)));
    const Float fittedHeight = std::min(Float(Int(W * 0.75f)), Float(Int(H)));
    screen.scale = Vector2(fittedWidth / virtualSize.x, fittedHeight / virtualSize.y);
    screen.offset = Vector2((W - fittedWidth) * 0.5f, (H - fittedHeight) * 0.5f);
    screen.transform.makeTransform(Ogre::Vector3(screen.offset.x, screen.offset.y, 0),
                                   Ogre::Vector3(screen.scale.x, screen.scale.y, 1), Ogre::Quaternion::IDENTITY);
    // With that example the window spans about -170.7 to 1194.7 virtual units across.
    screen.topLeft = Vector2(-screen.offset.x / screen.scale.x, -screen.offset.y / screen.scale.y);
    screen.bottomRight = Vector2(virtualSize.x + screen.offset.x / screen.scale.x,
                                 virtualSize.y + screen.offset.y / screen.scale.y);
    return screen;
}
}
