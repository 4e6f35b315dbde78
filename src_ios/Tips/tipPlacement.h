#pragma once
#include "core/rukTypes.h"
#include "utils/cRect.h"
#include <cstddef>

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

// The box a control covers around its position.
ruk::cRect boxOf(const ruk::cControl* control);
// The smallest box holding both.
ruk::cRect unite(const ruk::cRect& a, const ruk::cRect& b);

// The window in UI units; without a window (or before its size is known), a box that
// bounds nothing.
ruk::cRect windowBox();
// A box that bounds nothing.
ruk::cRect unboundedBox();
// The shortest move that brings the box inside the screen; a box too large for it keeps
// its left and top edges on the screen's.
ruk::Vector2 insideMove(const ruk::cRect& box, const ruk::cRect& screen);
// The move that brings a tip's box inside the screen and off the box it must keep clear
// of: the shortest move along one axis past an edge of that box that keeps the tip inside
// the screen; when no such move exists the tip only comes inside the screen.
ruk::Vector2 clearingMove(const ruk::cRect& tip, const ruk::cRect& keep_clear, const ruk::cRect& screen);
// The same for a box that must keep clear of several: the shortest move past an edge of one
// of them, or past an edge of one and then of another, that leaves it inside the screen
// and off them all; when none does, it only comes inside the screen.
ruk::Vector2 clearingMove(const ruk::cRect& box, const ruk::cRect* keep_clear, size_t count, const ruk::cRect& screen);
// Whether the box shares no more than an edge with any of the others.
ruk::Bool clearOf(const ruk::cRect& box, const ruk::cRect* keep_clear, size_t count);
