#include "Controllers/RepairEffect.h"
#include "Level/levelFrameTime.h"
#include "Controllers/UnitActionRules.h"
#include "UI/Hud/cGameUI.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include <OgreMath.h>
#include <algorithm>
#include <limits>

using namespace ruk;

namespace
{
// The dust stands this far behind its tile in play, and as far in front of it reloaded.
const Float DUST_DEPTH = 0.01f;
// Each column of a side stands this much deeper than the one before it.
const Float COLUMN_DEPTH = 0.01f;
// The right tiles stand this much in front of the bottom ones of their row.
const Float RIGHT_DEPTH = 0.02f;

// Where a field view stands: its model position while the field zooms, else (and before
// the model position is captured, when the two are one) its view position.
Vector2 fieldPosition(const cUnit& cell)
{
    // A unit is always made as a field view.
    const cZoomObjT<cUnit>& field = static_cast<const cZoomObjT<cUnit>&>(cell);
    return cGameConfig::loaded().m_use_zoom && field.isStored() ? field.getModelPos() : cell.getPosition();
}
}

RepairEffect::RepairEffect(ActionTypes type, cUnitPtr unit, const char* record)
    : TimedUnitAction(type, unit, record), m_tiles_time(0), m_cells_in_row(0), m_tiles_count(0),
      m_visual_time(0), m_row(0), m_column(0), m_bottom_run(0), m_left_run(0), m_visual_done(false)
{
}

// The tiles belong to the HUD; stopRepairEffect hands them over.
RepairEffect::~RepairEffect() {}

RepairEffect::eTileKind RepairEffect::tileKind(UInt column, Int left_run, Int bottom_run)
{
    const Int c = static_cast<Int>(column);
    if (c < left_run)
        return TILE_LEFT;
    if (c < left_run + bottom_run)
        return TILE_BOTTOM;
    if (c < 2 * left_run + bottom_run)
        return TILE_RIGHT;
    if (c < 2 * left_run + 2 * bottom_run)
        return TILE_TOP;
    return TILE_NONE;
}

// Left and top tiles stand behind the unit, bottom and right ones in front of it; a higher
// row stands in front of a lower one on every side.
Float RepairEffect::tileDeep(eTileKind kind, Float unit_deep, Int rows, UInt row, UInt column, Float row_deep,
                             Float right_side_deep)
{
    const Float r = static_cast<Float>(row);
    const Float c = static_cast<Float>(column);
    const Float behind = unit_deep - (static_cast<Float>(rows) - r) * row_deep;
    const Float in_front = unit_deep + (r + 1) * row_deep;
    switch (kind)
    {
    case TILE_LEFT: return behind + COLUMN_DEPTH * c;
    case TILE_BOTTOM: return in_front + COLUMN_DEPTH * c;
    case TILE_RIGHT: return in_front + RIGHT_DEPTH + COLUMN_DEPTH * c + right_side_deep;
    case TILE_TOP: return behind - COLUMN_DEPTH * c;
    case TILE_NONE:
    default: return unit_deep;
    }
}

Bool RepairEffect::layOutTiles()
{
    const cUnitTypePtr type = m_unit->unitType();
    m_bottom_run = static_cast<Int>(type->m_size.x);
    m_left_run = static_cast<Int>(type->m_size.y);
    m_visual_time = m_time * 0.5f;
    m_tiles_time = std::min(cGameConfig::loaded().repair_tiles_time, m_visual_time);
    tUnitsPtrList cells;
    if (cGameBase* level = actionLevel(*this))
        level->getUnitPerimeter(m_unit, cells);
    m_cells.assign(cells.begin(), cells.end());
    m_cells_in_row = static_cast<UInt>(m_cells.size());
    m_tiles_count = m_cells_in_row * static_cast<UInt>(std::max<Int>(0, type->m_rows));
    return m_cells_in_row > 0;
}

