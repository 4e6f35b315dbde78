#pragma once
// A player without a window: it plays a running level through the commands that the
// shown, enabled buttons give at that moment (the rent icon, the build panel's tabs and
// houses, the unit action panel, the workers button, the tutorial's tips) with a plain,
// deterministic strategy led by the tutorial and the level's unmet goals.
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/BriefTip.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "TutorialGate.h"
#include "UI/Hud/cGoalBrief.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cParamPanel.h"
#include "UI/Hud/cToolPanel.h"
#include "cUIButton.h"
#include "ui/input/uiInputManager.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cHouseView.h"
#include "UI/Hud/cLevelUI.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Level/cGameGoals.h"
#include "Level/cGameResources.h"
#include "Level/sFootprint.h"
#include <algorithm>
#include <functional>
#include <vector>

class cHeadlessPlayer
{
public:
    explicit cHeadlessPlayer(cGame& game) : m_game(game) {}

    // One look at the screen and the commands it calls for: a tip on screen first.
    void move()
    {
        if (m_panel_wait > 0)
            --m_panel_wait;
        if (closeGoalBrief() || answerTip())
            return;
        collectRent();
        cleanUp();
        repair();
        hireWorkers();
        giveFeatures();
        build();
    }

private:
    // A button gives its command only while it shows, takes input and the tutorial lets it;
    // the press is followed by the release over it.
    static bool press(ruk::cButtonPrototype* button)
    {
        if (!button || !button->isVisible() || !button->isEnabled() || !isViewClickable(button))
            return false;
        if (const cUIButton* game_button = dynamic_cast<const cUIButton*>(button))
            if (!game_button->isActive())
                return false;
        button->clicked();
        for (const ruk::cButtonPrototype::tCallback& released : {button->getOnRelease(), button->getOnUnclick()})
            if (released)
                released(button);
        return true;
    }

    // A goal's brief, opened from its goal button, is read and closed with its OK button.
    bool closeGoalBrief()
    {
        const cGoalsPanel* goals = m_game.getLevelUI()->m_goals_panel;
        return goals && goals->m_brief && press(goals->m_brief->m_ok_btn);
    }

    // The pointer onto the button, which checks that the release falls on it, and the press.
    static bool pointAndPress(ruk::cControl* button)
    {
        const ruk::Vector2 corner = button->getScreenPosition();
        for (const ruk::Vector2& point : {corner + button->getSize() * 0.5f, corner})
            if (button->pointInRect(point))
            {
                OIS::MouseState state;
                state.X.abs = int(point.x);
                state.Y.abs = int(point.y);
                ruk::cInputManagerUI::getSingletonPtr()->mouseMoved(OIS::MouseEvent(nullptr, state));
                return press(dynamic_cast<ruk::cButtonPrototype*>(button));
            }
        return false;
    }

    // The tip on screen, answered as it asks: its OK button, the button it points at, or
    // the unit it points at. False when no tip is on screen.
    bool answerTip()
    {
        cTutorialManager* tutorial = dynamic_cast<cTutorialManager*>(iTutorialManager::instance());
        if (!tutorial || !tutorial->isTipShown())
            return false;
        cBriefTip& brief = *tutorial->getBriefTip();
        if (press(brief.m_ok_btn))
            return true;
        ruk::cControl* pointed = brief.getPointedControl();
        // The house button the tip points at is picked and built.
        if (cHouseView* house = dynamic_cast<cHouseView*>(pointed))
        {
            buildOnTipPlot(house->getUnitType());
            return true;
        }
        if (press(dynamic_cast<ruk::cButtonPrototype*>(pointed)))
        {
            // The button may open a panel that slides.
            m_panel_wait = PANEL_WAIT_MOVES;
            return true;
        }
        if (cUnitPtr unit = tutorial->getTip(tutorial->currentTipId()).unit.lock())
            if (isUnitClickable(unit))
            {
                unit->clicked();
                return true;
            }
        return false;
    }

    cToolPanel& toolPanel() { return *static_cast<cToolPanel*>(m_game.m_tool_panel); }

