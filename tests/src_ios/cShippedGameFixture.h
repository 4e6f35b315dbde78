#pragma once
// The game's shipped data without the pictures and fonts (no renderer here; the window
// tests draw them): the configuration, the unit types with their view files, the HUD with
// its goals, action and special panels, the level view and the levels.
#include "Config/GameStatics.h"
#include "cGameFixture.h"
#include "core/cProfile.h"
#include "support/shippedData.h"
#include "support/withoutMedia.h"
#include <string>

class cShippedGameFixture : public cGameFixture
{
public:
    static const ruk::Int LEVELS = 12;

protected:

    cShippedGameFixture() : cGameFixture(false)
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
        for (ruk::Int level = 1; level <= LEVELS; ++level)
            ship(cGame::levelFile(level));
        // A player who has seen the comics: the levels bring their units on at once.
        for (int comic = 1; comic <= 4; ++comic)
            ruk::cProfile::setInt(PROFILE_COMICS + std::to_string(comic), 1);
        m_log.clear();
    }

    // The shipped file without its pictures, fonts and string lookups; a file the game
    // does not ship is left out.
    void ship(const std::string& name) { ship(name, name); }
    // The shipped file source under the name the game asks for.
    void ship(const std::string& source, const std::string& name)
    {
        const std::string text = shippedData(source);
        if (!text.empty())
            write(name, withoutMedia(text));
    }
};
