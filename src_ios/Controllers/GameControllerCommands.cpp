// The commands that create a level's actions, and the idle query.
#include "Controllers/BuildActionItem.h"
#include "Controllers/CreateDynGarbageAction.h"
#include "Controllers/CreateTreasureAction.h"
#include "Controllers/DestroyActionItem.h"
#include "Controllers/DestroyTreasureAction.h"
#include "Controllers/GameController.h"
#include "Controllers/GiveFeatureAction.h"
#include "Controllers/MoveActionItem.h"
#include "Controllers/MovePedAction.h"
#include "Controllers/RemoveDisasterAction.h"
#include "Controllers/RentActionItem.h"
#include "Controllers/RepairActionItem.h"
#include "Controllers/SellUnitAction.h"
#include "Controllers/SpawnPedAction.h"
#include "Controllers/SpawnVehicleAction.h"
#include "Controllers/SpecialDestroyAction.h"
#include "Controllers/UpgradeActionItem.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include <OgreException.h>
#include <algorithm>

using namespace ruk;

// Each command of the controller goes through here. The level is put into play after start returns
// without looking at the outcome, so a player command whose action cancelled itself in its start
// still ends the wait for the first move.
void GameController::launch(ActionItem* action, Bool by_player)
{
    // Owns the raw pointer before anything else can throw, and keeps the action alive through
    // start even when start takes it out of the table.
    ActionItemPtr held(action);
    // Registered first, so that start can reach the level and an action that ends in its
    // start leaves the table again at once.
    addToStartedActions(held);
    held->start();
    if (by_player && m_game)
        m_game->runLevel();
}

void GameController::upgradeUnit(cUnitPtr unit)
{
    RUK_TRY
    launch(new UpgradeActionItem(unit), true);
    RUK_CATCH("void GameController::upgradeUnit( cUnitPtr unit )")
}

void GameController::specialDestroy(cUnitPtr unit)
{
    RUK_TRY
    launch(new SpecialDestroyAction(unit), true);
    RUK_CATCH("void GameController::specialDestroy( cUnitPtr unit )")
}

void GameController::destroyUnit(cUnitPtr unit)
{
    RUK_TRY
    launch(new DestroyActionItem(unit), true);
    RUK_CATCH("void GameController::destroyUnit( cUnitPtr unit )")
}

void GameController::buildUnit(cUnitPtr unit, cUnitPtr lot)
{
    RUK_TRY
    launch(new BuildActionItem(unit, lot), true);
    RUK_CATCH("void GameController::buildUnit( cUnitPtr unit, cUnitPtr lot )")
}

void GameController::repairUnit(cUnitPtr unit)
{
    RUK_TRY
    launch(new RepairActionItem(unit), true);
    RUK_CATCH("void GameController::repairUnit( cUnitPtr unit )")
}

void GameController::giveUnitFeature(cUnitPtr unit, Bool is_power_feature)
{
    RUK_TRY
    launch(new GiveFeatureAction(unit, is_power_feature), true);
    RUK_CATCH("void GameController::giveUnitFeature( cUnitPtr unit, Bool is_power_feature )")
}

void GameController::sellUnit(cUnitPtr unit, Bool is_fast)
{
    RUK_TRY
    launch(new SellUnitAction(unit, is_fast), true);
    RUK_CATCH("void GameController::sellUnit( cUnitPtr unit, Bool is_fast )")
}

// The unit must not be empty, as it is used unchecked. A unit without a type is an error, while a
// type without rent, a unit without a player or one that already has a rent action is passed over
// quietly. A caller can therefore ask again for the same unit without starting a second cycle
// beside the first.
void GameController::produceRent(cUnitPtr unit)
{
    RUK_TRY
    cUnitTypePtr type = unit->unitType();
    if (!type)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "ut", "GameController::produceRent");
    if (type->m_rent && unit->getPlayer() && !unit->getRentAction())
        launch(new RentActionItem(unit), false);
    RUK_CATCH("void GameController::produceRent( cUnitPtr unit )")
}

// Passing false skips runLevel, so a level that still waits for the player's first move goes on
// waiting. The world commands below do the same.
void GameController::startVehicles(Int cells_w, Int cells_h)
{
    RUK_TRY
    launch(new SpawnVehicleAction(cells_w, cells_h), false);
    RUK_CATCH("void GameController::startVehicles( Int cells_w, Int cells_h )")
}

