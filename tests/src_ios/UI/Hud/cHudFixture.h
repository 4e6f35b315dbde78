/*
 * Gives HUD tests a level whose layout, limits and goals are known numbers, plus a log of the
 * tooltips requested. The constructor writes the game, goals panel and sound files and sets the
 * config; startLevel() then writes the level, makes the game and loads its steps. hud(), goals()
 * and params() reach into that game, so they need makeLevel() or startLevel() first. Tests act
 * through click() and let time pass with frames().
 */
#pragma once
#include "src_ios/cGameFixture.h"
#include "support/cNullTooltips.h"
#include "UI/Hud/cGoalBrief.h"
#include "UI/Hud/cGoalItem.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "Config/cGameSounds.h"
#include "support/cPlayedSounds.h"
#include <string>
#include <vector>

// Records the tips asked for while it exists.
class cTipLog : public cTooltipsLog
{
public:
    // Hiding is counted but leaves the shown list untouched, so a test can still read which tips
    // were asked for earlier.
    void hideAllTooltips() override { ++hidden; }
    void showGuiInfoTip(const ruk::UTFString& tag, ruk::cView* btn) override { shown.push_back({tag, btn}); }
    void showGoalTip(const ruk::UTFString& text, ruk::cView* btn) override { shown.push_back({text, btn}); }
    std::vector<std::pair<ruk::UTFString, ruk::cView*>> shown;
    int hidden = 0;
};

// A level with three goals run up to the start of play, its HUD laid out from a test
// layout: the money counts for a quarter of a second, no other count takes time, the goals panel at (500, 20)
// with its buttons 60 apart, the parameter panel at x 800, critical money 50, critical
// ecology 10, workers for 100 up to 20 of them.
class cHudFixture : public cGameFixture
{
protected:
    // The attributes land inside the ParamsPanel tag after a blank, so they need none in front.
    // The shared text tail closes its tag, which is why PowerText, having an icon as a child, is
    // written out in full.
    static std::string hudLayout(const std::string& params_attributes)
    {
        const std::string text = " Visible='true' Enable='true' Localized='false' EffectTime='0'/>";
        return "<LevelUI><FlashEffectProto Visible='false' Enable='true' flash_period='0.25' cycles='2' "
               "min_alpha='0.2' max_alpha='1'/>"
               "<ParamsPanel Visible='true' Enable='true' Position='800 100' " +
               params_attributes + "><ParamPanel Visible='true' Enable='true' Position='900 100' Size='300 40'/>" +
               "<EcoText" + text + "<PplText" + text +
               "<PowerText Visible='true' Enable='true' Localized='false' EffectTime='0'>"
               "<Icon Visible='true' Enable='true' Size='24 24' AnimColumns='2' FramesCount='2'/></PowerText>" +
               "<MenPanel Visible='true' Enable='true' Position='860 100' Size='120 40'/><MenText" + text +
               "<MenBtn Visible='true' Enable='true' Position='880 100' Size='28 28'/>"
               "<MenTipBtn Visible='true' Enable='true'><Text Visible='false' Localized='false' String='tip_workers'/>"
               "</MenTipBtn></ParamsPanel>"
               "<Money Visible='true' Enable='true' Localized='false' EffectTime='0.25'/><TimeText" +
               text + "<CurRentText" + text +
               "<RentTipBtn Visible='true' Enable='true'><Text Visible='false' Localized='false' String='tip_rent'/>"
               "</RentTipBtn></LevelUI>";
    }
    static std::string gameWithHud(const std::string& params_attributes)
    {
        std::string game = gameXml();
        // Everything from <LevelUI> to the end is replaced, the closing Game tag included, so that
        // tag is added again. If the base text had no <LevelUI>, replace() would throw
        // std::out_of_range.
        return game.replace(game.find("<LevelUI>"), std::string::npos, hudLayout(params_attributes) + "</Game>");
    }

