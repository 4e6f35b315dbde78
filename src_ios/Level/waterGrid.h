#pragma once
#include "core/rukTypes.h"

// The tiles of water under a level's field: enough whole tiles to cover the least water
// area, centred on the visible part of the screen, and the whole visible part when it is
// larger (a window wider or taller than 4:3 shows more than the layout's 1024 x 768).
struct sWaterGrid
{
    // The centre of the top-left tile.
    ruk::Vector2 first = ruk::Vector2::ZERO;
    ruk::Int rows = 0;
    ruk::Int columns = 0;
};

// visible_top_left and visible_size: the visible part of the screen in layout units; tile:
// a tile's size, at least 1 x 1.
sWaterGrid waterGrid(const ruk::Vector2& visible_top_left, const ruk::Vector2& visible_size,
                     const ruk::Vector2& tile);
