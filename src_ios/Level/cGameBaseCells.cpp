// The level's grid: geometry, the cells of the level file, the cells under units and
// the road tiles over road cells.
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include <OgreException.h>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace ruk;

namespace
{
String text(const Vector2& v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// The cast drops the fraction toward zero, so -0.5 becomes 0 while std::floor would give -1. Cell
// keys, footprints and the comparison in getCell rely on this rounding.
Int truncated(Float v) { return static_cast<Int>(v); }

// One child of "Cells".
struct sCellEntry
{
    String type;
    // Position in cell coordinates; loadStaticMap turns it into a map position with
    // cellCenterPoint.
    Vector2 pos = Vector2::ZERO;
    Bool waste = false;
    Bool water_waste = false;
    Bool treasure = false;
    Bool flooded = false;
};

// Reads plain values and creates no unit, so all entries can be checked before the first cell
// exists.
sCellEntry readCell(iXml* xml)
{
    sCellEntry entry;
    entry.type = xml->getAttribute("Type");
    fromString(entry.waste, xml->getAttribute("Waste"));
    fromString(entry.water_waste, xml->getAttribute("WaterWaste"));
    fromString(entry.treasure, xml->getAttribute("Treasure"));
    fromString(entry.flooded, xml->getAttribute("Flooded"));
    fromString(entry.pos, xml->getAttribute("Pos"));
    return entry;
}
}

// Cell (3, 12) gets 3 * 1000 + 12 = 3012. Keys are unique only while the y values in use span
// fewer than 1000: (2, 1005) and (3, 5) both give 3005, and (1, -1) gives 999 just as (0, 999)
// does.
Int cGameBase::cellKey(const Vector2& cell) { return truncated(cell.x) * 1000 + truncated(cell.y); }

// Walks from the field offset x steps along the right axis and y steps along the down axis. With
// offset (100, 50), right (40, 20) and down (-40, 20), cell (2, 1) lands on (100 + 80 - 40, 50 +
// 40 + 20) = (140, 110).
Vector2 cGameBase::cellCenterPoint(const Vector2& cell) const
{
    RUK_TRY
    Vector2 p = m_field_offset;
    p.x += cell.x * m_cell_offset_right.x;
    p.y += cell.x * m_cell_offset_right.y;
    p.x += cell.y * m_cell_offset_down.x;
    p.y += cell.y * m_cell_offset_down.y;
    return p;
    RUK_CATCH("ruk::Vector2 cGameBase::cellCenterPoint( const Vector2& cell ) const")
}

Vector2 cGameBase::fromCellsToScreenPos(const Vector2& cell_pos) const
{
    RUK_TRY
    return cellCenterPoint(cell_pos);
    RUK_CATCH("ruk::Vector2 cGameBase::fromCellsToScreenPos( const Vector2& cell_pos ) const")
}

Vector2 cGameBase::posOnMapToCell(const Vector2& pos) const
{
    RUK_TRY
    const Vector2& R = m_cell_offset_right;
    const Vector2& D = m_cell_offset_down;
    // Zero when the axes are parallel or one of them is zero. The constructor leaves both at zero,
    // so the axes must be set before a position can be converted.
    const Float det = D.y * R.x - R.y * D.x;
    if (det == 0 || R.x == 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                    "The grid's axes right " + text(R) + " and down " + text(D) +
                        (det == 0 ? " are parallel" : " leave the right axis without x"),
                    "cGameBase::posOnMapToCell");
    Vector2 p = pos - m_field_offset;
    // Shifts by half a cell along both axes, so that a cell's centre falls in the middle of its
    // parallelogram and flooring picks that cell for the points around it. Without the shift the
    // centre would lie on a corner.
    p.x += (R.x + D.x) * 0.5f;
    p.y += (R.y + D.y) * 0.5f;
    // Solves p = a * R + b * D. With right (40, 20), down (-40, 20) and offset (100, 50), position
    // (140, 110) becomes p = (40, 80) after the shift; the determinant is 1600, b = (3200 - 800) /
    // 1600 = 1.5 and a = (40 + 60) / 40 = 2.5, which floor to cell (2, 1).
    const Float b = (R.x * p.y - R.y * p.x) / det;
    const Float a = (p.x - D.x * b) / R.x;
    return Vector2(std::floor(a), std::floor(b));
    RUK_CATCH("ruk::Vector2 cGameBase::posOnMapToCell( const Vector2& pos ) const")
}

cUnitPtr cGameBase::getCell(const Vector2& cell) const
{
    auto found = m_cells_map.find(cellKey(cell));
    if (found == m_cells_map.end())
        return cUnitPtr();
    // Outside the level's rows a key can name a cell of another column.
    const Vector2& at = found->second->getCellPos();
    // With a cell at (1, 5), asking for (0, 1005) finds key 1005 too, and this check turns it
    // away. Both sides are truncated, so a fractional request such as (1.7, 5.2) still matches.
    if (truncated(at.x) != truncated(cell.x) || truncated(at.y) != truncated(cell.y))
        return cUnitPtr();
    return found->second;
}

// Works in two passes: the first reads the entries and finds their y range, the second creates the
// cells. A file refused for its range therefore leaves no half-built grid. Without a "Cells" child
// the cell list is left empty.
void cGameBase::loadStaticMap(iXml* xml_doc)
{
    RUK_TRY
    m_cells.clear();
    iXml* cells_xml = nullptr;
    if (!xml_doc->getChild("Cells", cells_xml))
        return;

    std::vector<sCellEntry> entries;
    const UInt count = cells_xml->getChildCount();
    entries.reserve(count);
    // Starting from the opposite extremes lets the first entry set both bounds. They keep these
    // values if no child is read, which is why the range is tested only for a non-empty list.
    Int min_y = std::numeric_limits<Int>::max();
    Int max_y = std::numeric_limits<Int>::min();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* child = nullptr;
        if (!cells_xml->getChild(i, child))
            continue;
        entries.push_back(readCell(child));
        min_y = std::min(min_y, truncated(entries.back().pos.y));
        max_y = std::max(max_y, truncated(entries.back().pos.y));
    }
    // A cell's key is x * 1000 + y: wider rows would give two cells one key.
    if (!entries.empty() && static_cast<long long>(max_y) - min_y >= 1000)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "The cells of " + xml_doc->getDocumentName() + " run from y " + std::to_string(min_y) + " to " +
                        std::to_string(max_y) + "; their y values must span fewer than 1000",
                    "cGameBase::loadStaticMap");

    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    tUnitsPtrList waste, water_waste, treasure;
    for (const sCellEntry& entry : entries)
    {
        const UnitTypeId type = units.unitIntType(entry.type);
        cUnitPtr cell = cUnit::createUnit(this, String(), type, 0, cellCenterPoint(entry.pos));
        cell->setDeep(m_cells_deep);
        cell->setState(US_IDLE, true);
        cell->initStates();
        // Cells are left hidden after loading; drawGraph shows the plots of one type later.
        cell->setState(US_HIDDEN, true);
        cell->setCellPos(entry.pos);
        cell->setFlooded(entry.flooded);
        m_cells.push_back(cell);
        // The three marks are independent, so one cell can enter several of the lists.
        if (entry.waste)
        {
            cell->setWasteCell(true);
            waste.push_back(cell);
        }
        if (entry.water_waste)
        {
            cell->setWaterWasteCell(true);
            water_waste.push_back(cell);
        }
        if (entry.treasure)
        {
            cell->setTreasureCell(true);
            treasure.push_back(cell);
        }
        // A later cell at the same place replaces the earlier in the map only.
        m_cells_map[cellKey(entry.pos)] = cell;
    }
    if (!waste.empty())
        m_waste_cells.assign(waste.begin(), waste.end());
    if (!water_waste.empty())
        m_water_waste_cells.assign(water_waste.begin(), water_waste.end());
    if (!treasure.empty())
        m_treasure_cells.assign(treasure.begin(), treasure.end());
    RUK_CATCH("void cGameBase::loadStaticMap( iXml* xml_doc )")
}

