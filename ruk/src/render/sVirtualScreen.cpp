#include "render/sVirtualScreen.h"
#include <algorithm>
#include <cmath>

namespace ruk
{
sVirtualScreen sVirtualScreen::fit(const Vector2& virtualSize, const Vector2& viewport)
{
    sVirtualScreen screen;
    const Float W = viewport.x, H = viewport.y;
    const Float fittedWidth = std::min(Float(Int(H * 4.0f / 3.0f)), Float(Int(W)));
    const Float fittedHeight = std::min(Float(Int(W * 0.75f)), Float(Int(H)));
    screen.scale = Vector2(fittedWidth / virtualSize.x, fittedHeight / virtualSize.y);
    screen.offset = Vector2((W - fittedWidth) * 0.5f, (H - fittedHeight) * 0.5f);
    screen.transform.makeTransform(Ogre::Vector3(screen.offset.x, screen.offset.y, 0),
                                   Ogre::Vector3(screen.scale.x, screen.scale.y, 1), Ogre::Quaternion::IDENTITY);
    screen.topLeft = Vector2(-screen.offset.x / screen.scale.x, -screen.offset.y / screen.scale.y);
    screen.bottomRight = Vector2(virtualSize.x + screen.offset.x / screen.scale.x,
                                 virtualSize.y + screen.offset.y / screen.scale.y);
    return screen;
}

IntRect sVirtualScreen::toPixels(const Ogre::FloatRect& drawn, Int margin, Int width, Int height) const
{
    const Ogre::Vector3 a = transform * Ogre::Vector3(drawn.left, drawn.top, 0);
    const Ogre::Vector3 b = transform * Ogre::Vector3(drawn.right, drawn.bottom, 0);
    return IntRect(std::max(0, Int(std::floor(std::min(a.x, b.x))) - margin),
                   std::max(0, Int(std::floor(std::min(a.y, b.y))) - margin),
                   std::min(width, Int(std::ceil(std::max(a.x, b.x))) + margin),
                   std::min(height, Int(std::ceil(std::max(a.y, b.y))) + margin));
}
}