    // Clicks the unit for its action panel and presses the action's button there.
    bool command(const cUnitPtr& unit, cToolPanel::ACTION_TYPES action)
    {
        if (!isUnitClickable(unit))
            return false;
        cToolPanel& panel = toolPanel();
        if (!panel.isShown() || panel.getUnitView() != unit.get())
            unit->clicked();
        if (!panel.isShown() || panel.getUnitView() != unit.get())
            return false;
        if (press(panel.m_buttons.at(action)))
            return true;
        panel.stop();
        return false;
    }

    // Kept back for garbage, repairs and the first hire while building.
    static const ruk::Int RESERVE = 60;

    static cGameResources firstPrice(const cUnitTypePtr& type) { return type->m_upgrades.front()->m_res_up; }
    static ruk::Int moneyOf(const cGameResources& bag) { return bag.getItemValue(RES_MONEY); }

    ruk::Int money() const { return m_game.getMoney(); }
    bool affords(const cGameResources& price, ruk::Int keep = 0) const
    {
        return m_game.m_resources.contains(price) && money() - moneyOf(price) >= keep;
    }

    // The unmet goal of the kind, or null.
    sGoal* unmet(eGoalType type)
    {
        for (sGoal& goal : m_game.m_goals.m_goals)
            if (goal.type == type && !goal.isDone())
                return &goal;
        return nullptr;
    }

    std::vector<cUnitPtr> playerUnits() const
    {
        std::vector<cUnitPtr> units;
        for (const cUnitPtr& unit : m_game.m_units)
            if (unit->getPlayer() && !unit->isLocked())
                units.push_back(unit);
        return units;
    }

    // The rent icon of every unit whose rent is ready.
    void collectRent()
    {
        for (const cUnitPtr& unit : playerUnits())
            if (unit->getStatus() == STATUS_RENT)
                unit->giveRent();
    }

    static bool isWaste(const cUnit& unit)
    {
        return unit.isCategoryOf(CATEGORY_WASTE) || unit.isCategoryOf(CATEGORY_DYNWASTE) ||
               unit.isCategoryOf(CATEGORY_DISASTER) || unit.isCategoryOf(CATEGORY_DYNWATERWASTE);
    }

    // Garbage, floating litter, sand banks and disasters are pulled down when affordable.
    void cleanUp()
    {
        for (const cUnitPtr& unit : playerUnits())
            if (isWaste(*unit) && affords(cGameResources::price(unit->destroyInMoney(), unit->destroyMenValue())))
                command(unit, cToolPanel::DESTROY_UNIT);
    }

    void repair()
    {
        for (const cUnitPtr& unit : playerUnits())
            if (unit->isDamaged() && !unit->isCategoryOf(CATEGORY_DISASTER) &&
                affords(cGameResources::price(unit->repairMoneyValue(), unit->repairMenValue())))
                command(unit, cToolPanel::REPAIR_UNIT);
    }

    // The parameter panel's workers button while a workers goal is open.
    void hireWorkers()
    {
        const RES_PRICES& table = cGameConfig::getSingletonPtr()->m_buy_men_table;
        if (table.empty() || !unmet(GOAL_WORKERS) || money() < table.front().price + RESERVE)
            return;
        press(m_game.getLevelUI()->m_param_panel->m_men_btn);
    }

    // The next feature of each kind a goal asks for, on the first unit that offers it.
    void giveFeatures()
    {
        for (const bool power : {true, false})
        {
            if (!unmet(power ? GOAL_POWER_FEATURE : GOAL_ECO_FEATURE))
                continue;
            for (const cUnitPtr& unit : playerUnits())
            {
                if (!unit->isWorking() || unit->isDamaged())
                    continue;
                const cUnitType& type = *unit->unitType();
                const std::vector<sFeature>& features = power ? type.m_power_features : type.m_eco_features;
                const ruk::Int next = (power ? unit->m_power_up_level : unit->m_eco_up_level) + 1;
                if (next >= ruk::Int(features.size()) || !features[next].isAvailable())
                    continue;
                const ruk::Int price = power ? type.powerUpPriceInMoney(next) : type.ecoUpPriceInMoney(next);
                if (!affords(cGameResources::price(price, type.getPriceInMen(next))))
                    continue;
                const ruk::Int first = power ? cToolPanel::POWER_UP_1 : cToolPanel::ECO_UP_1;
                if (command(unit, cToolPanel::ACTION_TYPES(first + next)))
                    break;
            }
        }
    }