void cGameBase::addCell(cUnitPtr cell)
{
    // Listed once: the level save writes one record per entry.
    if (std::find(m_changed_cells.begin(), m_changed_cells.end(), cell) == m_changed_cells.end())
        m_changed_cells.push_back(cell);
}

void cGameBase::deleteCell(cUnitPtr cell)
{
    RUK_TRY
    m_cells.remove(cell);
    // The key is computed from the cell's present position, which must still be the one it was
    // loaded with, or its map entry is not found.
    auto found = m_cells_map.find(cellKey(cell->getCellPos()));
    if (found != m_cells_map.end())
        m_cells_map.erase(found);
    cell->setState(US_HIDDEN, true);
    RUK_CATCH("void cGameBase::deleteCell( cUnitPtr cell )")
}

// The footprint starts at the unit's minimum cell and covers its type's size: a 2 by 3 unit at (4,
// 7) takes x 4 to 5 and y 7 to 9.
void cGameBase::addCellsInUnit(cUnitPtr unit)
{
    RUK_TRY
    // Decorations and decking hold no cells.
    if (unit->isCategoryOf(CATEGORY_DECORFLAT) || unit->isCategoryOf(CATEGORY_DECORDEEP) ||
        unit->isCategoryOf(CATEGORY_DECKING))
        return;
    const Vector2& tl = unit->getCellMin();
    const Vector2& size = unit->unitType()->m_size;
    const Int w = truncated(size.x);
    const Int h = truncated(size.y);
    // The plot stays visible under garbage.
    const Bool shows_plot = unit->isGarbage();
    for (Int i = 0; i < w; ++i)
        for (Int j = 0; j < h; ++j)
        {
            // Parts of the footprint that lie off the grid or over a gap in it are skipped without
            // an error.
            cUnitPtr cell = getCell(Vector2(tl.x + i, tl.y + j));
            if (!cell)
                continue;
            if (shows_plot)
            {
                cell->setState(US_IDLE, true);
                cell->show();
            }
            else
                cell->setState(US_HIDDEN, true);
            // Reached from both branches: garbage takes its cells like any other unit, even though
            // they stay in view.
            unit->addInsideUnits(cell);
        }
    RUK_CATCH("void cGameBase::addCellsInUnit( cUnitPtr unit )")
}

