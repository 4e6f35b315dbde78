#pragma once
#include "src_ios/cGameFixture.h"
#include "support/cNullTooltips.h"
#include "support/cNullTutorialManager.h"
#include "UI/Hud/cToolPanel.h"
#include "Tutorial/TutorialGate.h"
#include "Units/cUnit.h"
#include "Level/cGameResources.h"
#include "UI/Buttons/cUIButton.h"
#include <set>
#include <string>
#include <vector>

// A tutorial that shows the tips it is told to, one at a time, and records the rest.
class cPanelTutorial : public cNullTutorialManager
{
public:
    cPanelTutorial() { installOver(); }
    ~cPanelTutorial() override { restorePrevious(); }
    ruk::Int currentTipId() const override { return shown; }
    ruk::Bool isTipShown() const override { return shown != -1; }
    ruk::Bool isTipDone(ruk::Int tip) const override { return done.count(tip) != 0; }
    ruk::Bool checkAndShow(ruk::Int tip, ruk::Int type, ruk::Bool, ruk::cView* control, cUnitWPtr,
                           const ruk::Vector2&) override
    {
        asked.push_back(tip);
        if (!willShow.count(tip) || shown != -1)
            return false;
        shown = tip;
        shown_type = type;
        pointed = control;
        return true;
    }
    void stopCurrentTip() override
    {
        if (shown != -1)
            done.insert(shown);
        shown = -1;
    }
    void setDone(ruk::Int tip) override { done.insert(tip); }

    ruk::Int shown = -1;
    ruk::Int shown_type = -1;
    ruk::cView* pointed = nullptr;
    std::set<ruk::Int> willShow;
    std::set<ruk::Int> done;
    std::vector<ruk::Int> asked;
};

// Tooltips that keep the last tip the panel asked for.
class cPanelTooltips : public cNullTooltips
{
public:
    cPanelTooltips() { install(this); }
    ~cPanelTooltips() override { install(nullptr); }
    void hideAllTooltips() override { ++hiddenAll; }
    void toolBtnUnhovered() override { ++unhovered; }
    void showInOutResTip(cUnitView* unit_view, const ruk::Vector2& pos, ruk::Int action_type, const cGameResources& in,
                         const cGameResources& out) override
    {
        view = unit_view;
        at = pos;
        action = action_type;
        inBag = in;
        outBag = out;
        ++tips;
    }
    void showSpecialTip(cUnitView* unit_view, const ruk::Vector2& pos, const ruk::UTFString& tip_title,
                        const cGameResources& cost, ruk::Int power_effect) override
    {
        view = unit_view;
        at = pos;
        title = tip_title;
        inBag = cost;
        powerEffect = power_effect;
        ++tips;
    }
    void showUpgradeTip(cUnitView* unit_view, ruk::Int feature_index, ruk::Bool is_power,
                        const ruk::Vector2& pos) override
    {
        view = unit_view;
        feature = feature_index;
        power = is_power;
        at = pos;
        ++tips;
    }

    cUnitView* view = nullptr;
    ruk::Vector2 at = ruk::Vector2::ZERO;
    ruk::Int action = -1;
    ruk::UTFString title;
    ruk::Int powerEffect = 0;
    cGameResources inBag;
    cGameResources outBag;
    ruk::Int feature = -1;
    ruk::Bool power = false;
    int tips = 0;
    int unhovered = 0;
    int hiddenAll = 0;
};

// A level that records what the panel asks of it besides the level state.
class cRecordingLevel : public cGame
{
public:
    using cGame::cGame;
    void openHousePanel(ruk::Bool open) override { housePanel.push_back(open); }
    void checkWorkersTutorial() override { ++workersChecks; }
    std::vector<ruk::Bool> housePanel;
    int workersChecks = 0;
};

// A running level of a 40 × 12 field with the unit action panel, unit types of every kind
// the panel tells apart, and recording tutorial and tooltips.
class cToolPanelFixture : public cGameFixture
{
protected:
    static const char* panelTypes()
    {
        // A villa can be repaired and given features: it takes damage and its repair takes time.
        return "<Unit Name='Villa' Category='house' Trade='true' Damage='1' Size='1 1'>"
               "<Upgrades><U UpgradeTime='4'><ResUp><R Name='Money' Count='100'/><R Name='Men' Count='2'/></ResUp></U></Upgrades>"
               "<PowerUps><F><ResUp><R Name='Money' Count='30'/><R Name='Men' Count='1'/></ResUp></F>"
               "<F><ResUp><R Name='Money' Count='40'/><R Name='Men' Count='1'/></ResUp></F>"
               "<F><ResUp><R Name='Money' Count='50'/><R Name='Men' Count='2'/></ResUp><Plan Level='5'/></F>"
               "</PowerUps>"
               "<EcoUps><F><ResUp><R Name='Money' Count='20'/><R Name='Men' Count='1'/></ResUp></F></EcoUps></Unit>"
               "<Unit Name='Block' Category='industrial' Size='2 2'>"
               "<Upgrades><U><ResUp><R Name='Money' Count='80'/><R Name='Men' Count='2'/></ResUp></U></Upgrades></Unit>"
               "<Unit Name='Wide' Category='industrial' Size='3 2'><Upgrades><U/></Upgrades></Unit>"
               "<Unit Name='Deep' Category='industrial' Size='2 3'><Upgrades><U/></Upgrades></Unit>"
               "<Unit Name='Heap' Category='waste' Size='1 1'>"
               "<Upgrades><U><ResUp><R Name='Money' Count='60'/><R Name='Men' Count='2'/></ResUp></U></Upgrades></Unit>"
               "<Unit Name='Flood' Category='disaster' Size='1 1'>"
               "<Upgrades><U><ResUp><R Name='Money' Count='40'/><R Name='Men' Count='2'/></ResUp></U></Upgrades></Unit>"
               "<Unit Name='PlatformSand' Category='waste' Size='2 2'>"
               "<Upgrades><U><ResUp><R Name='Money' Count='60'/><R Name='Men' "
               "Count='2'/></ResUp></U></Upgrades></Unit>";
    }
    static std::string config(const std::string& max_toolpanel_y)
    {
        return "<Timings><L t1='300' t2='600'/></Timings>"
               "<EcoUpgradeK><K value='4'/><K value='2'/><K value='1'/></EcoUpgradeK><UI max_toolpanel_y='" +
               max_toolpanel_y + "' toolpanel_btn_deep='100' toolpanel_sel_deep='0.5' shake_freq='1' shake_amp='1'/>";
    }

