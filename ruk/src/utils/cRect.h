#pragma once
#include "core/rukTypes.h"
#include <OgreCommon.h>

namespace ruk
{
// An integer rectangle: left, top, right, bottom.
typedef Ogre::TRect<Int> IntRect;

// An area on the screen or in a texture; y grows downwards.
class cRect
{
public:
    cRect() : left(0), top(0), right(0), bottom(0) {}
    cRect(const Vector2& leftTop, const Vector2& rightBottom)
        : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y)
    {
    }
    cRect(Float x, Float y, Float width, Float height) : left(x), top(y), right(x + width), bottom(y + height) {}
    explicit cRect(const IntRect& rect)
        : left(Float(rect.left)), top(Float(rect.top)), right(Float(rect.right)), bottom(Float(rect.bottom))
    {
    }

    Vector2 getSize() const { return Vector2(right - left, bottom - top); }
    Vector2 getCenter() const { return Vector2((left + right) * 0.5f, (top + bottom) * 0.5f); }

    // Grows every edge outwards by d.
    cRect& inflate(const Vector2& d)
    {
        left -= d.x;
        top -= d.y;
        right += d.x;
        bottom += d.y;
        return *this;
    }

    // True when the other lies strictly inside: a shared edge does not count.
    Bool contains(const cRect& other) const
    {
        return other.left > left && other.top > top && other.right < right && other.bottom < bottom;
    }

    Bool operator==(const cRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    Bool operator!=(const cRect& other) const { return !(*this == other); }

    // Every edge truncated toward zero.
    IntRect toIntRect() const { return IntRect(Int(left), Int(top), Int(right), Int(bottom)); }

    Float left, top, right, bottom;
};
}
