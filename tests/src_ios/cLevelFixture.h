#pragma once
#include "Units/cUnit.h"
#include "Level/cGameBase.h"
#include "cGameDataFixture.h"
#include "Util/cZoomObj.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include <memory>
#include <string>

// Unit types of every shape the level tests need, the configuration, and a level whose
// grid has the right axis (40, 20), the down axis (-40, 20) and cell (0, 0) at (500, 100).
class cLevelFixture : public cGameDataFixture
{
protected:
    static const char* unitTypes()
    {
        return "<Unit Name='LotCell' Category='cell' Size='1 1'/>"
               "<Unit Name='RoadCell' Category='cell' Size='1 1'/>"
               "<Unit Name='RoadTile' Category='decking' Size='1 1'/>"
               "<Unit Name='House' Category='house' Rent='true' Trade='true' Size='1 1'>"
               "<Upgrades><U><ResUp><R Name='Money' Count='5'/></ResUp></U></Upgrades></Unit>"
               "<Unit Name='Wide' Category='house' Size='2 3'/>"
               "<Unit Name='Block' Category='industrial' Size='2 2'/>"
               "<Unit Name='Big' Category='industrial' Size='3 3'/>"
               "<Unit Name='Long' Category='industrial' Size='1 3'/>"
               "<Unit Name='Pair' Category='industrial' Size='2 1'/>"
               "<Unit Name='Shed' Category='industrial' Size='1 1'/>"
               "<Unit Name='Flowers' Category='decorflat' Size='1 1'/>"
               "<Unit Name='Tree' Category='decordeep' Size='1 1'/>"
               "<Unit Name='Trash' Category='waste' Size='1 1'/>"
               // One type of every other category the game asks units about.
               "<Unit Name='Park' Category='eco_unit' Size='1 1'/><Unit Name='Kiosk' Category='commercial'/>"
               "<Unit Name='Hall' Category='special'/><Unit Name='Car' Category='vehicle'/>"
               "<Unit Name='Walker' Category='peds'/><Unit Name='Litter' Category='dynwaste'/>"
               "<Unit Name='Oil' Category='dynwaterwaste'/><Unit Name='Quake' Category='disaster'/>"
               "<Unit Name='Chest' Category='treasure'/>";
    }

    explicit cLevelFixture(const std::string& config_attributes = "eco_effect_distance='2'",
                           const std::string& extra_types = "")
    {
        makeUnits(unitTypes() + extra_types);
        makeConfig(config_attributes);
        newLevel();
    }
    // A fresh level (of a class derived from the level base, if given) with the grid in
    // place of the current one.
    template <class Level = cGameBase>
    Level& newLevel()
    {
        m_level.reset();
        Level* level = new Level();
        m_level.reset(level);
        m_level->m_cell_offset_right = ruk::Vector2(40, 20);
        m_level->m_cell_offset_down = ruk::Vector2(-40, 20);
        m_level->m_field_offset = ruk::Vector2(500, 100);
        return *level;
    }
    ~cLevelFixture() override
    {
        m_level.reset();
        ruk::cScavenger::freeAll();
    }

    // A unit of the type made over the cell, in no list of the level.
    cUnitPtr make(const std::string& type_name, const ruk::Vector2& cell, const std::string& id = "u")
    {
        return cUnit::createUnit(m_level.get(), id, type(type_name)->m_type_id, 0, m_level->cellCenterPoint(cell));
    }
    // A unit of the type built on the level over the cell.
    cUnitPtr build(const std::string& type_name, const ruk::Vector2& cell)
    {
        return m_level->buildUnit(type_name, ruk::Vector2::ZERO, m_level->cellCenterPoint(cell));
    }
    // A unit built over the cell that works: the player's, powered and idle.
    cUnitPtr working(const std::string& type_name, const ruk::Vector2& cell)
    {
        cUnitPtr unit = build(type_name, cell);
        unit->setPlayer(true);
        unit->setState(US_IDLE, true);
        unit->setPowerOn(true);
        return unit;
    }
    // The level's cells from the children of "Cells".
    void loadCells(const std::string& cells, const std::string& name = "Levels/1.xml")
    {
        auto xml = xmlDocument("<Level><Cells>" + cells + "</Cells></Level>", name);
        m_level->loadStaticMap(xml.get());
    }
    // A LotCell at every cell of the rectangle.
    static std::string lots(int x0, int y0, int x1, int y1)
    {
        std::string text;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                text += "<C Type='LotCell' Pos='" + std::to_string(x) + " " + std::to_string(y) + "'/>";
        return text;
    }

    std::unique_ptr<cGameBase> m_level;
};
