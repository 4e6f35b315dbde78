// What the level throws at the player while it runs: disasters, garbage and treasures,
// and the units it offers for sale when play begins.
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "UI/Hud/cGameUI.h"
#include "Util/Util.h"
#include "Level/cGame.h"
#include "Config/cGameSounds.h"
#include "Config/GameStatics.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/toString.h"
#include <iterator>
#include <vector>

using namespace ruk;

void cGame::selectLotForSale(Bool)
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        if (!unit->getPlayer())
            unit->setSellState(0);
    RUK_CATCH("void cGame::selectLotForSale( Bool is_initial )")
}

void cGame::selectUnitForDamage()
{
    RUK_TRY
    const cUnitPtr last = m_damage_unit.lock();
    std::vector<std::pair<cUnitPtr, Int>> candidates;
    Int total = 0;
    for (const cUnitPtr& unit : m_units)
    {
        const Int weight = unit->unitType()->m_damage;
        if (unit->isWorking() && unit != last && weight > 0)
        {
            candidates.emplace_back(unit, weight);
            total += weight;
        }
    }
    m_damage_unit.reset();
    // The first candidate also wins a draw of 0.
    const Int draw = randomInt(0, total + 1);
    Int running = 0;
    for (const auto& candidate : candidates)
    {
        running += candidate.second;
        if (running >= draw)
        {
            const cUnitPtr& struck = candidate.first;
            struck->setDamaged(true);
            // The log names the unit, as it names those built and repaired: a damage sign
            // seen on the field can be traced to the unit it stands for.
            logMessage("cGame: " + struck->unitType()->m_name + " damaged at cell " + toString(struck->getCellPos()));
            m_damage_unit = struck;
            onActionFinished();
            break;
        }
    }
    m_damage_time = randomInRange(m_no_damage_delay);
    RUK_CATCH("void cGame::selectUnitForDamage()")
}

void cGame::processDynGarbage(const Float& dt)
{
    RUK_TRY
    if (countDown(m_dyn_garbage_time, dt))
    {
        createDynamicGarbage();
        m_dyn_garbage_time = randomInRange(m_dyn_garbage_delay);
    }
    if (countDown(m_water_garbage_time, dt))
    {
        createWaterGarbage();
        m_water_garbage_time = randomInRange(m_water_garbage_delay);
    }
    RUK_CATCH("void cGame::processDynGarbage( const Float& dt )")
}

void cGame::createDynamicGarbage()
{
    RUK_TRY
    dropGarbage(m_dyn_garbage_number, CATEGORY_DYNWASTE, m_waste_cells);
    RUK_CATCH("void cGame::createDynamicGarbage()")
}

void cGame::createWaterGarbage()
{
    RUK_TRY
    dropGarbage(m_water_garbage_number, CATEGORY_DYNWATERWASTE, m_water_waste_cells);
    RUK_CATCH("void cGame::createWaterGarbage()")
}

void cGame::dropGarbage(const Vector2& number, const char* category, const tUnitsPtrVector& cells)
{
    const Int attempts = randomWhole(number);
    if (attempts < 1)
        return;
    tIntToUnitTypeMap types;
    cUnitsConfig::getSingletonPtr()->getUnitTypesByCategory(types, category);
    if (types.empty() || cells.empty())
        return;
    // Picks are independent: one batch may pick a cell again, and an attempt on a cell that
    // something stands on (a house, an earlier heap) is lost.
    for (Int attempt = 0; attempt < attempts; ++attempt)
    {
        const cUnitPtr& cell = cells[randomInt(0, static_cast<Int>(cells.size()))];
        const cUnitTypePtr type = *std::next(types.begin(), randomInt(0, static_cast<Int>(types.size())));
        if (canPutWasteHere(cell->getCellPos(), type))
            m_controller.createDynGarbageAction(cell->getCellPos(), type, cell->getPosition());
    }
}

void cGame::processTreasure(const Float& dt)
{
    RUK_TRY
    if (countDown(m_treasure_time, dt))
    {
        createTreasure();
        m_treasure_time = static_cast<Float>(randomWhole(m_treasure_delay));
    }
    RUK_CATCH("void cGame::processTreasure(const Float& dt)")
}

Bool cGame::createTreasure()
{
    RUK_TRY
    if (m_treasures_created >= m_treasure_number || m_treasure_cells.empty())
        return false;
    const cUnitPtr& cell = m_treasure_cells[randomInt(0, static_cast<Int>(m_treasure_cells.size()))];
    if (!cell->isTreasureCell() || cell->getHolder())
        return false;
    m_controller.createTreasureAction(cell->getCellPos(), cell->getPosition());
    ++m_treasures_created;
    return true;
    RUK_CATCH("void cGame::createTreasure()")
}

void cGame::pickupTreasure(cUnitPtr unit)
{
    RUK_TRY
    cGameResources reward;
    reward.addItem(RES_MONEY, roundPrice(static_cast<Float>(randomWhole(m_treasure_money))));
    m_resources += reward;
    if (cGameUI* effects = cGameUI::getSingletonPtr())
        effects->startChangeResourcesEffect(unit->getPosition(), reward, true);
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playImmediately(SND_MONEY);
    destroyTreasure(unit);
    RUK_CATCH("void cGame::pickupTreasure(cUnitPtr unit)")
}

void cGame::destroyTreasure(cUnitPtr unit)
{
    RUK_TRY
    // A treasure is counted off once, however often its removal is asked for.
    if (!unit || unit->isDestroyed())
        return;
    unit->destroy();
    --m_treasures_created;
    RUK_CATCH("void cGame::destroyTreasure(cUnitPtr unit)")
}

void cGame::getFreeCells(tUnitsPtrList& cells)
{
    RUK_TRY
    for (const cUnitPtr& cell : m_cells)
        if (isFreePlot(cell))
            cells.push_back(cell);
    RUK_CATCH("void cGame::getFreeCells( tUnitsPtrList& cells )")
}