    // The unit types the build panel offers.
    std::vector<cUnitTypePtr> offered() const
    {
        std::vector<cUnitTypePtr> types;
        const cHousePanel* panel = m_game.getLevelUI()->m_house_panel;
        for (ruk::UInt tab = 0; tab < panel->m_tabs.size(); ++tab)
            for (const cHouseView* house : panel->getHouses(tab))
                if (house->isAvailable())
                    types.push_back(house->getUnitType());
        return types;
    }

    // Of the offered types that pass the filter, the one with the most of the value on each
    // plot it takes (plots run out before money does), the cheaper of two alike.
    cUnitTypePtr best(const std::function<bool(const cUnitType&)>& filter,
                      const std::function<ruk::Float(const cUnitUpgrade&)>& value) const
    {
        cUnitTypePtr chosen;
        ruk::Float best_value = 0;
        ruk::Int best_price = 0;
        for (const cUnitTypePtr& type : offered())
        {
            if (!filter(*type))
                continue;
            const cUnitUpgrade& first = *type->m_upgrades.front();
            const ruk::Float per_plot = value(first) / std::max(1.0f, type->m_size.x * type->m_size.y);
            const ruk::Int price = moneyOf(first.m_res_up);
            if (per_plot > best_value || (chosen && per_plot == best_value && price < best_price))
            {
                best_value = per_plot;
                best_price = price;
                chosen = type;
            }
        }
        return chosen;
    }

    // How far the goal has come, from 0 to 1.
    static ruk::Float progressOf(const sGoal* goal)
    {
        return goal->number > 0 ? ruk::Float(goal->progress) / ruk::Float(goal->number) : 0.0f;
    }

    bool isCategory(const cUnitType& type, const char* category) const
    {
        return cUnitsConfig::getSingletonPtr()->isCategoryOf(type.m_category_id, category);
    }

    cUnitTypePtr bestHouse(bool for_people) const
    {
        return best([this](const cUnitType& type) { return isCategory(type, CATEGORY_HOUSE); },
                    [for_people](const cUnitUpgrade& up) {
                        return for_people ? ruk::Float(up.m_ppl_value)
                                          : ruk::Float(up.m_rent_value) / std::max(1.0f, up.m_produce_time);
                    });
    }

    // What the open goals ask to build next, or null.
    cUnitTypePtr wanted()
    {
        if (sGoal* goal = unmet(GOAL_BUILT))
        {
            const std::string category = goal->category;
            const std::string name = goal->unit_type;
            cUnitTypePtr type = best(
                [&](const cUnitType& t) {
                    return (name.empty() || t.m_name == name) &&
                           (category.empty() || category == GOAL_CATEGORY_NONE || isCategory(t, category.c_str()));
                },
                [](const cUnitUpgrade&) { return 1.0f; });
            if (type)
                return type;
        }
        // The town's ecology and its people grow together: the one further behind first.
        const sGoal* ecology = unmet(GOAL_ECOLOGY);
        const sGoal* people = unmet(GOAL_PEOPLE);
        if (ecology && (!people || progressOf(ecology) <= progressOf(people)))
            return best([this](const cUnitType& type) { return isCategory(type, CATEGORY_ECO_UNIT); },
                        [](const cUnitUpgrade& up) { return ruk::Float(up.m_eco_param) - up.m_power_consumption; });
        if (people)
            return bestHouse(true);
        if (unmet(GOAL_MONEY) || unmet(GOAL_RENT) || unmet(GOAL_NO_FREE_LOT))
            return bestHouse(false);
        return cUnitTypePtr();
    }

    // A producer of power when the type would use more than is spare.
    cUnitTypePtr powered(const cUnitTypePtr& type) const
    {
        if (!type || type->m_upgrades.front()->m_power_consumption <= m_game.getFreePower())
            return type;
        return best([](const cUnitType& t) { return t.m_upgrades.front()->m_power_supply > 0; },
                    [](const cUnitUpgrade& up) { return ruk::Float(up.m_power_supply) + up.m_eco_param; });
    }

