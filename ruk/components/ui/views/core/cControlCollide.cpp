// Whether two controls touch, through their one-bit masks or by their rectangles, and
// whether a control's mask is solid under a point.
#include "core/callStack.h"
#include "ui/views/core/cControl.h"
#include "ui/views/core/maskCovers.h"
#include "utils/rotation.h"
#include <algorithm>
#include <cmath>

namespace ruk
{
namespace
{
// The mask pixel under a point given as its offset from the control's left-top corner.
Bool maskPixel(const cMask& mask, const Vector2& size, const Vector2& offset)
{
    const Float x = size.x > 0 ? Float(mask.getWidth() - 1) * offset.x / size.x : 0;
    const Float y = size.y > 0 ? Float(mask.getHeight() - 1) * offset.y / size.y : 0;
    return mask.isOpaque(UInt(std::max(0.0f, x)), UInt(std::max(0.0f, y)));
}

// Maps an offset within 0 … extent onto the pixels 0 … count − 1 of a mask row or
// column; points on the far edge map to the last pixel, never beyond it.
UInt maskIndex(Float offset, Float extent, UInt count)
{
    if (!(extent > 0))
        return 0;
    const Float scaled = Float(count - 1) * offset / extent;
    if (!(scaled > 0))
        return 0;
    return std::min(UInt(scaled), count - 1);
}
}

Bool maskCovers(const cControl& control, const cMask& mask, const Vector2& point)
{
    const UInt width = mask.getWidth();
    const UInt height = mask.getHeight();
    // The index arithmetic needs a pixel.
    if (width == 0 || height == 0)
        return true;
    Vector2 d = point - control.getScreenPosition();
    if (control.getInverceX())
        d.x = -d.x;
    if (control.getInverceY())
        d.y = -d.y;
    const Vector2& size = control.getSize();
    const Vector2 q = rotateVector(d, -control.getAngle()) + size * 0.5f;
    return mask.isOpaque(maskIndex(q.x, size.x, width), maskIndex(q.y, size.y, height));
}

Bool cControl::collide(const cControl* control1, const cControl* control2, const MaskPtr mask1, const MaskPtr mask2)
{
    RUK_TRY
    if (!control1 || !control2)
        return false;
    const Vector2 d = control1->m_position - control2->m_position;
    Vector2 overlap((control1->m_size.x + control2->m_size.x) / 2 - std::fabs(d.x),
                    (control1->m_size.y + control2->m_size.y) / 2 - std::fabs(d.y));
    if (overlap.x < 0 || overlap.y < 0)
        return false;
    // Without masks the rectangles decide; a shared edge is no overlap.
    if (!mask1 && !mask2)
        return overlap.x > 0 && overlap.y > 0;
    overlap.x = std::min(overlap.x, std::min(control1->m_size.x, control2->m_size.x));
    overlap.y = std::min(overlap.y, std::min(control1->m_size.y, control2->m_size.y));

    const Vector2 leftTop1 = control1->m_position - control1->m_size / 2;
    const Vector2 leftTop2 = control2->m_position - control2->m_size / 2;
    const Vector2 start(std::max(leftTop1.x, leftTop2.x), std::max(leftTop1.y, leftTop2.y));
    for (Float x = std::trunc(start.x); x < start.x + overlap.x; ++x)
        for (Float y = std::trunc(start.y); y < start.y + overlap.y; ++y)
        {
            const Vector2 point(x, y);
            // A control without a mask is solid all over its rectangle.
            const Bool solid1 = !mask1 || maskPixel(*mask1, control1->m_size, point - leftTop1);
            const Bool solid2 = !mask2 || maskPixel(*mask2, control2->m_size, point - leftTop2);
            if (solid1 && solid2)
                return true;
        }
    return false;
    RUK_CATCH("Bool cControl::collide(const cControl* _control1, const cControl* _control2, const MaskPtr _mask1, "
              "const MaskPtr _mask2)")
}
}
