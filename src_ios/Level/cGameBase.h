#pragma once
#include "Controllers/GameController.h"
#include "Units/UnitPtr.h"
#include "Level/cGameGoals.h"
#include "Level/cGameResources.h"
#include "Level/cJournal.h"
#include "core/rukTypes.h"
#include "ui/views/core/cAlphaBack.h"
#include <map>
#include <set>
#include <vector>

namespace ruk
{
class iXml;
}
class cLevelUI;
class cUnitType;

// The level's states, held in m_level_state; 1 is never used.
enum eLevelState
{
    LEVEL_CREATED = 0,
    // The level is shown; the parameter panel or the start effect runs.
    LEVEL_BRIEFING_STOPPED = 2,
    // Waiting for the player's first command: the clock stands still.
    LEVEL_READY = 3,
    // Clock, timers, autosave and the save after every finished action.
    LEVEL_RUNNING = 4,
    // The goals are met and no award waits.
    LEVEL_COMPLETE = 5,
    // The goals are met and awards wait to be shown.
    LEVEL_AWARDS = 6,
    LEVEL_FINAL_COMICS = 7,
    LEVEL_ACHIEVEMENTS = 8,
    LEVEL_FINISHED = 9
};

// The state of one level: its view, its units, cells and road tiles, the grid geometry,
// the two draw-order layers, the resource bag, the game controller of timed actions and
// the values the level rules compute. The running level object derives from it.
class cGameBase : public ruk::cAlphaBack
{
public:
    cGameBase();
    // Finishes the level first, so every unit goes while the registries exist.
    ~cGameBase() override;

    // The level being played, null between levels; at most one level exists at a time.
    static cGameBase* getRunningLevel();

    virtual const ruk::Float& getLevelTime() { return m_level_time; }
    virtual void setLevelTime(const ruk::Float& v) { m_level_time = v; }
    // The player's command: a level waiting for the first move goes into play.
    virtual void runLevel();
    // The level rules' hooks; the running level adds its own steps after these.
    // The HUD's men counts.
    virtual void updateUI();
    // The level's bag changed: the units' views and the rent follow it.
    virtual void onResourcesChanged(cGameResources* res);
    // An action of the level's game controller has finished (it has left the table):
    // power, ecology, side effects, people, rent, the recounted goals and the HUD, in
    // that order.
    virtual void onActionFinished();
    // The level's people, handed to the working units that need them in list order.
    virtual void updatePplValue();
    // The level's ecology is about to become new_eco; the running level's ambient loop
    // follows it.
    virtual void updateAmbientSounds(ruk::Int new_eco);
    // Plots left to build on (isFreePlot).
    virtual ruk::Int freeCellsNumber();
    // Plots a house may stand on, free or built on: the lot cells that are not flooded.
    ruk::Int plotsNumber() const;
    // A lot cell a house can take: no unit holds it and it is not flooded.
    static ruk::Bool isFreePlot(const cUnitPtr& cell);
    // A unit took plots or let them go outside a build or a demolition (garbage and
    // treasures come and go, a build site is given up): the goal of free plots counts
    // them again at once, so that its figure never waits for the next finished build.
    void onPlotsChanged();

    // ---- Traffic ----
    // Seconds between two traffic spawns, the least and the most; 0 .. 0 means no traffic.
    virtual ruk::Vector2 getTrafficInterval() const { return ruk::Vector2::ZERO; }
    // Seconds until the pedestrian spawner makes its next pedestrian: a draw from the
    // traffic interval.
    virtual ruk::Float getPedSpawnDelay();
    // The level's district, 0-based: the column of the traffic types' weights.
    virtual ruk::Int getDistrictIndex() const { return 0; }

    // Hands the HUD, the tool panel and the level view to the deferred deletion.
    void destroyMe();
    // State 9, every unit, road tile and cell destroyed; harmless a second time.
    void finishLevel();
    // A unit of the named type whose footprint lies around the cell under unit_pos
    // (top_left_cell is not used), with an id "bu" + counter that no unit of the level
    // bears, holding the cells under it, in the unit list and its draw layer.
    cUnitPtr buildUnit(const ruk::String& unit_type_str, const ruk::Vector2& top_left_cell,
                       const ruk::Vector2& unit_pos);
    // The first unit of the unit list with that id; cells and road tiles are not searched.
    cUnitPtr getUnitById(const ruk::String& unitId);
    // The journal's entries of journaled actions (kept only while the configuration's
    // journal switch is on).
    void addJournalItem(sJournalItem* item);
    void removeJournalItem(sJournalItem* item);
    // Forgets a destroyed unit; its layer is sorted again unless the level is finished.
    void onUnitDestroyed(cUnitPtr unit);
    void destroyUnits();
    void destroyCells();
    void initUnitsForZoom();
    void initUnitsBeforePlay();

