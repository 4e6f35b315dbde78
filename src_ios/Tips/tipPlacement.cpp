/*
 * Computes where a tip goes: placeBeside sets it next to an anchor, while the box functions work
 * out shifts on plain rectangles and move no control themselves. boxOf and unite produce the
 * boxes, and insideMove and clearingMove return the shift for the caller to apply. Here y grows
 * downwards, so a box's top is its smaller value.
 */
#include "Tips/tipPlacement.h"
#include "render/cSpriteManager.h"
#include "ui/views/core/cControl.h"
#include <algorithm>

using namespace ruk;

void placeBeside(cControl* tip, const Vector2& anchor, const Vector2& offset, const Vector2& flip)
{
    // The position is the tip's centre, so half its size is part of the distance: with anchor.x
    // 100, half.x 30 and offset.x 10 the centre lands at 140, or at 60 when the tip goes left.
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
    // The comparisons are strict, so boxes that only touch do not overlap; the moves of movesPast
    // leave boxes edge to edge and rely on this.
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
    // For a span that is too long the smaller shift wins: [50, 170] in [0, 100] gives max(-70,
    // -50) = -50, which puts the start on 0.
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
    return unboundedBox();
}

cRect unboundedBox()
{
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
    return clearingMove(tip, &keep_clear, 1, screen);
}

namespace
{
// The four moves that take the box just past one edge of the other.
void movesPast(const cRect& box, const cRect& other, Vector2 (&moves)[4])
{
    moves[0] = Vector2(0, other.top - box.bottom);
    moves[1] = Vector2(0, other.bottom - box.top);
    moves[2] = Vector2(other.left - box.right, 0);
    moves[3] = Vector2(other.right - box.left, 0);
}

} // namespace

Bool clearOf(const cRect& box, const cRect* keep_clear, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (overlap(box, keep_clear[i]))
            return false;
    return true;
}

Vector2 clearingMove(const cRect& box, const cRect* keep_clear, size_t count, const cRect& screen)
{
    const Vector2 home = insideMove(box, screen);
    const cRect placed = moved(box, home);
    if (clearOf(placed, keep_clear, count))
        return home;
    // Past an edge of one box, or then past an edge of a second one it reached.
    Bool found = false;
    Vector2 best = Vector2::ZERO;
    auto consider = [&](const Vector2& move) {
        const cRect there = moved(placed, move);
        // Of two moves of equal length the earlier one stays, so the order in movesPast breaks
        // ties: up, down, left, right.
        if ((!found || move.squaredLength() < best.squaredLength()) && inside(there, screen) &&
            clearOf(there, keep_clear, count))
        {
            best = move;
            found = true;
        }
    };
    for (size_t i = 0; i < count; ++i)
    {
        Vector2 first[4];
        movesPast(placed, keep_clear[i], first);
        for (const Vector2& move : first)
        {
            consider(move);
            // The second move is measured from where the first one lands, even when that spot was
            // refused. Three boxes give 3 * 4 * (1 + 2 * 4) = 108 candidates, so the work grows at
            // least with the square of count.
            for (size_t j = 0; j < count; ++j)
            {
                if (j == i)
                    continue;
                Vector2 second[4];
                movesPast(moved(placed, move), keep_clear[j], second);
                for (const Vector2& next : second)
                    consider(move + next);
            }
        }
    }
    // best counts from the box already brought inside, so home is added to make the result count
    // from the original box.
    return found ? home + best : home;
}
