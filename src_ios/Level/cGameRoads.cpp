// Roads and water. A road is two lanes of road cells; each road cell learns from the road
// cells around it which part of a road it is and where its traffic goes, and one cell of
// each two-lane stretch, crossing or bend carries the road's picture.
#include "Units/cUnit.h"
#include "Level/cGame.h"
#include "Level/waterGrid.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/log.h"
#include "render/cSpriteManager.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
// The smallest water tile: a smaller one would take thousands of pictures to cover the area.
const Float MIN_WATER_TILE = 32;

// The tile a road cell carries by its mask; a tile with a free cell to test goes only on
// the upper-left cell of its block, which the free cell tells from its neighbours.
struct sRoadTile
{
    Int mask;
    const char* type;
    Bool test_free;
    Vector2 free_cell;
};

const sRoadTile ROAD_TILES[] = {
    {52, "RoadVertical", false, Vector2::ZERO},       {116, "RoadVertical", false, Vector2::ZERO},
    {196, "RoadVertical", false, Vector2::ZERO},      {228, "RoadVertical", false, Vector2::ZERO},
    {244, "RoadVertical", false, Vector2::ZERO},      {67, "RoadHorizontal", false, Vector2::ZERO},
    {71, "RoadHorizontal", false, Vector2::ZERO},     {76, "RoadHorizontal", false, Vector2::ZERO},
    {78, "RoadHorizontal", false, Vector2::ZERO},     {79, "RoadHorizontal", false, Vector2::ZERO},
    {119, "RoadCross2rb", false, Vector2::ZERO},      {124, "RoadCross2lb", false, Vector2::ZERO},
    {199, "RoadCross2rt", false, Vector2::ZERO},      {204, "RoadCross2lt", false, Vector2::ZERO},
    {127, "RoadCross3up", true, Vector2(-1, -1)},     {207, "RoadCross3down", true, Vector2(-1, 2)},
    {247, "RoadCross3left", true, Vector2(-1, -1)},   {252, "RoadCross3right", true, Vector2(2, -1)},
    {255, "RoadCross4", true, Vector2(-1, -1)},
};

const sRoadTile* roadTileOf(Int mask)
{
    for (const sRoadTile& tile : ROAD_TILES)
        if (tile.mask == mask)
            return &tile;
    return nullptr;
}

String wholeNumber(Float v) { return std::to_string(static_cast<Int>(v)); }
}

Bool cGame::isRoadAt(Float x, Float y) const
{
    // Through getCell: a bare key one row above the first names the last cell of the
    // column before.
    const cUnitPtr cell = getCell(Vector2(x, y));
    return cell && cell->isTypeOf(UNIT_TYPE_ROAD_CELL);
}

void cGame::defineRoadCellType(cUnitPtr cell)
{
    RUK_TRY
    const Vector2 pos = cell->getCellPos();
    Int mask = 0;
    Int bit = 1;
    for (Float step : {-2.0f, -1.0f, 1.0f, 2.0f})
    {
        if (isRoadAt(pos.x + step, pos.y))
            mask |= bit;
        bit <<= 1;
    }
    for (Float step : {-2.0f, -1.0f, 1.0f, 2.0f})
    {
        if (isRoadAt(pos.x, pos.y + step))
            mask |= bit;
        bit <<= 1;
    }

    const sRoadCellInfo* info = cGameConfig::getSingletonPtr()->roadCellInfo(mask);
    if (!info)
    {
        logWarning("Уровень " + std::to_string(m_level) + ", неправильная клетка дорожки (" + wholeNumber(pos.x) +
                   ", " + wholeNumber(pos.y) + ")");
        return;
    }
    cell->setRoadMask(mask);
    cell->setRoadKind(info->kind);
    cell->setRoadDir(info->dir);

    const sRoadTile* tile = roadTileOf(mask);
    if (!tile)
        return;
    if (tile->test_free && isRoadAt(pos.x + tile->free_cell.x, pos.y + tile->free_cell.y))
        return;
    createRoadTile(tile->type, cell, 0);
    RUK_CATCH("void cGame::defineRoadCellType( cUnitPtr cell )")
}

void cGame::createWater(const String& water_tile)
{
    RUK_TRY
    if (!water_tile.empty())
        m_water_proto->setTextureByName(water_tile);
    const Vector2 tile = m_water_proto->getSize();
    // A tile without size would never cover the screen (and one that is not a number neither).
    if (!(tile.x >= MIN_WATER_TILE && tile.y >= MIN_WATER_TILE))
    {
        logWarning("the water picture \"WaterProto\" of " + String(GAME_FILE) + " has no usable size (" +
                   std::to_string(tile.x) + " x " + std::to_string(tile.y) + "); level " +
                   std::to_string(m_level) + " has no water");
        return;
    }
    const sWaterGrid grid = waterGrid(cSpriteManager::getSingletonPtr()->getScreenTopLeft(),
                                      cGameConfig::getSingletonPtr()->m_game_size, tile);
    Float y = grid.first.y;
    for (Int row = 0; row < grid.rows; ++row)
    {
        Float x = grid.first.x;
        for (Int column = 0; column < grid.columns; ++column)
        {
            cZoomObjT<cPicture>* water = new cZoomObjT<cPicture>(*m_water_proto);
            water->setParent(this);
            water->setPosition(Vector2(x, y));
            water->show();
            water->storeModelPos();
            x += tile.x;
        }
        y += tile.y;
    }
    RUK_CATCH("void cGame::createWater( const String& water_tile )")
}