void GameController::moveVehicle(cUnitPtr vehicle, cUnitPtr src_cell)
{
    RUK_TRY
    launch(new MoveActionItem(vehicle, src_cell), false);
    RUK_CATCH("void GameController::moveVehicle( cUnitPtr vehicle, cUnitPtr src_cell )")
}

void GameController::startPeds()
{
    RUK_TRY
    launch(new SpawnPedAction(), false);
    RUK_CATCH("void GameController::startPeds()")
}

void GameController::movePed(cUnitPtr ped, cUnitPtr src_cell)
{
    RUK_TRY
    launch(new MovePedAction(ped, src_cell), false);
    RUK_CATCH("void GameController::movePed( cUnitPtr ped, cUnitPtr src_cell )")
}

void GameController::createDynGarbageAction(const Vector2& cell, cUnitTypePtr ut, const Vector2& cur_pos)
{
    RUK_TRY
    launch(new CreateDynGarbageAction(cell, ut, cur_pos), false);
    RUK_CATCH("void GameController::createDynGarbageAction( const Vector2& cell, cUnitTypePtr ut, const Vector2& "
              "cur_pos )")
}

void GameController::createTreasureAction(const Vector2& cell, const Vector2& cur_pos)
{
    RUK_TRY
    launch(new CreateTreasureAction(cell, cur_pos), false);
    RUK_CATCH("void GameController::createTreasureAction( const Vector2& cell, const Vector2& cur_pos )")
}

// live_time leaves out the fade: the action adds the configured show time to it in its own start.
// The treasure itself goes only at the end of both, through iGame.
void GameController::destroyTreasure(cUnitPtr cell_unit, const Float& live_time)
{
    RUK_TRY
    launch(new DestroyTreasureAction(cell_unit, live_time), false);
    RUK_CATCH("void GameController::destroyTreasure( cUnitPtr cell_unit, const Float& live_time )")
}

void GameController::removeDisaster(cUnitPtr unit)
{
    RUK_TRY
    launch(new RemoveDisasterAction(unit), false);
    RUK_CATCH("void GameController::removeDisaster( cUnitPtr unit )")
}

namespace
{
// The actions the player starts on units.
Bool isPlayerAction(Int type)
{
    switch (type)
    {
    case AT_DESTROY:
    case AT_BUILD:
    case AT_UPGRADE:
    case AT_GIVE_FEATURE:
    case AT_REPAIR:
    case AT_SELL_UNIT:
    case AT_SPECIAL_DESTROY:
    // Counted on the player's side for the idle query, although removeDisaster launches its action
    // without putting the level into play.
    case AT_REMOVE_DISASTER: return true;
    // AT_RENT ends up here too, but isPlayerInIdleState tests for it before asking. The other
    // kinds that land here never keep the level from being idle.
    default: return false;
    }
}
}

// Finds the shortest time left on the rent side and on the player side, then compares each with
// its own wait time. With rents at 40 and 12 and a wait_rent_time of 10, the rent side is idle
// because 10 <= 12. A player action with 3 left against a wait_actions_time of 5 is not, so the
// answer is false.
Bool GameController::isPlayerInIdleState()
{
    RUK_TRY
    // A side with no action keeps the ceiling and is idle whatever its wait time.
    const Float ceiling = 1000.0f;
    Float rent = ceiling;
    Float player = ceiling;
    for (const auto& entry : m_started_actions)
    {
        // Unlike Update, this walk does not ask whether an action is running: an entry counts for
        // as long as it is in the table.
        const Int type = entry.second->getType();
        if (type == AT_RENT)
            rent = std::min(rent, entry.second->getTimeLeft());
        else if (isPlayerAction(type))
            player = std::min(player, entry.second->getTimeLeft());
    }
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    // Comparing floats for equality is sound here, because std::min either keeps the ceiling
    // itself or replaces it with something smaller. Without this test a wait time above 1000 could
    // never be met. An action with 1500 left also leaves the ceiling in place and counts as idle.
    const Bool rent_idle = rent == ceiling || config->wait_rent_time <= rent;
    const Bool player_idle = player == ceiling || config->wait_actions_time <= player;
    return rent_idle && player_idle;
    RUK_CATCH("ruk::Bool GameController::isPlayerInIdleState()")
}
