#pragma once
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include <stdexcept>
#include <string>
#include <vector>

// A road of two lanes running along x.
const std::vector<std::string> STRAIGHT = {"######", "######"};

// The level's cells from rows of text, row i at y = i, column j at x = j: '#' a "RoadCell",
// '.' a "LotCell", ' ' none. Road cells take their kind and direction from the game's road
// table by the road cells around them, as a loaded level gives them; every cell has the
// depth x + y. A road the table does not know is refused.
inline void layRoads(cGameBase& level, const std::vector<std::string>& rows)
{
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
        {
            if (rows[y][x] == ' ')
                continue;
            const ruk::Vector2 pos(static_cast<ruk::Float>(x), static_cast<ruk::Float>(y));
            const char* type = rows[y][x] == '#' ? "RoadCell" : "LotCell";
            cUnitPtr cell = cUnit::createUnit(&level, "", units.unitIntType(type), 0, level.cellCenterPoint(pos));
            cell->setCellPos(pos);
            cell->setCellDeep(pos.x + pos.y);
            level.m_cells.push_back(cell);
            level.m_cells_map[cGameBase::cellKey(pos)] = cell;
        }
    const auto isRoad = [&level](const ruk::Vector2& pos) {
        const cUnitPtr cell = level.getCell(pos);
        return cell && cell->isTypeOf("RoadCell");
    };
    for (const cUnitPtr& cell : level.m_cells)
    {
        const ruk::Vector2 pos = cell->getCellPos();
        if (!isRoad(pos))
            continue;
        int mask = 0, bit = 1;
        for (ruk::Vector2 axis : {ruk::Vector2(1, 0), ruk::Vector2(0, 1)})
            for (ruk::Float step : {-2.0f, -1.0f, 1.0f, 2.0f})
            {
                mask |= isRoad(pos + axis * step) ? bit : 0;
                bit <<= 1;
            }
        const sRoadCellInfo* info = cGameConfig::getSingletonPtr()->roadCellInfo(mask);
        if (!info)
            throw std::invalid_argument("no road of mask " + std::to_string(mask));
        cell->setRoadKind(info->kind);
        cell->setRoadDir(info->dir);
    }
}

// The view file of a traffic type with the movement states (every third of the twelve for
// four), without pictures.
inline std::string trafficView(int states, const char* move_offset)
{
    std::string level, list;
    for (int i = 0; i < 12; i += 12 / states)
    {
        const std::string name = (i < 10 ? "move0" : "move") + std::to_string(i);
        level += " " + name + "='" + name + "'";
        list += "<State Name='" + name + "'/>";
    }
    return std::string("<UnitView move_offset='") + move_offset + "'><UpStatesMatrix><Level" + level +
           "/></UpStatesMatrix><ViewStates>" + list + "</ViewStates></UnitView>";
}
