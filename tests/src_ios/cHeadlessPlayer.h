#pragma once
// A player without a window: it plays a running level through the commands the level's
// buttons give (the rent icon, the build panel's drag, the action panel, the workers
// button, the button over a special unit) with a plain, deterministic strategy led by the
// level's unmet goals.
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cHouseView.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cSpecialProgress.h"
#include "TutorialGate.h"
#include "cUIButton.h"
#include "ui/input/uiInputManager.h"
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

    // One look at the field and the commands it calls for.
    void move()
    {
        collectRent();
        cleanUp();
        repair();
        hireWorkers();
        giveFeatures();
        playSpecialUnits();
        build();
        grow();
    }

private:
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
                m_game.m_controller.destroyUnit(unit);
    }

    void repair()
    {
        for (const cUnitPtr& unit : playerUnits())
            if (unit->isDamaged() && !unit->isCategoryOf(CATEGORY_DISASTER) &&
                affords(cGameResources::price(unit->repairMoneyValue(), unit->repairMenValue())))
                m_game.m_controller.repairUnit(unit);
    }

    // The workers button while a workers goal is open; the button shows from the level its
    // counter shows and works once the tutorial has taught it.
    void hireWorkers()
    {
        const cGameConfig& config = *cGameConfig::getSingletonPtr();
        const RES_PRICES& table = config.m_buy_men_table;
        const iTutorialManager* tutorial = iTutorialManager::instance();
        const bool taught = tutorial->isTipDone(TIP_BUY_MEN) || tutorial->currentTipId() == TIP_BUY_MEN;
        if (table.empty() || !config.showWorkerParam() || !taught || !unmet(GOAL_WORKERS) ||
            money() < table.front().price + RESERVE)
            return;
        m_game.buyRes(RES_MEN, table.front().amount, table.front().price);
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
                m_game.m_controller.giveUnitFeature(unit, power);
                break;
            }
        }
    }

    // The button over a special unit raises it a level below its top level and, on a unit
    // at its top, pulls it down a level per stage until it is gone. Pressed as a player
    // does: only while it shows and takes a press, and when the price leaves the reserve.
    void playSpecialUnits()
    {
        for (const cUnitPtr& unit : playerUnits())
        {
            const cSpecialProgress* widget = unit->getSpecialProgress();
            cUIButton* button = widget ? widget->m_action_btn : nullptr;
            if (!button || !widget->m_visible || !button->m_visible || !button->isEnabled() || !button->isActive() ||
                !isViewClickable(button))
                continue;
            const ruk::Int stage = unit->upgradeLevel() + (widget->isForBuild() ? 1 : 0);
            const auto& upgrades = unit->unitType()->m_upgrades;
            if (stage < 0 || stage >= ruk::Int(upgrades.size()) || !affords(upgrades[stage]->m_res_up, RESERVE))
                continue;
            pressAt(button->getScreenPosition());
        }
    }

    // The pointer moved to the point, the left button pressed and released there, each as
    // the input manager takes the mouse's events on a frame of its own.
    static void pressAt(const ruk::Vector2& point)
    {
        ruk::cInputManagerUI& input = *ruk::cInputManagerUI::getSingletonPtr();
        OIS::MouseState mouse;
        mouse.X.abs = int(point.x);
        mouse.Y.abs = int(point.y);
        const OIS::MouseEvent event(nullptr, mouse);
        input.mouseMoved(event);
        ruk::cButtonPrototype::resetTopDeepButton();
        input.mousePressed(event, OIS::MB_Left);
        ruk::cButtonPrototype::resetTopDeepButton();
        input.mouseReleased(event, OIS::MB_Left);
        ruk::cButtonPrototype::resetTopDeepButton();
    }

    // With no plot left for what the people or ecology goals ask, the town grows where it
    // stands: eco features raise the ecology, upgraded houses take more people.
    void grow()
    {
        const bool people = unmet(GOAL_PEOPLE) != nullptr;
        const bool ecology = unmet(GOAL_ECOLOGY) != nullptr;
        const cUnitTypePtr type = wanted();
        ruk::Vector2 plot;
        if ((!people && !ecology) || (type && findPlot(*type, plot)))
            return;
        for (const cUnitPtr& unit : playerUnits())
        {
            if (!unit->isWorking() || unit->isDamaged() || unit->isLocked())
                continue;
            const cUnitType& t = *unit->unitType();
            const ruk::Int feature = unit->m_eco_up_level + 1;
            if (ecology && feature < ruk::Int(t.m_eco_features.size()) && t.m_eco_features[feature].isAvailable() &&
                affords(cGameResources::price(t.ecoUpPriceInMoney(feature), t.getPriceInMen(feature))))
            {
                m_game.m_controller.giveUnitFeature(unit, false);
                return;
            }
            const ruk::Int level = unit->upgradeLevel() + 1;
            if (people && unit->isCategoryOf(CATEGORY_HOUSE) && level < ruk::Int(t.m_upgrades.size()) &&
                affords(t.m_upgrades[level]->m_res_up))
            {
                m_game.m_controller.upgradeUnit(unit);
                return;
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

    // The first cell, in the level's order, on which the type's footprint finds free plots.
    bool findPlot(const cUnitType& type, ruk::Vector2& found) const
    {
        for (const cUnitPtr& cell : m_game.m_cells)
            if (sFootprint(type, cell->getCellPos()).forEach([this](const ruk::Vector2& pos) { return isFreePlot(pos); }))
            {
                found = cell->getCellPos();
                return true;
            }
        return false;
    }

    // Picks the type in the build panel, drags it over the plot and puts it down there.
    void build()
    {
        const cUnitTypePtr goal_type = wanted();
        cUnitTypePtr type = powered(goal_type);
        ruk::Vector2 plot;
        // A power plant that finds no room leaves the plots to what the goals ask for.
        if (type && !findPlot(*type, plot))
            type = goal_type;
        if (!type || !affords(firstPrice(type), unmet(GOAL_NO_FREE_LOT) ? 0 : RESERVE) || !findPlot(*type, plot))
            return;
        m_game.getLevelUI()->m_house_panel->pickHouse(type);
        if (!m_game.isDragging())
            return;
        const ruk::Vector2 offset = cGameConfig::getSingletonPtr()->units_drag_offset;
        m_game.processDragHouse(m_game.cellCenterPoint(plot) - offset, true);
        // Put down where it fits; given up where the pointer could not bring it.
        m_game.stopDragHouse(!m_game.canBuildUnitHere(m_game.m_drag_cell, type));
    }

    cGame& m_game;
};
