// The draw order of the level's units: two layers whose units are linked to the units
// of the layer in front of them, sorted back to front into depths.
#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "core/callStack.h"
#include <algorithm>

using namespace ruk;

namespace
{
// Whether b stands in front of a on the field: below-right of a's last cell, or beside
// it past a's edge on an axis where their ranges overlap.
Bool isInFront(const cUnit& a, const cUnit& b)
{
    const Vector2& atl = a.getCellMin();
    const Vector2& abr = a.getCellMax();
    const Vector2& btl = b.getCellMin();
    const Vector2& bbr = b.getCellMax();
    if (btl.x >= abr.x && btl.y >= abr.y)
        return true;
    if (bbr.x >= atl.x && btl.x <= abr.x && btl.y > abr.y)
        return true;
    return bbr.y >= atl.y && btl.y <= abr.y && btl.x > abr.x;
}

Bool sameUnits(const tUnitsPtrList& a, const tUnitsPtrList& b) { return &a == &b || a == b; }
}

tUnitsPtrList& cGameBase::layerOf(const cUnitPtr& unit)
{
    return unit->isCategoryOf(CATEGORY_DECORDEEP) || unit->isCategoryOf(CATEGORY_DECKING) ? m_ground_layer
                                                                                            : m_units_layer;
}

void cGameBase::addSortUnit(cUnitPtr unit)
{
    RUK_TRY
    addUnitInLayer(unit, layerOf(unit));
    RUK_CATCH("void cGameBase::addSortUnit( cUnitPtr unit )")
}

void cGameBase::delSortUnit(cUnitPtr unit)
{
    RUK_TRY
    removeUnitFromLayer(unit, layerOf(unit));
    RUK_CATCH("void cGameBase::delSortUnit( cUnitPtr unit )")
}

void cGameBase::addUnitInLayer(cUnitPtr unit, tUnitsPtrList& layer)
{
    RUK_TRY
    unit->m_edges.clear();
    for (const cUnitPtr& other : layer)
    {
        if (isInFront(*unit, *other))
            unit->addEdge(other);
        if (isInFront(*other, *unit))
            other->addEdge(unit);
    }
    layer.push_back(unit);
    RUK_CATCH("void cGameBase::addUnitInLayer( cUnitPtr unit, tUnitsPtrList& layer )")
}

void cGameBase::removeUnitFromLayer(cUnitPtr unit, tUnitsPtrList& layer)
{
    RUK_TRY
    unit->m_edges.clear();
    layer.remove(unit);
    for (const cUnitPtr& other : layer)
    {
        auto& edges = other->m_edges;
        edges.erase(std::remove_if(edges.begin(), edges.end(),
                                   [&unit](const cUnitView::sEdge& edge) { return edge.unit == unit.get(); }),
                    edges.end());
    }
    RUK_CATCH("void cGameBase::removeUnitFromLayer( cUnitPtr unit, tUnitsPtrList& layer )")
}

void cGameBase::makeEdges(tUnitsPtrList& units)
{
    RUK_TRY
    for (const cUnitPtr& a : units)
        for (const cUnitPtr& b : units)
            if (&a != &b && isInFront(*a, *b))
                a->addEdge(b);
    RUK_CATCH("void cGameBase::makeEdges( tUnitsPtrList& units )")
}

void cGameBase::makeTopoSort(tUnitsPtrList& layer)
{
    RUK_TRY
    for (const cUnitPtr& unit : layer)
    {
        unit->m_sort_mark = 0;
        unit->m_sort_index = 0;
    }
    // A cycle (units on one cell) leaves every depth as it was.
    if (topological_sort(layer))
        updateUnitsDeep(layer);
    RUK_CATCH("void cGameBase::makeTopoSort( tUnitsPtrList& layer )")
}

void cGameBase::updateUnitsDeep(tUnitsPtrList& units)
{
    RUK_TRY
    Float base = 0;
    if (sameUnits(units, m_ground_layer))
        base = m_initial_unit_deep;
    else if (sameUnits(units, m_units_layer))
        base = m_cells_deep + m_units_deep_growth;
    for (const cUnitPtr& unit : units)
    {
        const Float deep = base + static_cast<Float>(unit->m_sort_index) * m_units_deep_growth;
        if (unit->isCategoryOf(CATEGORY_CELL))
            unit->setCellDeep(deep);
        else
        {
            unit->setDeep(deep);
            unit->updateNeighbours();
        }
    }
    RUK_CATCH("void cGameBase::updateUnitsDeep( tUnitsPtrList& units )")
}
