/*
 * Start gathers the lane cells and the usable pedestrian types once; each update then counts the
 * level's delay down, and at its end draws a cell and a type, makes the pedestrian and passes it
 * to the controller. When either list is empty the action finishes instead.
 */
#include "Controllers/SpawnPedAction.h"
#include "Level/levelFrameTime.h"
#include "Controllers/GameController.h"
#include "Controllers/TrafficGeometry.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "core/callStack.h"

using namespace ruk;

SpawnPedAction::SpawnPedAction() : TrafficAction(AT_SPAWN_PED), m_countdown(0), m_no_cells(false) {}

void SpawnPedAction::start()
{
    RUK_TRY
    cGameBase* level = m_controller ? m_controller->getGame() : nullptr;
    m_spawn_cells.clear();
    m_type_ids.clear();
    if (level)
    {
        m_spawn_cells.reserve(level->m_cells.size());
        const Int road_type = roadCellType();
        for (const cUnitPtr& cell : level->m_cells)
            if (cell->typeId() == road_type && cell->getRoadKind() == ROAD_LANE)
                m_spawn_cells.push_back(cell);
        tIntToUnitTypeMap types;
        trafficTypes(CATEGORY_PEDS, types);
        // A type without an upgrade has no walking speed.
        for (const cUnitTypePtr& type : types)
            if (!type->m_upgrades.empty())
                m_type_ids.push_back(type->m_type_id);
        m_countdown = level->getPedSpawnDelay();
    }
    // Without a level the list stays empty too, so the first update that is not paused finishes
    // before it can reach the level pointer.
    m_no_cells = m_spawn_cells.empty();
    ActionItem::start();
    RUK_CATCH("void SpawnPedAction::start()")
}

void SpawnPedAction::Update()
{
    RUK_TRY
    if (m_paused)
        return;
    if (m_no_cells || m_type_ids.empty())
    {
        finish();
        return;
    }
    // A delay of 0 or less from the level stops the spawning here while the action stays in place.
    if (m_countdown <= 0)
        return;
    m_countdown -= levelFrameTime();
    if (m_countdown > 0)
        return;
    cGameBase& level = *m_controller->getGame();
    // A cell a vehicle holds is as good as a free one: pedestrians walk beside the lane.
    const cUnitPtr cell = m_spawn_cells[static_cast<size_t>(randomInt(0, static_cast<Int>(m_spawn_cells.size())))];
    // randomInt leaves out its upper bound, so with 3 types the draw is 0, 1 or 2 and the index
    // stays in range.
    const Int type = m_type_ids[static_cast<size_t>(randomInt(0, static_cast<Int>(m_type_ids.size())))];
    m_controller->movePed(makeTrafficUnit(level, "ped", type), cell);
    m_countdown = level.getPedSpawnDelay();
    RUK_CATCH("void SpawnPedAction::Update()")
}