    explicit cHudFixture(const std::string& params_attributes = "pos0='-120 0' pos1='-100 0' pos2='-230 0' "
                                                                "pos3='-330 0' pos4='-40 0' move_time='0.5'")
    {
        rewrite(cGame::GAME_FILE, gameWithHud(params_attributes));
        rewrite("UI/GoalsPanel.xml",
                "<GoalsPanel Visible='true' Enable='true' Position='500 20' first_goal_pos='10 40'"
                " next_goal_offset='0 60'><GoalItem Visible='true' Enable='true' Size='64 64'>"
                "<Text Visible='true' Enable='true' Localized='false'/></GoalItem>"
                "<GoalBrief Visible='true' Enable='true'><Title Localized='false'/><Text Localized='false'/>"
                "<Progress Visible='true' Enable='true' Size='100 10'><Text Visible='true' Localized='false'/>"
                "</Progress></GoalBrief></GoalsPanel>");
        write("GameSounds.xml", "<GameSounds><Sounds><S id='game_goal' path='chime.ogg'/>"
                                "<S id='brief_page' path='page.ogg'/></Sounds></GameSounds>");
        // Writes straight into the config singleton, which must therefore exist once the base
        // fixture is constructed.
        cGameConfig& config = *cGameConfig::getSingletonPtr();
        config.critical_money_value = 50;
        config.critical_eco_value = 10;
        config.max_income_value = 500;
        config.max_param_value = 999;
        config.max_workers_value = 20;
        config.m_buy_men_table.push_back(sResPrice());
        config.m_buy_men_table.back().amount = 5;
        config.m_buy_men_table.back().price = 100;
        // Four different levels, so a test can tell the parameters apart and notice two of them
        // being swapped.
        config.show_eco_param_lvl = 2;
        config.show_worker_param_lvl = 3;
        config.show_ppl_param_lvl = 4;
        config.show_power_param_lvl = 5;
        m_sounds = new cGameSounds();
    }
    ~cHudFixture() override
    {
        // The game has to go before the sounds. Left to the base class, it would be released after
        // this body, when the sounds are already deleted.
        m_game.reset();
        delete m_sounds;
    }

    // The level at the start of play, with money and the goals: build 12 houses, have
    // 20000 coins, hire 7 workers.
    cGame& startLevel(int money = 120, const std::string& goals = "")
    {
        // The level file is written and the game made before the steps are loaded; a test that
        // wants to look at the state in between calls makeLevel() itself.
        makeLevel(money, goals);
        loadSteps();
        return *m_game;
    }
    // The level made, not yet loaded.
    void makeLevel(int money, const std::string& goals = "")
    {
        // An empty goals string selects the three default goals. With the default 120 coins and
        // the 4 men given here, neither 20000 coins nor 7 workers is reached at the start, and the
        // money lies above the critical 50.
        writeLevel("", "<InitialResources><R Name='Money' Count='" + std::to_string(money) +
                           "'/><R Name='Men' Count='4'/></InitialResources><Goals>" +
                           (goals.empty() ? std::string("<Goal type='1' number='12' icon='goal_build' title='Homes'/>"
                                                        "<Goal type='0' number='20000' icon='goal_money'/>"
                                                        "<Goal type='16' number='7' icon=''/>")
                                          : goals) +
                           "</Goals>");
        makeGame();
    }
    cLevelUI& hud() { return *m_game->m_level_ui; }
    cGoalsPanel& goals() { return *hud().m_goals_panel; }
    cParamPanel& params() { return *hud().m_param_panel; }
    // A click of the mouse on the view, as the player gives it, in a frame of its own.
    void click(ruk::cControl* view)
    {
        // The frame separates this click from earlier input. The move is sent before the press so
        // that the pointer is already on the view, and no frame follows: effects that need time
        // show after the test calls frames().
        m_frames.frame(0.01f);
        OIS::MouseState state;
        state.X.abs = int(view->getScreenPosition().x);
        state.Y.abs = int(view->getScreenPosition().y);
        m_input.mouseMoved(OIS::MouseEvent(nullptr, state));
        m_input.mousePressed(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
        m_input.mouseReleased(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
    }
    // The default step of 0.125 is exact in binary, so steps add up without rounding; two of them
    // make the 0.25 seconds of the money count.
    void frames(int count, ruk::Float dt = 0.125f)
    {
        for (int i = 0; i < count; ++i)
            m_frames.frame(dt);
    }

    cPlayedSounds m_played;
    cGameSounds* m_sounds = nullptr;
};
