#pragma once
#include "Awards/awardsFixture.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Loading/cPreloader.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cUGameMenu.h"
#include "Level/cGame.h"
#include "cGameDataFixture.h"
#include "Util/cZoomObj.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "fuzz/support/cFuzzResources.h"
#include "render/cSpriteManager.h"
#include "Level/sLevelInfo.h"
#include "support/cUiFrames.h"
#include "ui/cComponentUI.h"
#include "ui/input/uiInputManager.h"
#include <memory>
#include <string>

// The children of "Cells" for a rectangle of cells of one type.
inline std::string cells(const std::string& type, int x0, int y0, int x1, int y1)
{
    std::string text;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            text += "<C Type='" + type + "' Pos='" + std::to_string(x) + " " + std::to_string(y) + "'/>";
    return text;
}

// Level files in a game-data folder and the level object made from them, without a
// window: a grid with the right axis (40, 20), the down axis (-40, 20) and cell (0, 0) at
// (500, 100), a 200 by 200 water picture, and unit types for cells, roads, houses and a
// special unit with two upgrades.
class cGameFixture : public cGameDataFixture
{
protected:
    static const char* unitTypes()
    {
        return "<Unit Name='LotCell' Category='cell' Size='1 1'/>"
               "<Unit Name='RoadCell' Category='cell' Size='1 1'/>"
               "<Unit Name='RoadHorizontal' Category='decking'/><Unit Name='RoadVertical' Category='decking'/>"
               "<Unit Name='RoadCross4' Category='decking'/><Unit Name='RoadCross3up' Category='decking'/>"
               "<Unit Name='RoadCross3down' Category='decking'/><Unit Name='RoadCross3left' Category='decking'/>"
               "<Unit Name='RoadCross3right' Category='decking'/><Unit Name='RoadCross2lt' Category='decking'/>"
               "<Unit Name='RoadCross2rt' Category='decking'/><Unit Name='RoadCross2lb' Category='decking'/>"
               "<Unit Name='RoadCross2rb' Category='decking'/>"
               // A house takes time to build and to upgrade.
               "<Unit Name='House' Category='house' Size='1 1'><Upgrades><U UpgradeTime='5'/><U UpgradeTime='5'/>"
               "</Upgrades></Unit>"
               "<Unit Name='Hall' Category='special' Size='1 1'><Upgrades><U/><U/></Upgrades></Unit>"
               "<Unit Name='Treasure' Category='treasure' Size='1 1'/>"
               // One type of every other category the game asks units about.
               "<Unit Name='Shed' Category='industrial'/><Unit Name='Flowers' Category='decorflat'/>"
               "<Unit Name='Tree' Category='decordeep'/><Unit Name='Trash' Category='waste'/>"
               "<Unit Name='Park' Category='eco_unit'/><Unit Name='Kiosk' Category='commercial'/>"
               "<Unit Name='Car' Category='vehicle'/><Unit Name='Walker' Category='peds'/>"
               "<Unit Name='Litter' Category='dynwaste' Size='1 1'/><Unit Name='Oil' Category='dynwaterwaste' Size='1 1'/>"
               "<Unit Name='Quake' Category='disaster'/>";
    }
    // The HUD's texts, unlocalised: the fixture has no string table.
    static std::string levelUiXml()
    {
        const std::string text = " Visible='true' Enable='true' Localized='false'/>";
        return "<LevelUI><ParamsPanel><EcoText" + text + "<PplText" + text + "<PowerText" + text + "<MenText" +
               text + "</ParamsPanel><Money" + text + "<TimeText" + text + "<CurRentText" + text + "</LevelUI>";
    }
    static std::string gameXml(const std::string& water = "<WaterProto Size='200 200'/>")
    {
        return "<Game ShowTime='0.25' HideTime='0.25' field_offset='500 100' cell_offset_right='40 20'"
               " cell_offset_down='-40 20' cells_deep='0.9' initial_unit_deep='0.5' units_deep_growth='0.001'"
               " save_time='30' rent_time='10' base_ecology='50' left_margin='10'>"
               "<MenuButton Visible='true' Enable='true' Size='40 40'/>"
               "<PauseText Visible='true' Localized='false'/><Fade Visible='true'/>" +
               water + levelUiXml() + "</Game>";
    }

    // The unit action panel's layout: the root's attributes, its corners (the children
    // before "Actions") and twelve plain action buttons.
    static std::string toolPanelXml(const std::string& attributes = "", const std::string& corners = "")
    {
        // Entries are read in the order of their names.
        std::string actions;
        for (int entry = 0; entry < 12; ++entry)
        {
            const std::string name = std::string(entry < 10 ? "A0" : "A") + std::to_string(entry);
            actions += "<" + name + " Name='action " + std::to_string(entry) +
                       "' Visible='true' Enable='true' Size='40 20'><Text Localized='false'/></" + name + ">";
        }
        return "<ToolPanel Enable='true' " + attributes + ">" + corners + "<Actions>" + actions + "</Actions></ToolPanel>";
    }