    bool isFreePlot(const ruk::Vector2& pos) const
    {
        const cUnitPtr cell = m_game.getCell(pos);
        return cell && cell->isTypeOf(UNIT_TYPE_LOT_CELL) && !cell->getHolder() && !cell->isFlooded();
    }

    bool fits(const cUnitType& type, const ruk::Vector2& cell) const
    {
        return sFootprint(type, cell).forEach([this](const ruk::Vector2& pos) { return isFreePlot(pos); });
    }

    // The first cell, in the level's order, on which the type's footprint finds free plots.
    bool findPlot(const cUnitType& type, ruk::Vector2& found) const
    {
        for (const cUnitPtr& cell : m_game.m_cells)
            if (fits(type, cell->getCellPos()))
            {
                found = cell->getCellPos();
                return true;
            }
        return false;
    }

    // The build panel slides after a press of its buttons: the player looks again once it
    // has come to rest. Always false: nothing was picked yet.
    bool pressAndWait(ruk::cButtonPrototype* button)
    {
        if (press(button))
            m_panel_wait = PANEL_WAIT_MOVES;
        return false;
    }

    // One step towards the type's house button: the build panel opened, its tab chosen, the
    // button picked once it shows and takes input. True when it was picked.
    bool pickFromPanel(const cUnitTypePtr& type)
    {
        cHousePanel& panel = *m_game.getLevelUI()->m_house_panel;
        if (panel.m_moving || m_panel_wait > 0)
            return false;
        for (ruk::UInt tab = 0; tab < panel.m_tabs.size(); ++tab)
            for (cHouseView* house : panel.getHouses(tab))
            {
                if (house->getUnitType() != type)
                    continue;
                // The panel moves after a press: the button is picked on a later look.
                if (panel.isClosed())
                    return pressAndWait(panel.getMainBtn());
                if (panel.m_current_tab != tab)
                    return pressAndWait(panel.m_tabs[tab]);
                return house->isAvailable() && pointAndPress(house);
            }
        return false;
    }

    // What the goals ask for, or a power plant for it, on the first plot that takes it.
    void build()
    {
        const cUnitTypePtr goal_type = wanted();
        cUnitTypePtr type = powered(goal_type);
        ruk::Vector2 plot;
        // A power plant that finds no room leaves the plots to what the goals ask for.
        if (type && !findPlot(*type, plot))
            type = goal_type;
        if (type && affords(firstPrice(type), unmet(GOAL_NO_FREE_LOT) ? 0 : RESERVE) && findPlot(*type, plot))
            build(type, plot);
    }

    // The type the tip asks for, on the plot the tutorial shows when it takes the type.
    void buildOnTipPlot(const cUnitTypePtr& type)
    {
        ruk::Vector2 plot;
        const iTutorialManager* tutorial = iTutorialManager::instance();
        for (const ruk::Int tip : {TIP_BUILD_HOUSE, TIP_BUILD_GARDEN, TIP_BUILD_GENERATOR, TIP_PLATFORM_HOUSE})
            if (tutorial->getTipArrowCell(tip, plot) && fits(*type, plot))
            {
                build(type, plot);
                return;
            }
        if (findPlot(*type, plot))
            build(type, plot);
    }

    // Picks the type in the build panel, drags it over the plot and puts it down there.
    void build(const cUnitTypePtr& type, const ruk::Vector2& plot)
    {
        if (!pickFromPanel(type) || !m_game.isDragging())
            return;
        const ruk::Vector2 offset = cGameConfig::getSingletonPtr()->units_drag_offset;
        m_game.processDragHouse(m_game.cellCenterPoint(plot) - offset, true);
        // Put down where it fits; given up where the pointer could not bring it.
        m_game.stopDragHouse(!m_game.canBuildUnitHere(m_game.m_drag_cell, type));
    }

    // Looks at the screen the player waits before picking from the build panel again.
    static const int PANEL_WAIT_MOVES = 3;

    cGame& m_game;
    int m_panel_wait = 0;
};
