// The road-cell table: how the level treats a road cell by the road cells around it.
// Bit 0 of the mask is the cell at x - 2, bit 1 x - 1, bit 2 x + 1, bit 3 x + 2, bits
// 4 to 7 the same along y.
#include "Config/cGameConfig.h"

using namespace ruk;

namespace
{
struct sRoadRow
{
    // The masks of the row; unused places are 0, which is no mask of the table.
    Int masks[25];
    // Kind with right-side traffic; with left-side traffic 1 and 2 swap.
    Int kind;
    Vector2 dir;
};

const sRoadRow ROAD_ROWS[] = {
    {{44}, 1, Vector2(1, 0)},
    {{67}, 1, Vector2(-1, 0)},
    {{196}, 1, Vector2(0, 1)},
    {{50}, 1, Vector2(0, -1)},
    {{76}, 2, Vector2(-1, 0)},
    {{35}, 2, Vector2(1, 0)},
    {{194}, 2, Vector2(0, -1)},
    {{52}, 2, Vector2(0, 1)},
    {{60, 51, 195, 204, 207, 252, 63, 243, 254, 255, 199, 231, 227, 247, 239, 124, 126, 127, 62, 119, 55, 115, 206,
      236, 238},
     3, Vector2(0, 0)},
    {{78, 79, 71}, 0, Vector2(-1, 0)},
    {{46, 47, 39}, 0, Vector2(1, 0)},
    {{228, 244, 116}, 0, Vector2(0, 1)},
    {{226, 242, 114}, 0, Vector2(0, -1)},
};
}

void cGameConfig::buildRoadCells(Bool right_side_roads)
{
    const Float side = right_side_roads ? 1.0f : -1.0f;
    m_road_cells.clear();
    for (const sRoadRow& row : ROAD_ROWS)
    {
        sRoadCellInfo info;
        info.kind = row.kind;
        if (!right_side_roads && (row.kind == 1 || row.kind == 2))
            info.kind = 3 - row.kind;
        // Crossings have no direction; keep it (0, 0) rather than (-0, -0).
        info.dir = row.kind == 3 ? Vector2::ZERO : row.dir * side;
        for (Int mask : row.masks)
            if (mask != 0)
                m_road_cells[mask] = info;
    }
}

const sRoadCellInfo* cGameConfig::roadCellInfo(Int mask) const
{
    auto found = m_road_cells.find(mask);
    return found == m_road_cells.end() ? nullptr : &found->second;
}