    // The fixture's own game data, or none, for a test that writes the game's.
    explicit cGameFixture(bool test_data = true)
    {
        m_ui.setNoPyro(true);
        // The level's recounts and purchases count towards awards.
        write(cAwardManager::FILE_NAME, awardsFile());
        write(cAwardInfoPanel::LAYOUT, "<InfoPanel Size='400 100'><AwardItem Size='300 60'/></InfoPanel>");
        // Every level makes its build, goals and unit action panels.
        write("UI/HousePanel.xml", "<HousePanel><MainBtn/><BottomPic/>"
                                   "<CategoryBtns><T0/><T1/><T2/><T3/></CategoryBtns>"
                                   "<NewCategoryIcons><M/><M/><M/><M/></NewCategoryIcons><HouseBtnProto/>"
                                   "<Tabs><Tab/><Tab/><Tab/><Tab/></Tabs></HousePanel>");
        write("UI/GoalsPanel.xml", "<GoalsPanel/>");
        write("UI/ToolPanel.xml", toolPanelXml());
        write("UI/SpecialProgress.xml", "<SpecialProgress/>");
        // Every level makes its in-game menu, with its question, and its results window.
        write(cUGameMenu::LAYOUT, "<GameMenu><LvlText String='Level' Localized='false'/>"
                                  "<MapTxt>To the map?</MapTxt><Replay>Again?</Replay></GameMenu>");
        write(cYesNoDlg::LAYOUT, "<YesNo Enable='true' ShowTime='0.1' HideTime='0.1'>"
                                 "<Text type='mtxt'/><YesButton type='tabtn'/><NoButton type='tabtn'/></YesNo>");
        write(cLevelAchievements::LAYOUT, "<Achievements ShowTime='0.1' HideTime='0.1'/>");
        // Playing a level again loads it through the loading screen.
        write(cPreloader::LAYOUT, "<Preloader/>");
        // The level makes its tooltips while it loads.
        write("UI/Tooltip.xml", "<Tooltip/>");
        if (!test_data)
            return;
        write("UI/GameUI.xml", "<GameUI/>");
        write(cGame::GAME_FILE, gameXml());
        makeUnits(unitTypes());
        makeGameConfig();
        m_log.clear();
    }
    ~cGameFixture() override
    {
        m_game.reset();
        delete cAwardManager::getSingletonPtr();
        delete cUGameMenu::getSingletonPtr();
        delete cGameUI::getSingletonPtr();
        ruk::cScavenger::freeAll();
        ruk::cProfile::clearProperties();
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = ruk::Vector2::ZERO;
    }

    // Gold and silver times for levels 1 and 2.
    cGameConfig& makeGameConfig()
    {
        return makeConfig("levels_number='6' max_money_value='99999' max_workers_value='999'",
                          "<Timings><L t1='300' t2='600'/><L t1='400' t2='800'/></Timings>");
    }
    // The level file "Levels/n<level>.xml" from its root attributes and children.
    void writeLevel(const std::string& attributes, const std::string& children, ruk::Int level = 1)
    {
        rewrite(cGame::levelFile(level), "<Level " + attributes + ">" + children + "</Level>");
    }
    // The application's darkening, made, and the layout of its exit question, whose Escape
    // answers "no"; the caller hands the darkening to the deferred deletion.
    cFadeScreen* makeExitQuestion()
    {
        write("UI/FadeScreen.xml", "<Fade Enable='true' Alpha='0.5'/>");
        write("UI/YesNoExit.xml", "<Q><YesButton Visible='true' Enable='true' Position='10 10' Size='5 5'/></Q>");
        return new cFadeScreen();
    }
    // The level object of the level file.
    cGame& makeGame(ruk::Int level = 1)
    {
        sLevelInfo info;
        info.level = level;
        m_game.reset();
        m_game.reset(new cGame(info, nullptr));
        return *m_game;
    }
    // Runs the load steps until one of them completes the loading or count calls are made;
    // returns the calls made.
    int loadSteps(int count = 1000)
    {
        for (int call = 1; call <= count; ++call)
        {
            m_frames.frame(0.125f);
            if (m_game->processLoad())
                return call;
        }
        return count;
    }
    ruk::cEngine m_engine;
    ruk::cSpriteManager m_sprites;
    ruk::cComponentUI m_ui;
    cUiFrames m_frames;
    ruk::cInputManagerUI m_input;
    cFakeStrings m_strings;
    // The HUD's goal buttons ask for their pictures.
    cFuzzResources m_resources;
    std::unique_ptr<cGame> m_game;
};
