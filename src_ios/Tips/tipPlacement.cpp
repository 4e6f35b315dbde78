#include "Tips/tipPlacement.h"
#include "render/cSpriteManager.h"
#include "ui/views/core/cControl.h"
#include <algorithm>

using namespace ruk;

void placeBeside(cControl* tip, const Vector2& anchor, const Vector2& offset, const Vector2& flip)
{
    const Vector2 half = tip->getSize() / 2;
    const Bool left = flip.x < anchor.x;
    const Bool above = flip.y < anchor.y;
    tip->setInverceX(left);
    tip->setInverceY(above);
    const Float x = left ? anchor.x - half.x - offset.x : anchor.x + half.x + offset.x;
    const Float y = above ? anchor.y - half.y - offset.y : anchor.y + half.y + offset.y;
    tip->setPosition(x, y);
}

namespace
{
Bool overlap(const cRect& a, const cRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Bool inside(const cRect& box, const cRect& screen)
{
    return box.left >= screen.left && box.top >= screen.top && box.right <= screen.right &&
           box.bottom <= screen.bottom;
}

cRect moved(const cRect& box, const Vector2& by)
{
    return cRect(box.left + by.x, box.top + by.y, box.right - box.left, box.bottom - box.top);
}

// The shift that brings the span [low, high] inside [min, max]; a span too long for it
// keeps its start at min.
Float into(Float low, Float high, Float min, Float max)
{
    if (low < min)
        return min - low;
    if (high > max)
        return std::max(max - high, min - low);
    return 0;
}
} // namespace

cRect boxOf(const cControl* control)
{
    const Vector2 half = control->getSize() / 2;
    return cRect(control->getPosition() - half, control->getPosition() + half);
}

cRect unite(const cRect& a, const cRect& b)
{
    return cRect(Vector2(std::min(a.left, b.left), std::min(a.top, b.top)),
                 Vector2(std::max(a.right, b.right), std::max(a.bottom, b.bottom)));
}

cRect windowBox()
{
    const cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    if (sprites && sprites->getScreenBottomRight().x > sprites->getScreenTopLeft().x &&
        sprites->getScreenBottomRight().y > sprites->getScreenTopLeft().y)
        return cRect(sprites->getScreenTopLeft(), sprites->getScreenBottomRight());
    const Float far = 1e9f;
    return cRect(Vector2(-far, -far), Vector2(far, far));
}

Vector2 insideMove(const cRect& box, const cRect& screen)
{
    return Vector2(into(box.left, box.right, screen.left, screen.right),
                   into(box.top, box.bottom, screen.top, screen.bottom));
}

Vector2 clearingMove(const cRect& tip, const cRect& keep_clear, const cRect& screen)
{
    const Vector2 home = insideMove(tip, screen);
    const cRect placed = moved(tip, home);
    if (!overlap(placed, keep_clear))
        return home;
    const Vector2 moves[] = {Vector2(0, keep_clear.top - placed.bottom), Vector2(0, keep_clear.bottom - placed.top),
                             Vector2(keep_clear.left - placed.right, 0), Vector2(keep_clear.right - placed.left, 0)};
    const Vector2* best = nullptr;
    for (const Vector2& move : moves)
        if (inside(moved(placed, move), screen) && (!best || move.squaredLength() < best->squaredLength()))
            best = &move;
    return best ? home + *best : home;
}
