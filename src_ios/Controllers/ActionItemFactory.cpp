// The actions a level save can hold, by kind.
#include "Controllers/ActionItem.h"
#include "Controllers/BaseActionsItem.h"
#include "Controllers/BuildActionItem.h"
#include "Controllers/CreateDynGarbageAction.h"
#include "Controllers/CreateTreasureAction.h"
#include "Controllers/DestroyActionItem.h"
#include "Controllers/DestroyTreasureAction.h"
#include "Controllers/GiveFeatureAction.h"
#include "Controllers/IdleAction.h"
#include "Controllers/MoveActionItem.h"
#include "Controllers/MoveControlAction.h"
#include "Controllers/MovePedAction.h"
#include "Controllers/PlayControlAnimAction.h"
#include "Controllers/RemoveDisasterAction.h"
#include "Controllers/RentActionItem.h"
#include "Controllers/RepairActionItem.h"
#include "Controllers/SellUnitAction.h"
#include "Controllers/ShowAction.h"
#include "Controllers/SpawnPedAction.h"
#include "Controllers/SpawnVehicleAction.h"
#include "Controllers/SpecialDestroyAction.h"
#include "Controllers/UpgradeActionItem.h"
#include "core/callStack.h"

namespace
{
// Builds the class with its default constructor, so the object stays blank until its load fills
// it: AT_DESTROY, 3 in a save, gives a DestroyActionItem with an empty unit. The result is a bare
// pointer that the caller owns and must wrap. A new kind that is to come back from a save needs
// its case here.
ActionItem* newAction(ActionTypes type)
{
    switch (type)
    {
    case AT_BASE_ACTIONS: return new BaseActionsItem();
    case AT_DESTROY: return new DestroyActionItem();
    case AT_BUILD: return new BuildActionItem();
    case AT_UPGRADE: return new UpgradeActionItem();
    case AT_GIVE_FEATURE: return new GiveFeatureAction();
    case AT_RENT: return new RentActionItem();
    case AT_REPAIR: return new RepairActionItem();
    case AT_SELL_UNIT: return new SellUnitAction();
    case AT_CREATE_DYN_GARBAGE: return new CreateDynGarbageAction();
    case AT_SPAWN_VEHICLE: return new SpawnVehicleAction();
    case AT_SPAWN_PED: return new SpawnPedAction();
    case AT_MOVE: return new MoveActionItem();
    case AT_MOVE_PED: return new MovePedAction();
    case AT_IDLE: return new IdleAction();
    case AT_PLAY_CONTROL_ANIM: return new PlayControlAnimAction();
    case AT_MOVE_CONTROL: return new MoveControlAction();
    case AT_SHOW: return new ShowAction();
    case AT_SPECIAL_DESTROY: return new SpecialDestroyAction();
    case AT_REMOVE_DISASTER: return new RemoveDisasterAction();
    case AT_CREATE_TREASURE: return new CreateTreasureAction();
    case AT_DESTROY_TREASURE: return new DestroyTreasureAction();
    // The abstract layers and the unused kind have no class.
    case AT_JOURNAL:
    case AT_REPAIR_EFFECT:
    // The type can be a number read from a save, so values outside the enum land here too: 11 or
    // 99 gives null just as AT_JOURNAL does.
    default: return nullptr;
    }
}
}

// Puts the new object under its first shared owner, which enable_shared_from_this needs before an
// action can hand out references to itself. A null from newAction becomes an empty ActionItemPtr,
// so the caller has to test the result before using it.
ActionItemPtr ActionItem::createByType(ActionTypes type)
{
    RUK_TRY
    return ActionItemPtr(newAction(type));
    RUK_CATCH("ActionItemPtr ActionItem::createByType( ActionTypes type )")
}
