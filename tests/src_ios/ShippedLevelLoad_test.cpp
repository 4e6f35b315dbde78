#include "Units/cUnit.h"
#include "cGameFixture.h"
#include <fstream>
#include <regex>
#include <sstream>

using namespace ruk;

namespace
{
// The shipped game data without the pictures and fonts (no renderer here; the window
// tests draw them): the configuration, the unit types with their view files, the HUD effects and goals, the
// unit action panel, the special progress, the level view and the six levels.
class ShippedLevelLoad : public cGameFixture
{
protected:
    ShippedLevelLoad() : cGameFixture(false)
    {
        for (const char* name : {"GameConfig.xml", "UnlockTable.xml", "Units/Units.xml"})
            ship(name);
        index();
        new cGameConfig();
        cUnitsConfig& units = *new cUnitsConfig();
        for (UnitTypeId id = 0; units.getUnitType(id); ++id)
            ship("Units/" + units.getUnitType(id)->m_name + ".xml");
        for (const char* name : {"UI/GameUI.xml", "UI/GoalsPanel.xml", "UI/ToolPanel.xml", "UI/SpecialProgress.xml",
                                 cGame::GAME_FILE})
            ship(name);
        for (Int level = 1; level <= LEVELS; ++level)
            ship(cGame::levelFile(level));
        // A player who has seen the comics: the levels bring their units on at once.
        for (int comic = 1; comic <= 4; ++comic)
            cProfile::setInt("comics" + std::to_string(comic), 1);
        m_log.clear();
    }

    // The shipped file without its pictures, fonts and string lookups; a file the game
    // does not ship is left out.
    void ship(const std::string& name)
    {
        std::ifstream file(std::string(RUK_TEST_SOURCE_DIR) + "/data/game/" + name, std::ios::binary);
        if (!file)
            return;
        std::stringstream text;
        text << file.rdbuf();
        const std::string bare = std::regex_replace(text.str(), std::regex(" (Picture|PyroFile|Font|water_tile|[A-Za-z]+Icon)=\"[^\"]*\""), "");
        write(name, std::regex_replace(bare, std::regex("Localized=\"true\""), "Localized=\"false\""));
    }

    static const Int LEVELS = 12;
};

TEST_F(ShippedLevelLoad, EveryLevelLoadsWithoutAWarning)
{
    for (Int level = 1; level <= ShippedLevelLoad::LEVELS; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        cGame& game = makeGame(level);
        const int steps = loadSteps();
        EXPECT_LT(steps, 1000);
        EXPECT_FALSE(game.m_units.empty());
        EXPECT_FALSE(game.m_road_tiles.empty());
        EXPECT_FALSE(game.m_goals.m_goals.empty());
        for (const cUnitPtr& unit : game.m_units)
            EXPECT_EQ(unit->getState(), US_IDLE) << unit->getId();
        EXPECT_EQ(warnings(), 0u);
        for (const std::string& line : m_log.lines())
            if (line.find("Warning: ") != std::string::npos || line.find("Error: ") != std::string::npos)
                ADD_FAILURE() << line;
        m_log.clear();
    }
}
}
