/*
 * Makes the units of a level and keeps their links to each other. createUnit takes its numbers
 * from the unit type and the game configuration and returns a shared pointer whose deleter
 * postpones the deletion. A unit holds the units inside it by strong pointers, while they point
 * back weakly, so both ends must change together. Lookups of the type or of an entry at a level
 * throw instead of giving a default. destroy undoes the links first and then tells the tooltips
 * and the level.
 */
#include "Units/cUnit.h"
#include "Tips/iTooltips.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"
#include <OgreException.h>
#include <algorithm>

using namespace ruk;

// Type and feature levels start at -1, which the lookups refuse, so createUnit must set the type
// before anything asks for it.
cUnit::cUnit()
    : m_type(-1), m_state(US_NONE), m_upgrade_level(0), m_power_up_level(-1), m_eco_up_level(-1),
      m_cell_pos(Vector2::ZERO), m_road_mask(0), m_road_kind(-1), m_road_dir(Vector2::ZERO), m_cell_deep(0),
      m_player(false), m_damaged(false), m_power_on(true), m_flooded(false), m_destroyed(false), m_hdwd(false),
      m_sell_state(NOT_FOR_SELL), m_locked_by(0), m_move_pos(Vector2::ZERO), m_move_speed(0), m_waste_cell(false),
      m_water_waste_cell(false), m_treasure_cell(false), m_eco_side_rent(0), m_eco_side_price(0), m_ppl_side_k(0),
      m_ppl_side_value(0), m_rent_forced(false), m_workers(0), m_changed(false), m_special_build(true)
{
}

cUnit::~cUnit() {}

cUnitPtr cUnit::createUnit(cGameBase* game_base, const String& id, UnitTypeId type, Int upgrade_level,
                           const Vector2& pos)
{
    RUK_TRY
    if (!game_base)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "A unit is made for a level; none given", "cUnit::createUnit");
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (!config)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The game configuration is not loaded", "cUnit::createUnit");

    // The shared pointer comes first because self() works only on a unit that one already owns. If
    // a later step throws, dropping it sends the half-made unit to unitDiscarder.
    cUnitPtr unit(static_cast<cUnit*>(new cZoomObjT<cUnit>()), &cUnit::unitDiscarder);
    unit->m_type = type;
    unit->m_game_base = game_base;
    unit->m_id = id;
    unit->m_upgrade_level = upgrade_level;
    // Needs m_type, and m_id for the error text, so both are stored above.
    const cUnitTypePtr ut = unit->unitType();
    unit->setPositionOffset(ut->m_offset);
    unit->setPosition(pos);
    unit->loadView(unit);

    const Vector2 cell = game_base->posOnMapToCell(pos);
    unit->setCellPos(cell);
    // An odd size is centred on the cell, an even one reaches one cell further on.
    const Vector2 first(cell.x - static_cast<Float>(static_cast<Int>((ut->m_size.x - 1) * 0.5f)),
                        cell.y - static_cast<Float>(static_cast<Int>((ut->m_size.y - 1) * 0.5f)));
    // For cell (10, 10) and size 3 x 2 the offsets are 1 and 0, so the footprint runs from (9, 10)
    // to (11, 11), both ends included.
    const Vector2 last = first + ut->m_size - Vector2(1, 1);
    unit->setCellMin(first);
    unit->setCellMax(last);
    // With a distance of 2 that footprint gets a side area from (7, 8) to (13, 13).
    const Vector2 reach(config->eco_effect_distance, config->eco_effect_distance);
    unit->setSideAreaMin(first - reach);
    unit->setSideAreaMax(last + reach);
    return unit;
    RUK_CATCH("cUnitPtr cUnit::createUnit( cGameBase* game_base, const String& id, UnitTypeId type, Int "
              "upgrade_level, Vector2 pos )")
}

void cUnit::unitDiscarder(cUnit* unit)
{
    // Runs inside whatever dropped the last pointer: the object goes at the end of the frame.
    unit->setParent(nullptr);
    // Keeps the unit from showing or running while it waits for deletion.
    unit->hide();
    unit->disable();
    cScavenger::discard(static_cast<cView*>(unit));
}

void cUnit::loadXML(iXml*)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "A unit is not built from a layout", "cUnit::loadXML");
}

// The local pointer keeps the unit alive to the end, even when the holder and the level let go of
// theirs on the way.
void cUnit::destroy()
{
    RUK_TRY
    cUnitPtr me = self();
    cUnitView::destroy();
    Bool freed_plots = false;
    while (!m_inside_units.empty())
    {
        // The copy keeps the inner unit alive once it is off the list. Taking it off first
        // shortens the list on each pass and clears its holder, so its own destroy does not come
        // back to this unit.
        cUnitPtr inside = m_inside_units.back();
        removeInsideUnit(inside);
        freed_plots = freed_plots || inside->isTypeOf(UNIT_TYPE_LOT_CELL);
        // The plots under a building outlive it.
        if (!inside->isCategoryOf(CATEGORY_CELL))
            inside->destroy();
    }
    if (cUnitPtr holder = getHolder())
        holder->removeInsideUnit(me);
    if (iTooltips* tips = iTooltips::get())
        tips->onUnitDestroy(me);
    if (m_game_base)
    {
        // The level hears of the unit first and of the freed plots after it, once however many
        // there were.
        m_game_base->onUnitDestroyed(me);
        if (freed_plots)
            m_game_base->onPlotsChanged();
    }
    // Set last, so this call has not yet marked the unit while the tooltips and the level are
    // being told.
    m_destroyed = true;
    RUK_CATCH("void cUnit::destroy()")
}

void cUnit::destroyCell()
{
    RUK_TRY
    if (cUnitPtr holder = getHolder())
        holder->removeInsideUnit(self());
    RUK_CATCH("void cUnit::destroyCell()")
}