Bool RepairEffect::startRepairEffect(const char* where)
{
    RUK_TRY
    if (!checkAction(m_unit && layOutTiles(), "m_cells_in_row > 0", where))
        return false;
    m_row = 0;
    m_column = 0;
    m_visual_done = false;
    m_tiles.reserve(m_tiles_count);
    return true;
    RUK_CATCH("Bool RepairEffect::startRepairEffect( const char* where )")
}

Bool RepairEffect::isClearing() const
{
    // Without a tile time the clearing waits for the end of the action.
    return m_tiles_time > 0 ? m_elapsed > m_time - m_tiles_time : m_elapsed >= m_time;
}

Bool RepairEffect::processRepairEffect(const Float&)
{
    RUK_TRY
    const UInt shown = static_cast<UInt>(m_tiles.size());
    const Float all = static_cast<Float>(m_tiles_count);
    if (!m_visual_done && shown < m_tiles_count)
    {
        // Without a tile time every tile is due at once; they still come one per frame.
        const Float due = m_tiles_time > 0 ? std::min(all * m_elapsed / m_tiles_time, all) : all;
        if (shown < static_cast<UInt>(due))
            addTile(false);
        updateTilesDeep();
        return false;
    }
    if (!m_visual_done && m_elapsed >= m_visual_time)
    {
        m_visual_done = true;
        makeVisualRepair();
    }
    if (isClearing())
    {
        const Float kept = m_tiles_time > 0 ? std::min(all * (m_time - m_elapsed) / m_tiles_time, all) : 0;
        if (shown >= static_cast<UInt>(kept))
        {
            if (shown == 0)
                return true;
            removeTile();
        }
    }
    updateTilesDeep();
    return false;
    RUK_CATCH("Bool RepairEffect::processRepairEffect( const Float& dt )")
}

RepairEffect::tTile* RepairEffect::createTile(eTileKind kind)
{
    cGameUI* hud = cGameUI::getSingletonPtr();
    if (!hud || !hud->getLevelUI())
        return nullptr;
    switch (kind)
    {
    case TILE_LEFT: return hud->createLeftTile();
    case TILE_BOTTOM: return hud->createBottomTile();
    case TILE_RIGHT: return hud->createRightTile();
    case TILE_TOP: return hud->createTopTile();
    case TILE_NONE:
    default: return nullptr;
    }
}

void RepairEffect::addTile(Bool reloaded)
{
    const eTileKind kind = tileKind(m_column, m_left_run, m_bottom_run);
    tTile* tile = createTile(kind);
    if (tile)
    {
        const cGameConfig& cfg = cGameConfig::loaded();
        const Vector2& step = cfg.repair_tiles_offset;
        Vector2 pos = fieldPosition(*m_cells[m_column]);
        pos.y += static_cast<Float>(m_row) * (kind == TILE_BOTTOM || kind == TILE_TOP ? step.x : step.y);
        tile->setPosition(pos);
        tile->show();
        if (!reloaded || cfg.UsePyro)
        {
            tTile* dust = cGameUI::getSingletonPtr()->createDustEffect();
            dust->setPosition(pos);
            if (cfg.m_use_zoom)
            {
                tile->storeModelPos();
                tile->zoom();
                dust->storeModelPos();
                dust->zoom();
            }
            dust->setDeep(tile->getDeep() + (reloaded ? DUST_DEPTH : -DUST_DEPTH));
            // The dust moves, changes depth and goes with its tile.
            dust->setParent(tile);
            dust->setAnimPosition(Ogre::Math::RangeRandom(0, dust->getAnimLength()));
            dust->show();
        }
    }
    m_tiles.push_back(tile);
    if (++m_column >= m_cells_in_row)
    {
        m_column = 0;
        ++m_row;
    }
}

void RepairEffect::discardTile(tTile* tile)
{
    tile->setParent(nullptr);
    tile->hide();
    cScavenger::discard(tile);
}

void RepairEffect::removeTile()
{
    tTile* tile = m_tiles.back();
    m_tiles.pop_back();
    if (tile)
        discardTile(tile);
}