    // Grid geometry: whole cell coordinates to map positions and back.
    ruk::Vector2 cellCenterPoint(const ruk::Vector2& cell) const;
    ruk::Vector2 fromCellsToScreenPos(const ruk::Vector2& cell_pos) const;
    // Cells are the parallelograms around their centres; coordinates are floored. Axes
    // that are parallel, or a right axis without x, are refused.
    ruk::Vector2 posOnMapToCell(const ruk::Vector2& pos) const;
    // The cell whose key the truncated coordinates give, or an empty pointer.
    cUnitPtr getCell(const ruk::Vector2& cell) const;
    // The cells of the level file's "Cells"; a file whose cells' y values span 1000 or
    // more is refused.
    void loadStaticMap(ruk::iXml* xml_doc);
    // Lists a changed cell for the level save, once.
    void addCell(cUnitPtr cell);
    void deleteCell(cUnitPtr cell);
    void addCellsInUnit(cUnitPtr unit);
    void updateUnitsCells();
    // Appends the cells along the border of the unit's rectangle, corners twice.
    void getUnitPerimeter(cUnitPtr unit, tUnitsPtrList& cells);
    cUnitPtr createRoadTile(const ruk::String& unit_type_str, cUnitPtr cell, ruk::Float deep_offset);
    void drawGraph(const ruk::String& cell_type);
    static ruk::Int cellKey(const ruk::Vector2& cell);

    // The "Money" count of the level's bag.
    ruk::Int getMoney() const;
    // Marks every unit of the level changed.
    void setUnitsChanged(ruk::Bool flag);

    // Power: supply and demand of the units that count, then, in a shortage, which units
    // keep power: the units not the player's first, each group by ascending "Blackout".
    void updatePowerBalance();
    ruk::Bool isPowerOk() const;
    void checkPowerBalance();
    void setPowerOnAllUnits();
    // Spare power; a shortage shows as a negative number without the multiplier.
    ruk::Int getFreePower() const;
    // The level's ecology from the working units; reported to the ecology goal.
    void updateEcoValue();
    // What a unit of the type with that eco value adds to the level's ecology: the working
    // units' eco effect cancels a house's or an industry's pollution, never making it a gain.
    ruk::Int ecoShare(const cUnitType& type, ruk::Int eco) const;
    // What eco units, garbage and shops do to the houses in their side-effect areas.
    void updateSideEffects();
    // The rent totals, reported to the rent goal.
    void updateRent();
    // The house, other and total rent of the working units; returns the total.
    ruk::Int updateCommonRent();
    // A rent cycle for every unit that earns rent for the player and has none.
    void startRentActions();

    // Draw order: each unit of a layer is linked to the units of the layer in front of
    // it; a sort turns the order into depths.
    void addSortUnit(cUnitPtr unit);
    void delSortUnit(cUnitPtr unit);
    void addUnitInLayer(cUnitPtr unit, tUnitsPtrList& layer);
    void removeUnitFromLayer(cUnitPtr unit, tUnitsPtrList& layer);
    void makeEdges(tUnitsPtrList& units);
    void makeTopoSort(tUnitsPtrList& layer);
    void updateUnitsDeep(tUnitsPtrList& units);
    // The layer a unit joins: the ground layer for "decordeep" and "decking".
    tUnitsPtrList& layerOf(const cUnitPtr& unit);

    // The level HUD and the unit action panel; they stay empty until the HUD exists.
    cLevelUI* m_level_ui;
    ruk::cView* m_tool_panel;
    ruk::Int m_unit_counter;
    // The houses among m_units, counted as units come and go.
    ruk::Int m_house_count;
    ruk::Int m_level;
    ruk::Float m_level_time;
    ruk::Float m_rent_time;
    ruk::Float m_rent_countdown;
    ruk::Int m_base_ecology;
    ruk::Int m_eco_value;
    ruk::Int m_eco_effect;
    ruk::Int m_base_power;
    ruk::Int m_produced_power;
    ruk::Int m_consumed_power;
    ruk::Float m_power_mult;
    ruk::Bool m_power_failure;
    ruk::Int m_ppl_value;
    cGameGoals m_goals;
    cGameResources m_resources;
    ruk::Int m_workers;
    ruk::Int m_house_rent;
    ruk::Int m_other_rent;
    ruk::Int m_total_rent;
    ruk::Int m_level_state;
    // Before the controller, so that it outlives the actions whose entries it lists.
    cJournal m_journal;
    GameController m_controller;
    tUnitsPtrList m_units;
    tUnitsPtrList m_cells;
    tUnitsPtrList m_changed_cells;
    tUnitsPtrList m_road_tiles;
    tUnitsPtrList m_ground_layer;
    tUnitsPtrList m_units_layer;
    std::map<ruk::Int, cUnitPtr> m_cells_map;
    tUnitsPtrVector m_waste_cells;
    tUnitsPtrVector m_water_waste_cells;
    tUnitsPtrVector m_treasure_cells;
    ruk::Float m_cells_deep;
    ruk::Float m_initial_unit_deep;
    ruk::Float m_units_deep_growth;
    ruk::Vector2 m_cell_offset_right;
    ruk::Vector2 m_cell_offset_down;
    ruk::Vector2 m_field_offset;
    ruk::Bool m_dragging;
    ruk::Bool m_active;

    static constexpr ruk::Int STATE_FINISHED = 9;

private:
    // Units waiting for power in a shortage, each with its "Blackout".
    typedef std::vector<std::pair<ruk::Int, cUnit*>> tPowerQueue;
    // Gives power to the units of one group by ascending "Blackout", list order within one.
    static void servePower(tPowerQueue& queue, ruk::Int& budget);

    static cGameBase* ms_running;
    // The types whose "Blackout" 0 units were found drawing power in a shortage, warned once.
    std::set<ruk::Int> m_blackout_warned;
    // Reused by the rules, so a recompute allocates nothing once they have grown.
    tPowerQueue m_other_power;
    tPowerQueue m_player_power;
    tUnitsPtrVector m_houses;
    std::vector<cUnit*> m_cleaners;
};
