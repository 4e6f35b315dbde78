#pragma once
#include "core/rukTypes.h"

namespace ruk
{
class cControl;
}

// Puts the tip beside the anchor point, offset away from it on each axis: to the right
// of and below the anchor, or, on an axis where the anchor lies beyond the flip point,
// to the left or above with its picture mirrored on that axis. An anchor on the flip
// point keeps the unmirrored side.
void placeBeside(ruk::cControl* tip, const ruk::Vector2& anchor, const ruk::Vector2& offset,
                 const ruk::Vector2& flip);
