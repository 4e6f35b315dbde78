#pragma once
#include "core/rukTypes.h"
#include "utils/cRect.h"

namespace ruk
{
class cControl;

// One frame's cell of a control's sprite sheet in texture coordinates: column and row
// of the frame, the cell's unmirrored top-left corner and its extent. Coordinates are
// already scaled to the part of a padded hardware texture that the image fills.
struct sFrameCell
{
    UInt column;
    UInt row;
    Float left;
    Float top;
    Float width;
    Float height;

    // The cell of the frame when the sheet covers rect (in the image's pixels) of the
    // control's texture. Without a texture, or while it reports no size, the image is
    // one pixel.
    static sFrameCell make(const cControl& control, const cRect& rect, UInt frame);
};
}
