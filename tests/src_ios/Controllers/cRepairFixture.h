#pragma once
#include "../Awards/awardsFixture.h"
#include "../cScriptedDraws.h"
#include "Controllers/RepairEffect.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Effects/cFlyingIconTextExt.h"
#include "cUnitActionFixture.h"
#include "ui/cComponentUI.h"
#include "ui/views/core/cPicture.h"
#include <algorithm>
#include <string>
#include <vector>

// The repair, feature and special demolition actions on the unit action fixture's level,
// with the HUD effects factory over a plain field HUD view (the four tile kinds told apart by
// their widths, 11 to 14; the dust 8 wide with an animation of 2 s), the flying parameter
// texts (told apart by their multipliers), the award manager with no award in reach, and
// the dust's random start scripted. The actions' bars are the fixture's fake bars.
// Shack: a 2 by 2 house to repair (10 s for Money 30 and Men 1) with one power feature and
// two eco features (the first for Money 50 and Men 1), 2 rows of tiles. Manor: a 2 by 3
// house of 2 rows. Keep: a 2 by 2 special unit of 4 levels, each with its own time and
// price, 1 row of tiles. ForestReserve and Garden_G: eco units that take their feature
// without tiles. Hotel: a house of three eco features. Fire: a disaster, which clears in
// 1.5 s. The tiles take 3 s to go up. The special progress animation runs from 0 to 1.
class cRepairFixture : public cUnitActionFixture
{
protected:
    static std::string repairTypes()
    {
        return "<Unit Name='Shack' Category='house' Rent='true' Power='true' Ecology='true' Trade='true'"
               " Damage='2' Population='true' Size='2 2' rows='2'><Upgrades>"
               "<U UpgradeTime='20' RentValue='50' PowerConsumption='3' EcoParam='-1' PplValue='4'>"
               "<ResUp><R Name='Money' Count='100'/><R Name='Men' Count='2'/></ResUp></U></Upgrades>"
               "<PowerUps><P PowerConsumption='-2'/></PowerUps>"
               "<EcoUps><E EcoParam='3'/><E EcoParam='2'/></EcoUps></Unit>"
               "<Unit Name='Manor' Category='house' Damage='1' Size='2 3' rows='2'><Upgrades>"
               "<U UpgradeTime='20'><ResUp><R Name='Money' Count='100'/></ResUp></U></Upgrades></Unit>"
               "<Unit Name='Keep' Category='special' Size='2 2' rows='1'><Upgrades>" +
               keepLevel(4, 10, 1) + keepLevel(8, 20, 1) + keepLevel(12, 30, 2) + keepLevel(16, 40, 2) +
               "</Upgrades></Unit>" + specialEcoUnit("ForestReserve") + specialEcoUnit("Garden_G") +
               "<Unit Name='Hotel' Category='house' Ecology='true' Size='1 1' rows='1'><Upgrades>"
               "<U UpgradeTime='10'><ResUp><R Name='Money' Count='100'/></ResUp></U></Upgrades>"
               "<EcoUps><E EcoParam='1'/><E EcoParam='1'/><E EcoParam='1'/></EcoUps></Unit>"
               "<Unit Name='Fire' Category='disaster' Size='1 1'><Upgrades>"
               "<U UpgradeTime='2'><ResUp><R Name='Money' Count='100'/></ResUp></U></Upgrades></Unit>";
    }
    static std::string keepLevel(int time, int money, int men)
    {
        return "<U UpgradeTime='" + std::to_string(time) + "'><ResUp><R Name='Money' Count='" + std::to_string(money) +
               "'/><R Name='Men' Count='" + std::to_string(men) + "'/></ResUp></U>";
    }
    static std::string specialEcoUnit(const std::string& name)
    {
        return "<Unit Name='" + name + "' Category='eco_unit' Ecology='true' Size='2 2' rows='1'><Upgrades>"
               "<U UpgradeTime='8' EcoParam='2'><ResUp><R Name='Money' Count='40'/></ResUp></U></Upgrades>"
               "<EcoUps><E EcoParam='1'/></EcoUps></Unit>";
    }
    static std::string flyParamLayout(const char* multiplier)
    {
        return std::string("<Fly Visible='false' Enable='true' Localized='false' Multiplier='") + multiplier +
               "' fly_up_dir='0 -40' fly_up_time='1'/>";
    }

