/*
 * Sizes a centred water area and rounds its tile counts up.
 */
#include "Level/waterGrid.h"
#include <algorithm>
#include <cmath>

using namespace ruk;

namespace
{
const Vector2 WATER_AREA(1366, 768);
}

sWaterGrid waterGrid(const Vector2& visible_top_left, const Vector2& visible_size, const Vector2& tile)
{
    const Vector2 area(std::max(WATER_AREA.x, visible_size.x), std::max(WATER_AREA.y, visible_size.y));
    sWaterGrid grid;
    // With 1024 visible from 0 and tiles 100 wide, x is -171 + 50 = -121, with 14 columns.
    grid.first = visible_top_left + (visible_size - area) * 0.5f + tile * 0.5f;
    grid.rows = static_cast<Int>(std::ceil(area.y / tile.y));
    grid.columns = static_cast<Int>(std::ceil(area.x / tile.x));
    return grid;
}
