#pragma once
#include "Controllers/ActionItem.h"
#include "Units/cUnitType.h"
#include "core/rukTypes.h"
#include <map>
#include <vector>

class cGameBase;

// The level's registry and driver of timed actions. Every action a level runs is created
// by one of its commands, registered under an id never handed out twice in the level,
// ticked once per frame while it runs, paused, stopped when the level ends, and written
// to and read from the level save. Held by value inside the level.
class GameController
{
public:
    explicit GameController(cGameBase* game = nullptr);

    cGameBase* getGame() const { return m_game; }
    void setGame(cGameBase* game) { m_game = game; }

    // Gives the action the next id and makes this controller its owner; does not start it.
    void addToStartedActions(ActionItemPtr action);
    // An id not in the table removes nothing; the action argument only keeps the action
    // alive while its entry goes.
    void removeFromStartedActions(ruk::Int id, ActionItemPtr action);
    // Ticks every running action once, over a snapshot of the table.
    void Update();
    // Destroys every action and empties the table; the ids go on from where they were.
    void Stop();
    void setPause(ruk::Bool flag);

    // The action-list section of the level save: a count, then one record per running
    // action in ascending id.
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs);
    // Reads a whole section before registering anything; a damaged section is refused.
    void load(Ogre::DataStream& loader, const tUnitsPtrVector& units);

    // Player commands: each also puts a level that waits for the first move into play.
    void upgradeUnit(cUnitPtr unit);
    void specialDestroy(cUnitPtr unit);
    void destroyUnit(cUnitPtr unit);
    void buildUnit(cUnitPtr unit, cUnitPtr lot);
    void repairUnit(cUnitPtr unit);
    void giveUnitFeature(cUnitPtr unit, ruk::Bool is_power_feature);
    void sellUnit(cUnitPtr unit, ruk::Bool is_fast);

    // World commands.
    // Starts a rent cycle for a player's unit of a rent-earning type that has none.
    void produceRent(cUnitPtr unit);
    void startVehicles(ruk::Int cells_w, ruk::Int cells_h);
    void moveVehicle(cUnitPtr vehicle, cUnitPtr src_cell);
    void startPeds();
    void movePed(cUnitPtr ped, cUnitPtr src_cell);
    void createDynGarbageAction(const ruk::Vector2& cell, cUnitTypePtr ut, const ruk::Vector2& cur_pos);
    void createTreasureAction(const ruk::Vector2& cell, const ruk::Vector2& cur_pos);
    void destroyTreasure(cUnitPtr cell_unit, const ruk::Float& live_time);
    void removeDisaster(cUnitPtr unit);

    // Whether no player action and no rent cycle is about to end: each side is idle when
    // all its actions have at least its wait time (at most 1000 s) left.
    ruk::Bool isPlayerInIdleState();

    ruk::Int getLastId() const { return m_last_id; }
    const std::map<ruk::Int, ActionItemPtr>& getStartedActions() const { return m_started_actions; }
    ruk::Bool isPaused() const { return m_paused; }

private:
    // Calls visit on each action of the table in ascending id, over a copy of the table.
    template <class Visit>
    void forEachInSnapshot(Visit visit);
    // Registers and starts the new action; player commands then run the level.
    void launch(ActionItem* action, ruk::Bool by_player);

    ruk::Int m_last_id;
    std::map<ruk::Int, ActionItemPtr> m_started_actions;
    ruk::Bool m_paused;
    cGameBase* m_game;
    // The per-frame snapshot, kept between frames so that a pass allocates nothing.
    std::vector<ActionItemPtr> m_snapshot;
};
