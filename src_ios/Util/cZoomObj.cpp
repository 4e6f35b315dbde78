/*
 * Holds the one scale and offset that field views share, and re-places the registered views when a
 * zoom or scroll changes them. A view lands at offset + model × scale; setScale and scroll update
 * these values, bring the offset back within the field's bounds, and then zoomAll walks the
 * registry. Views should be captured with storeModelPos before the first walk, since a newly built
 * one holds zero for its model position and size.
 */
#include "Util/cZoomObj.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include "utils/toString.h"
#include <algorithm>
#include <cmath>

using namespace ruk;

Bool cZoomObj::s_enabled = false;
Float cZoomObj::s_scale = 1.0f;
Vector2 cZoomObj::s_offset(0, 0);
cZoomObj::tObjects cZoomObj::s_objects;
Float cZoomObj::s_scrollSensitivity = 0;
Float cZoomObj::s_speedingTime = 0;
Float cZoomObj::s_brakingTime = 0;
Vector2 cZoomObj::s_fieldTopLeft(0, 0);
Vector2 cZoomObj::s_fieldBottomRight(0, 0);

void cZoomObj::storeAllModelPos()
{
    RUK_TRY
    for (cZoomObj* object : s_objects)
        if (!object->m_stored)
            object->storeModelPos();
    RUK_CATCH("void cZoomObj::storeAllModelPos()")
}

void cZoomObj::zoomAll()
{
    RUK_TRY
    if (!s_enabled)
        return;
    for (cZoomObj* object : s_objects)
        object->zoom();
    RUK_CATCH("void cZoomObj::zoomAll()")
}

void cZoomObj::setScale(const Vector2& center, const Float& scale)
{
    RUK_TRY
    if (!s_enabled)
        return;
    // The next change would divide by it.
    if (!(scale > 0))
    {
        logError("cZoomObj::setScale: the scale " + toString(scale) + " is not above 0; the field keeps its zoom");
        return;
    }
    // Finds the field point under center with the old scale and offset, so it must precede both
    // assignments. With offset 0, scale 1 to 2 and center 100, the model point is 100 and the new
    // offset -100, which puts it back at 100.
    const Vector2 model = (center - s_offset) / s_scale;
    s_scale = scale;
    s_offset = center - model * scale;
    // Near the field's edge this may move the offset again, and then the point under center shifts
    // after all.
    keepFieldOnScreen();
    zoomAll();
    RUK_CATCH("void cZoomObj::setScale( const Vector2& center, const Float& scale )")
}

void cZoomObj::scroll(const Vector2& delta, Bool immediate)
{
    RUK_TRY
    if (!s_enabled)
        return;
    // An immediate call re-places the views even for a zero delta; a drag step of zero returns
    // without the walk.
    if (immediate)
        s_offset += delta;
    else if (delta != Vector2::ZERO)
        s_offset += delta * s_scrollSensitivity;
    else
        return;
    keepFieldOnScreen();
    zoomAll();
    RUK_CATCH("void cZoomObj::scroll( const Vector2& delta, Bool immediate )")
}

void cZoomObj::loadScrollParams(iXml* node)
{
    RUK_TRY
    fromString(s_speedingTime, node->getAttribute("speeding_time"));
    fromString(s_brakingTime, node->getAttribute("braking_time"));
    fromString(s_scrollSensitivity, node->getAttribute("scroll_sensitivity"));
    RUK_CATCH("void cZoomObj::loadScrollParams( iXml* node )")
}

void cZoomObj::setField(const Vector2& top_left, const Vector2& bottom_right)
{
    s_fieldTopLeft = top_left;
    s_fieldBottomRight = bottom_right;
    // Only the offset is corrected here; the views follow at the next zoomAll.
    keepFieldOnScreen();
}

void cZoomObj::clearField() { s_fieldTopLeft = s_fieldBottomRight = Vector2::ZERO; }

void cZoomObj::keepFieldOnScreen()
{
    // Equal corners stand for no field, which is also the state at start.
    if (s_fieldTopLeft == s_fieldBottomRight)
        return;
    // The screen spans the field's extent at scale 1; scaled by s the field covers it while
    // its left edge stays left of the screen's and its right edge right of it. A field
    // scaled below 1 cannot cover the screen and is centred on it.
    for (size_t axis = 0; axis < 2; ++axis)
    {
        // For a field from 0 to 1000, scale 2 allows offsets from -1000 to 0. At scale 0.5 low is
        // 500 and high 0, so the offset becomes 250 and the field fills 250 to 750.
        const Float low = s_fieldBottomRight[axis] * (1 - s_scale);
        const Float high = s_fieldTopLeft[axis] * (1 - s_scale);
        if (low > high)
            s_offset[axis] = (low + high) / 2;
        else
            s_offset[axis] = std::min(std::max(s_offset[axis], low), high);
    }
}

Vector2 cZoomObj::modelToScreen(const Vector2& model)
{
    const Vector2 v = s_offset + model * s_scale;
    return Vector2(std::trunc(v.x + 0.5f), std::trunc(v.y + 0.5f));
}

Bool rectsIntersect(const cRect& a, const cRect& b)
{
    const Int aLeft = Int(a.left), aTop = Int(a.top), aRight = Int(a.right), aBottom = Int(a.bottom);
    const Int bLeft = Int(b.left), bTop = Int(b.top), bRight = Int(b.right), bBottom = Int(b.bottom);
    return !(aRight < bLeft || aLeft > bRight || aBottom < bTop || aTop > bBottom);
}

Bool scaleWithZoom(cZoomObjT<cPicture>* picture)
{
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (!config || !config->m_use_zoom)
        return false;
    cZoomObj::s_objects.insert(picture);
    // Set before zoom() below, which would otherwise move the picture away from where its owner
    // put it.
    picture->m_keepPosition = true;
    // Takes the present size as the unscaled one, so the picture must not already be scaled when
    // it gets here.
    picture->storeModelPos();
    picture->zoom();
    return true;
}