void RepairEffect::updateTilesDeep()
{
    RUK_TRY
    if (m_tiles.empty())
        return;
    const cGameConfig& cfg = cGameConfig::loaded();
    const Float unit_deep = m_unit->getDeep();
    const Int rows = m_unit->unitType()->m_rows;
    UInt row = 0;
    UInt column = 0;
    for (tTile* tile : m_tiles)
    {
        if (tile)
        {
            const Float deep = tileDeep(tileKind(column, m_left_run, m_bottom_run), unit_deep, rows, row, column,
                                        cfg.repair_row_deep, cfg.right_side_deep);
            // A change of depth re-sorts the drawn controls: only a real change is made.
            if (tile->getDeep() != deep)
                tile->setDeep(deep);
        }
        if (++column >= m_cells_in_row)
        {
            column = 0;
            ++row;
        }
    }
    RUK_CATCH("void RepairEffect::updateTilesDeep()")
}

void RepairEffect::stopRepairEffect()
{
    RUK_TRY
    for (tTile* tile : m_tiles)
        if (tile)
            discardTile(tile);
    m_tiles.clear();
    RUK_CATCH("void RepairEffect::stopRepairEffect()")
}

void RepairEffect::makeVisualRepair() {}

Bool RepairEffect::tickRepairEffect()
{
    ActionItem::Update();
    // An action read from a save without its unit has nothing to work on.
    if (!m_unit)
    {
        ActionItem::cancel();
        return false;
    }
    m_elapsed = std::min(m_elapsed + levelFrameTime(), m_time);
    return true;
}

void RepairEffect::finish()
{
    RUK_TRY
    stopRepairEffect();
    m_unit.reset();
    JournalAction::finish();
    RUK_CATCH("void RepairEffect::finish()")
}

void RepairEffect::cancel()
{
    RUK_TRY
    stopRepairEffect();
    if (cGameBase* level = actionLevel(*this))
        level->onActionFinished();
    JournalAction::cancel();
    RUK_CATCH("void RepairEffect::cancel()")
}

void RepairEffect::destroy()
{
    RUK_TRY
    stopRepairEffect();
    TimedUnitAction::destroy();
    RUK_CATCH("void RepairEffect::destroy()")
}

void RepairEffect::saveEffect(Ogre::DataStream& saver) const
{
    RUK_TRY
    saveInt(saver, static_cast<Int>(m_row));
    saveInt(saver, static_cast<Int>(m_column));
    saveBool(saver, m_visual_done);
    RUK_CATCH("void RepairEffect::saveEffect( DataStream &saver )")
}

void RepairEffect::loadEffect(Ogre::DataStream& loader)
{
    RUK_TRY
    cRecordReader in(loader, "repair effect record");
    const Int most = std::numeric_limits<Int>::max();
    m_row = static_cast<UInt>(in.readInRange("tile row", 0, most));
    m_column = static_cast<UInt>(in.readInRange("tile column", 0, most));
    m_visual_done = in.readFlag("look changed");
    RUK_CATCH("void RepairEffect::loadEffect( DataStream &loader )")
}

void RepairEffect::resumeRepairEffect(cRecordReader& in)
{
    const UInt row = m_row;
    const UInt column = m_column;
    if (!layOutTiles())
        in.refuse("unit", "has no cell around it");
    const unsigned long long added = static_cast<unsigned long long>(row) * m_cells_in_row + column;
    if (column >= m_cells_in_row || added > m_tiles_count)
        in.refuse("tile row and column", "lie past the unit's " + std::to_string(m_tiles_count) + " tiles");
    m_row = 0;
    m_column = 0;
    m_tiles.reserve(m_tiles_count);
    for (unsigned long long i = 0; i < added; ++i)
        addTile(true);
    updateTilesDeep();
    if (cGameConfig::loaded().m_use_zoom)
    {
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
    }
}