void cUnit::setModelPos(const Vector2& pos)
{
    RUK_TRY
    // createUnit builds every unit as a field view.
    static_cast<cZoomObjT<cUnit>*>(this)->setModelPos(pos);
    for (const auto& entry : m_states)
        entry.second->setModelPos(pos);
    RUK_CATCH("void cUnit::setModelPos( const Vector2& pos )")
}

void cUnit::refuse(const String& what) const
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Unit \"" + m_id + "\" of type " + std::to_string(m_type) + ": " + what,
                "cUnit");
}

cUnitTypePtr cUnit::unitType() const
{
    const cUnitsConfig* units = cUnitsConfig::getSingletonPtr();
    // Without a units configuration the pointer stays null and ends in the same refusal as an
    // unknown type.
    cUnitTypePtr ut = units ? units->getUnitType(m_type) : cUnitTypePtr();
    if (!ut)
        refuse("the type is not registered");
    return ut;
}

cUnitUpgradePtr cUnit::currentUpgrade() const
{
    const cUnitTypePtr ut = unitType();
    // With three upgrades, levels 0 to 2 pass, while -1 and 3 are refused.
    if (m_upgrade_level < 0 || static_cast<size_t>(m_upgrade_level) >= ut->m_upgrades.size())
        refuse("upgrade level " + std::to_string(m_upgrade_level) + " of " + std::to_string(ut->m_upgrades.size()));
    return ut->m_upgrades[static_cast<size_t>(m_upgrade_level)];
}

const sFeature& cUnit::currentPowerFeature() const
{
    const cUnitTypePtr ut = unitType();
    // A new unit has level -1 and is refused here, so callers must know that a feature is set.
    if (m_power_up_level < 0 || static_cast<size_t>(m_power_up_level) >= ut->m_power_features.size())
        refuse("power feature " + std::to_string(m_power_up_level) + " of " +
               std::to_string(ut->m_power_features.size()));
    return ut->m_power_features[static_cast<size_t>(m_power_up_level)];
}

const sFeature& cUnit::currentEcoFeature() const
{
    const cUnitTypePtr ut = unitType();
    if (m_eco_up_level < 0 || static_cast<size_t>(m_eco_up_level) >= ut->m_eco_features.size())
        refuse("eco feature " + std::to_string(m_eco_up_level) + " of " + std::to_string(ut->m_eco_features.size()));
    return ut->m_eco_features[static_cast<size_t>(m_eco_up_level)];
}

Bool cUnit::isCategoryOf(const String& category) const
{
    return cUnitsConfig::getSingletonPtr()->isCategoryOf(unitType()->m_category_id, category);
}

Bool cUnit::isTypeOf(const String& type) const { return unitType()->m_name == type; }

const char* cUnit::garbageCategory() const
{
    // The first match in the order of GARBAGE_CATEGORIES wins.
    for (const char* category : GARBAGE_CATEGORIES)
        if (isCategoryOf(category))
            return category;
    return nullptr;
}

Bool cUnit::isWaste() const { return isGarbage() || isCategoryOf(CATEGORY_DISASTER); }

// The holder link is weak, so a plot whose holder no longer exists counts as free too.
Bool cUnit::isFreePlot() const { return isTypeOf(UNIT_TYPE_LOT_CELL) && !getHolder(); }

void cUnit::setState(eUnitState newState, Bool reset_anim)
{
    RUK_TRY
    m_state = newState;
    // The state is stored before this call, so a view that reads it sees the new one.
    onStateChanged(self(), reset_anim);
    RUK_CATCH("void cUnit::setState( eUnitState newState, Bool reset_anim )")
}

void cUnit::setUpgradeLevel(Int newLevel, eUnitState newState, Bool is_silently)
{
    RUK_TRY
    m_upgrade_level = newLevel;
    m_state = newState;
    // A silent change skips setState's notice as well, so the view is not told of the new state
    // either.
    if (!is_silently)
        onUnitUpgraded(self());
    RUK_CATCH("void cUnit::setUpgradeLevel( Int newLevel, eUnitState newState, Bool is_silently )")
}

Bool cUnit::isWorking() const { return m_player && m_power_on && !m_damaged && m_state == US_IDLE; }

Bool cUnit::canModifyPowerBalance() const
{
    // Unlike isWorking this ignores the owner and m_power_on, so a switched-off unit can still
    // qualify.
    return unitType()->m_power && !m_damaged && m_state != US_BUILD && m_state != US_DESTROY;
}

void cUnit::addInsideUnits(cUnitPtr unit)
{
    RUK_TRY
    // Listing a unit twice would write it twice into the level save.
    if (std::find(m_inside_units.begin(), m_inside_units.end(), unit) != m_inside_units.end())
        return;
    m_inside_units.push_back(unit);
    // This overwrites the holder link only; a unit that changes holders must first be removed from
    // the old one's list.
    unit->youAreAddedInside(self());
    RUK_CATCH("void cUnit::addInsideUnits( cUnitPtr unit )")
}

void cUnit::removeInsideUnit(cUnitPtr unit)
{
    auto found = std::find(m_inside_units.begin(), m_inside_units.end(), unit);
    if (found == m_inside_units.end())
        return;
    // The by-value parameter still holds the unit after the erase, so the call below reaches a
    // live object.
    m_inside_units.erase(found);
    unit->youAreRemovedFromInside();
}

void cUnit::clearInsideUnits()
{
    while (!m_inside_units.empty())
    {
        // Copied before the pop, which may drop the last other pointer. The units are only
        // released here, not destroyed as in destroy.
        cUnitPtr last = m_inside_units.back();
        m_inside_units.pop_back();
        last->youAreRemovedFromInside();
    }
}
