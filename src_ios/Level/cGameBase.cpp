#include "Level/cGameBase.h"
#include "Config/GameStatics.h"
#include "Tips/TooltipManager.h"
#include "UI/Hud/cLevelUI.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"
#include <algorithm>

using namespace ruk;

cGameBase* cGameBase::ms_running = nullptr;

namespace
{
// Hidden, disabled, detached and deleted at the end of the frame.
template <class tView>
void discardView(tView*& view)
{
    if (!view)
        return;
    view->hide();
    view->disable();
    view->setParent(nullptr);
    cScavenger::discard(view);
    view = nullptr;
}
}

cGameBase::cGameBase()
    : cAlphaBack(nullptr), m_level_ui(nullptr), m_tool_panel(nullptr), m_unit_counter(0), m_house_count(0), m_level(0),
      m_level_time(0), m_rent_time(0), m_rent_countdown(0), m_base_ecology(0), m_eco_value(0), m_eco_effect(0),
      m_base_power(0), m_produced_power(0), m_consumed_power(0), m_power_mult(0), m_power_failure(false),
      m_ppl_value(0), m_workers(0), m_house_rent(0), m_other_rent(0), m_total_rent(0), m_level_state(0),
      m_controller(this), m_cells_deep(0), m_initial_unit_deep(0), m_units_deep_growth(0),
      m_cell_offset_right(Vector2::ZERO), m_cell_offset_down(Vector2::ZERO), m_field_offset(Vector2::ZERO),
      m_dragging(false), m_active(false)
{
    RUK_TRY
    m_resources.reportTo(this);
    // The unit types are read when the first level of a run is made and kept for good.
    if (!cUnitsConfig::getSingletonPtr())
        new cUnitsConfig();
    // A second level, refused by its own class, leaves the running one in place.
    if (!ms_running)
        ms_running = this;
    RUK_CATCH("cGameBase::cGameBase()")
}

cGameBase::~cGameBase()
{
    finishLevel();
    // The HUD is a view of its own: a level whose making failed half-way still lets it go.
    delete m_level_ui;
    m_level_ui = nullptr;
    if (ms_running == this)
        ms_running = nullptr;
}

cGameBase* cGameBase::getRunningLevel() { return ms_running; }

void cGameBase::runLevel() {}

void cGameBase::destroyMe()
{
    RUK_TRY
    discardView(m_tool_panel);
    // The HUD goes with the level, after the units whose overlays it holds.
    if (m_level_ui)
        m_level_ui->hide();
    hide();
    disable();
    cScavenger::discard(static_cast<cView*>(this));
    RUK_CATCH("void cGameBase::destroyMe()")
}

void cGameBase::finishLevel()
{
    RUK_TRY
    // Set first: the units leaving below do not sort their layers again.
    m_level_state = STATE_FINISHED;
    // The tooltips live for the running level, or from the first hover on the district
    // map; a level refused beside the running one leaves them.
    if (ms_running == this)
        delete TooltipManager::getSingletonPtr();
    destroyUnits();
    destroyCells();
    RUK_CATCH("void cGameBase::finishLevel()")
}

void cGameBase::destroyUnits()
{
    RUK_TRY
    // Destroying a unit takes it out of m_units.
    const tUnitsPtrList units = m_units;
    for (const cUnitPtr& unit : units)
    {
        unit->setState(US_HIDDEN, true);
        unit->destroy();
    }
    m_ground_layer.clear();
    m_units_layer.clear();
    const tUnitsPtrList tiles = m_road_tiles;
    for (const cUnitPtr& tile : tiles)
    {
        tile->setState(US_HIDDEN, true);
        tile->destroy();
    }
    m_road_tiles.clear();
    RUK_CATCH("void cGameBase::destroyUnits()")
}

void cGameBase::destroyCells()
{
    RUK_TRY
    m_cells_map.clear();
    m_waste_cells.clear();
    m_water_waste_cells.clear();
    m_treasure_cells.clear();
    for (const cUnitPtr& cell : m_cells)
        cell->destroyCell();
    m_cells.clear();
    RUK_CATCH("void cGameBase::destroyCells()")
}

cUnitPtr cGameBase::buildUnit(const String& unit_type_str, const Vector2&, const Vector2& unit_pos)
{
    RUK_TRY
    const UnitTypeId type = cUnitsConfig::getSingletonPtr()->unitIntType(unit_type_str);
    // A resumed level keeps the saved ids, so the counter may reach one of them.
    String id;
    do
    {
        id = "bu" + std::to_string(m_unit_counter);
        ++m_unit_counter;
    } while (getUnitById(id));
    cUnitPtr unit = cUnit::createUnit(this, id, type, 0, unit_pos);
    addCellsInUnit(unit);
    m_units.push_back(unit);
    m_house_count += unit->isCategoryOf(CATEGORY_HOUSE);
    if (unit->isCategoryOf(CATEGORY_DECORFLAT))
        unit->setDeep(0);
    else
        addSortUnit(unit);
    return unit;
    RUK_CATCH("cUnitPtr cGameBase::buildUnit( const String& unit_type_str, const Vector2& top_left_cell, const "
              "Vector2& unit_pos )")
}

cUnitPtr cGameBase::getUnitById(const String& unitId)
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        if (unit->getId() == unitId)
            return unit;
    return cUnitPtr();
    RUK_CATCH("cUnitPtr cGameBase::getUnitById( const String& unitId )")
}

void cGameBase::addJournalItem(sJournalItem* item)
{
    RUK_TRY
    m_journal.addItem(item);
    RUK_CATCH("void cGame::addJournalItem( sJournalItem* item )")
}

void cGameBase::removeJournalItem(sJournalItem* item)
{
    RUK_TRY
    m_journal.removeItem(item);
    RUK_CATCH("void cGame::removeJournalItem( sJournalItem* item )")
}

void cGameBase::onUnitDestroyed(cUnitPtr unit)
{
    RUK_TRY
    const size_t units = m_units.size();
    m_units.remove(unit);
    if (m_units.size() != units && unit->isCategoryOf(CATEGORY_HOUSE))
        --m_house_count;
    delSortUnit(unit);
    if (m_level_state != STATE_FINISHED)
        makeTopoSort(layerOf(unit));
    RUK_CATCH("void cGameBase::onUnitDestroyed( cUnitPtr unit )")
}

void cGameBase::initUnitsForZoom()
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        unit->initStates();
    RUK_CATCH("void cGameBase::initUnitsForZoom()")
}

void cGameBase::initUnitsBeforePlay()
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
    {
        unit->setState(US_IDLE, true);
        unit->updateDimmish();
        unit->enable();
    }
    drawGraph(UNIT_TYPE_LOT_CELL);
    for (const cUnitPtr& tile : m_road_tiles)
        tile->setState(US_IDLE, true);
    RUK_CATCH("void cGameBase::initUnitsBeforePlay()")
}

Float cGameBase::getPedSpawnDelay() { return randomInRange(getTrafficInterval()); }
