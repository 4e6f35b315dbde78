/*
 * Start collects the entry cells and gives each vehicle type a weight for the level's district.
 * Update counts a random interval down, and when it runs out spawn looks for an unoccupied entry
 * cell, draws a type by weight and passes the new vehicle to the controller. An attempt that finds
 * every entry occupied makes nothing and waits for the next interval.
 */
#include "Controllers/SpawnVehicleAction.h"
#include "Level/levelFrameTime.h"
#include "Controllers/GameController.h"
#include "Controllers/TrafficGeometry.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "core/callStack.h"

using namespace ruk;

SpawnVehicleAction::SpawnVehicleAction() : SpawnVehicleAction(0, 0) {}

SpawnVehicleAction::SpawnVehicleAction(Int cells_w, Int cells_h)
    : TrafficAction(AT_SPAWN_VEHICLE), m_cells_w(cells_w), m_cells_h(cells_h), m_countdown(0), m_total_weight(0)
{
}

void SpawnVehicleAction::start()
{
    RUK_TRY
    cGameBase* level = m_controller ? m_controller->getGame() : nullptr;
    m_entry_cells.clear();
    m_type_ids.clear();
    m_weights.clear();
    m_total_weight = 0;
    if (level)
    {
        const Int road_type = roadCellType();
        for (const cUnitPtr& cell : level->m_cells)
            if (cell->typeId() == road_type && cell->getRoadKind() == ROAD_ENTRY)
                m_entry_cells.push_back(cell);
        m_free_cells.reserve(m_entry_cells.size());

        tIntToUnitTypeMap types;
        trafficTypes(CATEGORY_VEHICLE, types);
        const Int district = level->getDistrictIndex();
        for (const cUnitTypePtr& type : types)
        {
            // The weight stays 0 for a type without upgrades, a district outside the type's list
            // or a negative entry. With a list of 4 and -2, district 0 gives 4 while districts 1
            // and 2 both give 0.
            Int weight = 0;
            if (!type->m_upgrades.empty())
            {
                const std::vector<Int>& weights = type->m_upgrades.front()->m_districts;
                if (district >= 0 && static_cast<size_t>(district) < weights.size())
                    weight = std::max(0, weights[static_cast<size_t>(district)]);
            }
            // Types of weight 0 are kept as well, so that m_type_ids and m_weights share one
            // index.
            m_type_ids.push_back(type->m_type_id);
            m_weights.push_back(weight);
            m_total_weight += weight;
        }
        m_countdown = randomInRange(level->getTrafficInterval());
    }
    ActionItem::start();
    RUK_CATCH("void SpawnVehicleAction::start()")
}

void SpawnVehicleAction::Update()
{
    RUK_TRY
    if (m_paused || m_countdown <= 0)
        return;
    cGameBase* level = m_controller ? m_controller->getGame() : nullptr;
    // Without a type of any weight no vehicle can ever come.
    if (!level || m_total_weight <= 0)
    {
        finish();
        return;
    }
    m_countdown -= levelFrameTime();
    if (m_countdown > 0)
        return;
    spawn();
    m_countdown = randomInRange(level->getTrafficInterval());
    RUK_CATCH("void SpawnVehicleAction::Update()")
}

cUnitPtr SpawnVehicleAction::findVehiclePath()
{
    RUK_TRY
    m_free_cells.clear();
    for (const cUnitPtr& cell : m_entry_cells)
        if (!cell->getOccupant())
            m_free_cells.push_back(cell);
    if (m_free_cells.empty())
        return cUnitPtr();
    cUnitPtr found = m_free_cells[static_cast<size_t>(randomInt(0, static_cast<Int>(m_free_cells.size())))];
    m_free_cells.clear();
    return found;
    RUK_CATCH("cUnitPtr SpawnVehicleAction::findVehiclePath()")
}

// Needs a total weight above 0, which Update has checked. Weights 2, 0 and 3 give a draw of 1 to
// 5: 1 and 2 take the first type, 3 to 5 the third, and the type of weight 0 is never chosen.
Int SpawnVehicleAction::chooseType()
{
    const Int d = randomInt(1, m_total_weight + 1);
    Int sum = 0;
    for (size_t i = 0; i < m_type_ids.size(); ++i)
    {
        sum += m_weights[i];
        if (sum >= d)
            return m_type_ids[i];
    }
    return m_type_ids.back();
}

void SpawnVehicleAction::spawn()
{
    RUK_TRY
    cUnitPtr cell = findVehiclePath();
    if (!cell)
        return;
    cUnitPtr vehicle = makeTrafficUnit(*m_controller->getGame(), "vehicle", chooseType());
    m_controller->moveVehicle(vehicle, cell);
    RUK_CATCH("void SpawnVehicleAction::spawn()")
}
