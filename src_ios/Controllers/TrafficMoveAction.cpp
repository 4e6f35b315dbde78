/*
 * Ties a unit to the life of the traffic action that moves it. Pausing disables the unit and
 * unpausing enables it; finishing and destroying both go through release(), which hides it and
 * drops the reference. The helpers for speeds and depth use the unit unchecked, so they are for
 * movers that still hold one.
 */
#include "Controllers/TrafficMoveAction.h"
#include "core/callStack.h"
#include "core/log.h"

using namespace ruk;

TrafficMoveAction::TrafficMoveAction(ActionTypes type, cUnitPtr unit) : TrafficAction(type), m_unit(unit) {}

void TrafficMoveAction::release()
{
    if (m_unit)
        m_unit->hide();
    m_unit.reset();
}

cUnitUpgradePtr TrafficMoveAction::movingUpgrade()
{
    RUK_TRY
    const cUnitTypePtr type = m_unit->unitType();
    const Int level = m_unit->upgradeLevel();
    // With three upgrades, levels 0 to 2 return a record, while -1 or 3 goes on to the log and
    // ends the action.
    if (level >= 0 && static_cast<size_t>(level) < type->m_upgrades.size())
        return type->m_upgrades[static_cast<size_t>(level)];
    logError("the unit type \"" + type->m_name + "\" has no upgrade " + std::to_string(level) +
             " with the speeds to move \"" + m_unit->getId() + "\"; it leaves the road");
    // Empties m_unit, so the message is built before it, and a caller that gets null back must not
    // use the unit again.
    finish();
    return cUnitUpgradePtr();
    RUK_CATCH("cUnitUpgradePtr TrafficMoveAction::movingUpgrade()")
}

void TrafficMoveAction::placeDeep(Float deep)
{
    RUK_TRY
    if (m_unit->getDeep() != deep)
        m_unit->setDeep(deep);
    RUK_CATCH("void TrafficMoveAction::placeDeep( Float deep )")
}

void TrafficMoveAction::pause()
{
    RUK_TRY
    ActionItem::pause();
    if (m_unit)
        m_unit->disable();
    RUK_CATCH("void TrafficMoveAction::pause()")
}

void TrafficMoveAction::unpause()
{
    RUK_TRY
    ActionItem::unpause();
    if (m_unit)
        m_unit->enable();
    RUK_CATCH("void TrafficMoveAction::unpause()")
}

void TrafficMoveAction::finish()
{
    RUK_TRY
    release();
    TrafficAction::finish();
    RUK_CATCH("void TrafficMoveAction::finish()")
}

void TrafficMoveAction::destroy()
{
    RUK_TRY
    release();
    ActionItem::destroy();
    RUK_CATCH("void TrafficMoveAction::destroy()")
}