void cGameBase::updateUnitsCells()
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
    {
        // Cleared first, so the unit does not keep cells from its former place when the footprint
        // is collected again.
        unit->clearInsideUnits();
        addCellsInUnit(unit);
    }
    RUK_CATCH("void cGameBase::updateUnitsCells()")
}

// Goes round the rectangle in one closed loop: left side, bottom row, right side, top row. From
// (2, 3) to (4, 5) that is 12 entries for 8 cells; a unit of one cell yields that cell four times.
void cGameBase::getUnitPerimeter(cUnitPtr unit, tUnitsPtrList& cells)
{
    RUK_TRY
    const Int left = truncated(unit->getCellMin().x);
    const Int top = truncated(unit->getCellMin().y);
    const Int right = truncated(unit->getCellMax().x);
    const Int bottom = truncated(unit->getCellMax().y);
    // Places without a cell add nothing, so a unit at the edge of the grid gives a shorter list.
    auto add = [&](Int x, Int y) {
        if (cUnitPtr cell = getCell(Vector2(static_cast<Float>(x), static_cast<Float>(y))))
            cells.push_back(cell);
    };
    for (Int y = top; y <= bottom; ++y)
        add(left, y);
    for (Int x = left; x <= right; ++x)
        add(x, bottom);
    for (Int y = bottom; y >= top; --y)
        add(right, y);
    for (Int x = right; x >= left; --x)
        add(x, top);
    RUK_CATCH("void cGameBase::getUnitPerimeter( cUnitPtr unit, tUnitsPtrList& cells )")
}

cUnitPtr cGameBase::createRoadTile(const String& unit_type_str, cUnitPtr cell, Float)
{
    RUK_TRY
    const Vector2 pos = cellCenterPoint(cell->getCellPos());
    const UnitTypeId type = cUnitsConfig::getSingletonPtr()->unitIntType(unit_type_str);
    // The counter is shared with buildUnit: at 12 this tile becomes "rt12" and the next unit built
    // tries "bu13" first.
    const String id = "rt" + std::to_string(m_unit_counter);
    ++m_unit_counter;
    cUnitPtr tile = cUnit::createUnit(this, id, type, 0, pos);
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
    {
        tile->initStates();
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
    }
    // The tile stays hidden until initUnitsBeforePlay sets it idle.
    tile->setState(US_HIDDEN, true);
    tile->setPlayer(true);
    // Tiles are kept apart from m_units, so loops over the units pass them by and destroyUnits has
    // to destroy them in a loop of its own.
    m_road_tiles.push_back(tile);
    cell->setRoadTile(tile);
    return tile;
    RUK_CATCH("cUnitPtr cGameBase::createRoadTile( const String& unit_type_str, cUnitPtr cell, Float deep_offset )")
}

void cGameBase::drawGraph(const String& cell_type)
{
    RUK_TRY
    for (const cUnitPtr& cell : m_cells)
    {
        if (!cell->isTypeOf(cell_type))
            continue;
        // Back under the units from the drag look.
        cell->setDeep(m_cells_deep);
        // Hidden first whatever its former state, so a plot that has since been built on does not
        // stay drawn.
        cell->setState(US_HIDDEN, true);
        cUnitPtr holder = cell->getHolder();
        // A plot is drawn when free or under garbage or a disaster.
        if (!holder || holder->isWaste())
            cell->setState(US_IDLE, true);
    }
    RUK_CATCH("void cGameBase::drawGraph( const String& cell_type )")
}