    // The panel's layout from its root attributes; the buttons start where the layout
    // of a test wants them.
    explicit cToolPanelFixture(const std::string& panel_attributes = "first_btn_pos='0 0' next_btn_offset='1 0'",
                               const std::string& max_toolpanel_y = "10000")
        : cGameFixture(false)
    {
        write("UI/GameUI.xml", "<GameUI/>");
        // A purchase shows the money it costs flying off the unit.
        write("Effects/FlyingIconText.xml", "<FlyingIconText Visible='false' Enable='true'><Text Localized='false'/>"
                                            "<Icons><Icon0_Money Size='16 16'/></Icons></FlyingIconText>");
        write(cGame::GAME_FILE, gameXml());
        write("UI/ToolPanel.xml", toolPanelXml(panel_attributes, corners()));
        makeUnits(std::string(unitTypes()) + panelTypes());
        makeConfig("levels_number='6' max_money_value='99999' max_workers_value='999' buy_price_k='1' "
                   "buy_waste_price_k='1' sell_price_k='0.5' discount_k='0.5' houses_rent_kk='1'"
                   " destroy_men_factor='1' destroy_time_factor='0.5' repair_men_factor='1' repair_time_factor='1'"
                   " destroy_resin_k='0.5' destroy_resout_k='0.25'",
                   config(max_toolpanel_y));
        // A goal the panel's tests never meet keeps the level running.
        writeLevel("", "<Goals><G type='16' number='99999'/></Goals><Cells>" + cells("LotCell", 0, 0, 39, 11) +
                           "</Cells>");
        sLevelInfo info;
        info.level = 1;
        m_game.reset(m_level = new cRecordingLevel(info, nullptr));
        loadSteps();
        m_level->m_level_state = 4;
        m_level->m_active = true;
        m_panel = dynamic_cast<cToolPanel*>(m_level->getToolPanel());
        m_log.clear();
    }
    ~cToolPanelFixture() override
    {
        clearEnabledViews();
        clearEnabledUnits();
    }

    // Corner pictures of a size each, so that a test can tell them apart.
    static std::string corners()
    {
        std::string text;
        for (const char* name : {"TopLeft", "TopRight2", "BottomLeft", "BottomRight", "TopLeftSmall", "TopRight2Small",
                                 "BottomLeftSmall", "BottomRightSmall"})
            text += std::string("<") + name + " Visible='true' Enable='true' Size='8 8'/>";
        return text;
    }

    // A unit of the type built on the field over the cell: the player's and idle.
    cUnitPtr unit(const std::string& type_name, const ruk::Vector2& cell, bool player = true)
    {
        cUnitPtr built = m_level->buildUnit(type_name, ruk::Vector2::ZERO, m_level->cellCenterPoint(cell));
        built->setPlayer(player);
        built->setState(US_IDLE, true);
        return built;
    }
    void setBag(ruk::Int money, ruk::Int men)
    {
        m_level->m_resources.addItem(RES_MONEY, money);
        m_level->m_resources.addItem(RES_MEN, men);
    }
    cUIButton* button(cToolPanel::ACTION_TYPES action) const { return m_panel->m_buttons.at(action); }
    // The actions whose buttons the panel shows, in index order.
    std::vector<int> shown() const
    {
        std::vector<int> actions;
        for (size_t action = 0; action < m_panel->m_buttons.size(); ++action)
            if (m_panel->m_buttons[action]->m_visible)
                actions.push_back(int(action));
        return actions;
    }
    // The kinds of the actions the level's controller has started.
    std::vector<ruk::Int> started() const
    {
        std::vector<ruk::Int> kinds;
        for (const auto& entry : m_level->m_controller.getStartedActions())
            kinds.push_back(entry.second->getType());
        return kinds;
    }

    cPanelTutorial m_tutorial;
    cPanelTooltips m_tooltips;
    cRecordingLevel* m_level = nullptr;
    cToolPanel* m_panel = nullptr;
};
