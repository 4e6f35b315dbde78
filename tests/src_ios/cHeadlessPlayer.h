#pragma once
// A player without a window: it plays a running level as a person at the screen does,
// through the pointer alone. Every command is a press on a button that shows, takes
// input and is let through by the tutorial at that moment: the tutorial's tips, the goal
// buttons, the build panel's tabs and houses, the house carried onto a plot and its ✓,
// the unit action panel, the workers button and the button over a special unit. A plain,
// deterministic strategy led by the tip on screen and the level's unmet goals decides.
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/BriefTip.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Hud/cGoalBrief.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cHouseView.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "UI/Hud/cSpecialProgress.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/cZoomObj.h"
#include "plotOnScreen.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Level/cGameGoals.h"
#include "Level/cGameResources.h"
#include "Level/sFootprint.h"
#include "ui/input/uiInputManager.h"
#include <algorithm>
#include <functional>
#include <vector>

class cHeadlessPlayer
{
public:
    explicit cHeadlessPlayer(cGame& game) : m_game(game) {}

    // One look at the screen and the command it calls for: a goal's brief or a tip asking
    // for OK first, then a house in hand or waiting for its ✓, then a tip pointing at
    // something, then the level's goals.
    void move()
    {
        if (m_wait > 0)
        {
            --m_wait;
            return;
        }
        if (closeGoalBrief() || pressTipOk() || carryHouse() || answerTip())
            return;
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
    // Looks the player waits after a press that slides a panel.
    static const int PANEL_WAIT_MOVES = 3;
    // What the mouse counts for one notch of its wheel.
    static const int WHEEL_NOTCH = 120;

    // The mouse at the point.
    static OIS::MouseState mouseAt(const ruk::Vector2& point)
    {
        OIS::MouseState mouse;
        mouse.X.abs = int(point.x);
        mouse.Y.abs = int(point.y);
        return mouse;
    }

    // The pointer moved to the point, as the input manager takes the mouse's events.
    static void pointTo(const ruk::Vector2& point)
    {
        const OIS::MouseState mouse = mouseAt(point);
        ruk::cInputManagerUI::getSingletonPtr()->mouseMoved(OIS::MouseEvent(nullptr, mouse));
        ruk::cButtonPrototype::resetTopDeepButton();
    }

    // The pointer moved to the point, the left button pressed and released there, each as
    // the input manager takes the mouse's events on a frame of its own.
    static void pressAt(const ruk::Vector2& point)
    {
        ruk::cInputManagerUI& input = *ruk::cInputManagerUI::getSingletonPtr();
        pointTo(point);
        const OIS::MouseState mouse = mouseAt(point);
        const OIS::MouseEvent event(nullptr, mouse);
        input.mousePressed(event, OIS::MB_Left);
        ruk::cButtonPrototype::resetTopDeepButton();
        input.mouseReleased(event, OIS::MB_Left);
        ruk::cButtonPrototype::resetTopDeepButton();
    }

    // One notch of the mouse wheel towards the player, with the pointer in the middle of
    // the screen: the field zooms out.
    static void zoomOut()
    {
        OIS::MouseState mouse = mouseAt(cGameConfig::getSingletonPtr()->m_game_size * 0.5f);
        mouse.Z.rel = -WHEEL_NOTCH;
        ruk::cInputManagerUI::getSingletonPtr()->mouseMoved(OIS::MouseEvent(nullptr, mouse));
    }

    // A control a player can press now: it shows, takes input, the tutorial lets it and,
    // for a game button, it is active.
    static bool pressable(const ruk::cControl* control)
    {
        if (!control || !control->isVisible() || !control->isEnabled() || !isViewClickable(control))
            return false;
        const cUIButton* button = dynamic_cast<const cUIButton*>(control);
        return !button || button->isActive();
    }

    // Presses the control at its middle when a player can.
    static bool press(ruk::cControl* control)
    {
        if (!pressable(control))
            return false;
        pressAt(control->getScreenPosition());
        return true;
    }

    // The part of the unit's current look that takes the pointer, null when none shows.
    static ruk::cControl* hitArea(const cUnit& unit)
    {
        const cViewState* state = unit.getCurrentState();
        if (!state)
            return nullptr;
        for (const cViewState::sPart& part : state->getParts())
            if (part.type == cViewState::PART_BUTTON)
                return dynamic_cast<ruk::cControl*>(part.view);
        return nullptr;
    }

    // A point of the unit's hit area that no other unit's covers, as a player aims at the
    // part of a unit that shows; false when none does.
    bool visiblePoint(const cUnit& unit, ruk::cControl& area, ruk::Vector2& point) const
    {
        const int STEPS = 4;
        const ruk::Vector2 corner = area.getScreenPosition() - area.getSize() * 0.5f;
        for (int row = 0; row <= STEPS; ++row)
            for (int column = 0; column <= STEPS; ++column)
            {
                // From the middle outwards: the middle first.
                const ruk::Vector2 step((column + STEPS / 2) % (STEPS + 1), (row + STEPS / 2) % (STEPS + 1));
                point = corner + area.getSize() * (step * 0.8f / STEPS + ruk::Vector2(0.1f, 0.1f));
                bool covered = false;
                for (const cUnitPtr& other : m_game.m_units)
                {
                    ruk::cControl* other_area = other.get() == &unit ? nullptr : hitArea(*other);
                    covered = covered || (other_area && other_area->isVisible() && other_area->pointInRect(point));
                }
                if (!covered)
                    return true;
            }
        return false;
    }

    // A click on the unit on the field.
    bool clickUnit(const cUnitPtr& unit)
    {
        ruk::cControl* area = hitArea(*unit);
        ruk::Vector2 point;
        if (!area || !area->isVisible() || !isUnitClickable(unit) || !visiblePoint(*unit, *area, point))
            return false;
        pressAt(point);
        return true;
    }

    // A press that slides a panel: the player looks again once it has come to rest.
    bool pressAndWait(ruk::cControl* control)
    {
        if (!press(control))
            return false;
        m_wait = PANEL_WAIT_MOVES;
        return true;
    }

    // A goal's brief, opened from its goal button, is read and closed with its OK button.
    bool closeGoalBrief()
    {
        const cGoalsPanel* goals = m_game.getLevelUI()->m_goals_panel;
        return goals && goals->m_brief && press(goals->m_brief->m_ok_btn);
    }

    // The tutorial, while it shows a tip.
    static cTutorialManager* shownTip()
    {
        cTutorialManager* tutorial = dynamic_cast<cTutorialManager*>(iTutorialManager::instance());
        return tutorial && tutorial->isTipShown() ? tutorial : nullptr;
    }

    // The OK button of the tip on screen, which the tutorial's gate of the game's buttons
    // never holds.
    static bool pressTipOk()
    {
        const cTutorialManager* tutorial = shownTip();
        const ruk::cControl* ok = tutorial ? tutorial->getBriefTip()->m_ok_btn : nullptr;
        if (!ok || !ok->isVisible() || !ok->isEnabled())
            return false;
        pressAt(ok->getScreenPosition());
        return true;
    }

    // The tip on screen that points at something, answered as it asks: a press on the
    // button, the house of the build panel or the unit. False when it asks for no press.
    bool answerTip()
    {
        cTutorialManager* tutorial = shownTip();
        if (!tutorial)
            return false;
        cBriefTip& brief = *tutorial->getBriefTip();
        if (cUnitPtr unit = tutorial->getTip(tutorial->currentTipId()).unit.lock())
            return clickUnit(unit);
        ruk::cControl* pointed = brief.getPointedControl();
        if (cHouseView* house = dynamic_cast<cHouseView*>(pointed))
            return pick(house->getUnitType());
        return pressAndWait(pointed);
    }

    cToolPanel& toolPanel() { return *static_cast<cToolPanel*>(m_game.m_tool_panel); }

    // Clicks the unit for its action panel and presses the action's button there.
    bool command(const cUnitPtr& unit, cToolPanel::ACTION_TYPES action)
    {
        cToolPanel& panel = toolPanel();
        if ((!panel.isShown() || panel.getUnitView() != unit.get()) && !clickUnit(unit))
            return false;
        return panel.isShown() && panel.getUnitView() == unit.get() && press(panel.m_buttons.at(action));
    }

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

    // A press on the rent icon of every unit whose rent is ready.
    void collectRent()
    {
        for (const cUnitPtr& unit : playerUnits())
            if (unit->getStatus() == STATUS_RENT)
                clickUnit(unit);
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
        if (!table.empty() && unmet(GOAL_WORKERS) && money() >= table.front().price + RESERVE)
            press(m_game.getLevelUI()->m_param_panel->m_men_btn);
    }

    // The unit's next feature of the kind, when it may have one and it is affordable: the
    // action of its button, or -1.
    ruk::Int nextFeature(const cUnit& unit, bool power) const
    {
        if (!unit.isWorking() || unit.isDamaged())
            return -1;
        const cUnitType& type = *unit.unitType();
        const std::vector<sFeature>& features = power ? type.m_power_features : type.m_eco_features;
        const ruk::Int next = (power ? unit.m_power_up_level : unit.m_eco_up_level) + 1;
        if (next >= ruk::Int(features.size()) || !features[next].isAvailable())
            return -1;
        const ruk::Int price = power ? type.powerUpPriceInMoney(next) : type.ecoUpPriceInMoney(next);
        if (!affords(cGameResources::price(price, type.getPriceInMen(next))))
            return -1;
        return (power ? cToolPanel::POWER_UP_1 : cToolPanel::ECO_UP_1) + next;
    }

    // Gives the first unit that offers it its next feature of the kind; true when given.
    bool giveFeature(bool power)
    {
        for (const cUnitPtr& unit : playerUnits())
        {
            const ruk::Int action = nextFeature(*unit, power);
            if (action >= 0 && command(unit, cToolPanel::ACTION_TYPES(action)))
                return true;
        }
        return false;
    }

    // The next feature of each kind a goal asks for.
    void giveFeatures()
    {
        for (const bool power : {true, false})
            if (unmet(power ? GOAL_POWER_FEATURE : GOAL_ECO_FEATURE))
                giveFeature(power);
    }

    // The button over a special unit raises it a level below its top level and, on a unit
    // at its top, pulls it down a level per stage until it is gone, when the price leaves
    // the reserve.
    void playSpecialUnits()
    {
        for (const cUnitPtr& unit : playerUnits())
        {
            const cSpecialProgress* widget = unit->getSpecialProgress();
            if (!widget || !widget->m_visible)
                continue;
            const ruk::Int stage = unit->upgradeLevel() + (widget->isForBuild() ? 1 : 0);
            const auto& upgrades = unit->unitType()->m_upgrades;
            if (stage >= 0 && stage < ruk::Int(upgrades.size()) && affords(upgrades[stage]->m_res_up, RESERVE))
                press(widget->m_action_btn);
        }
    }

    // With no plot left for what the ecology goal asks, the town's houses grow eco
    // features where they stand.
    void grow()
    {
        const cUnitTypePtr type = wanted();
        ruk::Vector2 plot;
        if (unmet(GOAL_ECOLOGY) && !(type && findPlot(*type, plot)))
            giveFeature(false);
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

    bool reachable(const ruk::Vector2& cell) const
    {
        ruk::Vector2 point;
        return plotClickPoint(m_game, cell, point);
    }

    // Free plots for the type's footprint from the cell, and, unless asked about the whole
    // field, where the player reaches them on screen.
    bool fits(const cUnitType& type, const ruk::Vector2& cell, bool on_screen = true) const
    {
        return sFootprint(type, cell).forEach([this](const ruk::Vector2& pos) { return isFreePlot(pos); }) &&
               (!on_screen || reachable(cell));
    }

    // The plot the tip on screen shows for the type, else the first cell, in the level's
    // order, on which its footprint finds free plots on screen (on the whole field when
    // asked).
    bool findPlot(const cUnitType& type, ruk::Vector2& found, bool on_screen = true) const
    {
        const iTutorialManager* tutorial = iTutorialManager::instance();
        if (tutorial->isTipShown() && tutorial->getTipArrowCell(tutorial->currentTipId(), found) && fits(type, found))
            return true;
        if (m_game.m_build_tutor_unit && fits(type, m_game.m_build_tutor_unit->getCellPos()))
        {
            found = m_game.m_build_tutor_unit->getCellPos();
            return true;
        }
        for (const cUnitPtr& cell : m_game.m_cells)
            if (fits(type, cell->getCellPos(), on_screen))
            {
                found = cell->getCellPos();
                return true;
            }
        return false;
    }

    // One step towards the type's house button: the build panel opened, its tab chosen, the
    // button pressed once it shows and takes input. True when a press was made.
    bool pick(const cUnitTypePtr& type)
    {
        cHousePanel& panel = *m_game.getLevelUI()->m_house_panel;
        if (panel.m_moving)
            return false;
        for (ruk::UInt tab = 0; tab < panel.m_tabs.size(); ++tab)
            for (cHouseView* house : panel.getHouses(tab))
            {
                if (house->getUnitType() != type)
                    continue;
                if (panel.isClosed())
                    return pressAndWait(panel.getMainBtn());
                if (panel.m_current_tab != tab)
                    return pressAndWait(panel.m_tabs[tab]);
                return house->isAvailable() && press(house);
            }
        return false;
    }

    // The house picked from the build panel: carried with the pointer onto its plot and
    // put down there with a click, then built with its ✓ (or given up with its ✗ where no
    // plot takes it). True while there is such a house.
    bool carryHouse()
    {
        if (!m_game.m_drag_unit)
            return false;
        ruk::Vector2 plot;
        const bool placeable = findPlot(*m_game.m_drag_unit_type, plot);
        if (m_game.m_dragging)
        {
            if (!placeable)
                return true;
            ruk::Vector2 point;
            plotClickPoint(m_game, plot, point);
            // The house follows the pointer on the next frame: the click comes once it has
            // (the pointer stands on whole pixels).
            if (m_game.m_drag_cell == plot &&
                (ruk::cInputManagerUI::getSingletonPtr()->getMousePosition() - point).squaredLength() <= 2)
                pressAt(point);
            else
                pointTo(point);
            return true;
        }
        if (!m_game.canBuildUnitHere(m_game.m_drag_cell, m_game.m_drag_unit_type) || !press(m_game.m_start_build_btn))
            press(m_game.m_cancel_build_btn);
        return true;
    }

    // What the goals ask for, or a power plant for it, picked when a plot takes it and it
    // leaves the reserve. True when the build panel was pressed.
    bool build()
    {
        const cUnitTypePtr goal_type = wanted();
        cUnitTypePtr type = powered(goal_type);
        ruk::Vector2 plot;
        // A power plant that finds no room leaves the plots to what the goals ask for.
        if (type && !findPlot(*type, plot))
            type = goal_type;
        // Free plots off the screen come into view as the field zooms out.
        if (type && !findPlot(*type, plot) && findPlot(*type, plot, false) &&
            cZoomObj::s_scale > m_game.m_zoom_range.x)
        {
            zoomOut();
            return true;
        }
        return type && affords(firstPrice(type), unmet(GOAL_NO_FREE_LOT) ? 0 : RESERVE) && findPlot(*type, plot) &&
               pick(type);
    }

    cGame& m_game;
    int m_wait = 0;
};