    cRepairFixture() : cUnitActionFixture(actionConfig(), repairTypes()), m_field_hud(new ruk::cPicture(nullptr))
    {
        m_ui.setNoPyro(true);
        config().repair_time_factor = 0.5f;
        config().repair_mats_factor = 0.3f;
        config().repair_men_factor = 0.5f;
        config().repair_tiles_time = 3;
        config().repair_tiles_offset = ruk::Vector2(-4, -6);
        config().repair_row_deep = 0.001f;
        config().right_side_deep = 0.0005f;
        config().m_eco_upgrades_k = {2, 1, 1};
        config().remove_disaster_time = 1.5f;
        write(cGameUI::LAYOUT, "<GameUI><DustEffect Visible='true' Enable='true' Size='8 8' AnimLength='2'/>"
                               "<LeftRepairTile Visible='true' Enable='true' Size='11 4'/>"
                               "<BottomRepairTile Visible='true' Enable='true' Size='12 4'/>"
                               "<RightRepairTile Visible='true' Enable='true' Size='13 4'/>"
                               "<TopRepairTile Visible='true' Enable='true' Size='14 4'/></GameUI>");
        write("Effects/FlyingIconText.xml",
              "<FlyingIconText Visible='false' Enable='true' fly_up_dir='0 -60' fly_up_time='1'>"
              "<Text Visible='true' Localized='false'/><Icons><Icon0_Money Visible='true' Size='16 16'/></Icons>"
              "</FlyingIconText>");
        write("Effects/FlyEcoText.xml", flyParamLayout("0.5"));
        write("Effects/FlyPplText.xml", flyParamLayout("0.6"));
        write("Effects/FlyPowerText.xml", flyParamLayout("0.7"));
        std::vector<std::pair<int, int>> out_of_reach;
        for (int kind = 0; kind < AWARDS_COUNT; ++kind)
            out_of_reach.push_back({kind, 1000});
        write(cAwardManager::FILE_NAME, awardsFile(out_of_reach));
        write(cAwardInfoPanel::LAYOUT, "<InfoPanel Size='400 100'><AwardItem Size='300 60'/></InfoPanel>");
        ruk::cProfile::clearProperties();
        write(cSpecialProgress::LAYOUT_FILE, "<SpecialProgress Visible='true' Enable='true' Size='56 56'"
                                             " FramesCount='13' AnimLength='1'><Btn Visible='true' Enable='true'"
                                             " Size='28 28'/><Icon Visible='false'/><Lines/></SpecialProgress>");
        m_field_hud->show();
        m_field_hud->enable();
        m_factory = new cGameUI();
        m_factory->setLevelUI(m_field_hud);
        // The actions' bars stay the fixture's fakes.
        iActionProgressSource::install(&m_hud);
        m_log.clear();
    }
    // As in the game, the level takes its actions and units down while the HUD stands.
    ~cRepairFixture() override
    {
        m_level.reset();
        delete m_field_hud;
        delete m_factory;
        delete cAwardManager::getSingletonPtr();
        ruk::cProfile::clearProperties();
        cZoomObj::s_enabled = false;
    }

    // A unit of the player over the cell, idle and powered.
    cUnitPtr unit(const std::string& type_name, const ruk::Vector2& cell)
    {
        cUnitPtr made = working(type_name, cell);
        made->setState(US_IDLE, true);
        return made;
    }
    cUnitPtr damaged(const std::string& type_name, const ruk::Vector2& cell)
    {
        cUnitPtr made = unit(type_name, cell);
        made->setDamaged(true);
        made->setDimmed(true);
        return made;
    }

    // The award counter of the kind.
    static ruk::Int statOf(eAwards kind) { return cAwardManager::getInstance()->getAward(kind).m_stat_value; }

    // One goal of each kind, not waiting for a recount.
    void goals(const std::vector<eGoalType>& kinds)
    {
        m_level->m_goals.m_goals.clear();
        for (eGoalType kind : kinds)
        {
            sGoal goal;
            goal.type = kind;
            goal.number = 100;
            goal.recount = false;
            m_level->m_goals.m_goals.push_back(goal);
        }
    }
    const sGoal& goal(eGoalType kind) const
    {
        for (const sGoal& g : m_level->m_goals.m_goals)
            if (g.type == kind)
                return g;
        throw std::string("no goal of the kind");
    }

    // The flying parameter texts under the HUD: ecology, people and power, empty when none flies.
    std::vector<ruk::String> flyingTexts() const
    {
        std::vector<ruk::String> texts(3);
        for (ruk::cView* child : m_field_hud->getChildren())
            if (auto* text = dynamic_cast<cFlyingIconTextExt*>(child))
            {
                const int which = static_cast<int>(text->getMultiplier() * 10 + 0.5f) - 5;
                if (which >= 0 && which < 3)
                    texts[which] = text->m_text;
            }
        return texts;
    }

    // The tiles shown on the field.
    size_t tilesOnField() const
    {
        size_t count = 0;
        for (ruk::cView* child : m_field_hud->getChildren())
            count += dynamic_cast<RepairEffect::tTile*>(child) && child->m_visible ? 1 : 0;
        return count;
    }

    // The tile kinds shown, by the widths of their pictures; -1 for a tile that is not drawn.
    static std::vector<int> kinds(const RepairEffect& effect)
    {
        std::vector<int> found;
        for (const RepairEffect::tTile* tile : effect.getTiles())
            found.push_back(tile ? static_cast<int>(tile->getSize().x) - 11 : -1);
        return found;
    }

    cFakeStrings m_strings;
    ruk::cComponentUI m_ui;
    cScriptedDraws m_draws;
    ruk::cView* m_field_hud;
    cGameUI* m_factory;
};
