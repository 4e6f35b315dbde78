#pragma once
#include "Config/GameStatics.h"
#include "Units/UnitPtr.h"
#include "Units/cUnitType.h"
#include "Units/cUnitView.h"
#include "Level/cGameResources.h"
#include "core/rukTypes.h"
#include <boost/enable_shared_from_this.hpp>
#include <OgreDataStream.h>
#include <boost/shared_ptr.hpp>
#include <map>

class ActionItem;
class cGameBase;

// One object on a level's field: a house or other building, a lot or road cell, a road
// tile, a decoration, a vehicle or pedestrian, garbage, a treasure or a disaster. Its
// type gives its category and numbers; the unit holds what changes during the level.
// Units are made only by createUnit and held only through cUnitPtr; when the last
// pointer goes the unit is deleted at the end of the frame.
class cUnit : public cUnitView, public boost::enable_shared_from_this<cUnit>
{
public:
    static constexpr ruk::Int NOT_FOR_SELL = -1;

    // A unit of the type at the unzoomed map position pos of the level, its footprint
    // and side-effect area around the cell under pos. It is in no list of the level
    // and has no state yet.
    static cUnitPtr createUnit(cGameBase* game_base, const ruk::String& id, UnitTypeId type, ruk::Int upgrade_level,
                               const ruk::Vector2& pos);
    // The deleter of every cUnitPtr: hands the unit to the deferred deletion.
    static void unitDiscarder(cUnit* unit);

    ~cUnit() override;

    // The unit's type id instead of a view type.
    ruk::Int getType() override { return m_type; }
    // Units are never built from a layout; the call is refused.
    void loadXML(ruk::iXml* xml_doc) override;
    // Takes the unit off the level: its view, what it holds (cells survive), its holder's
    // link and the level's lists.
    void destroy() override;
    // Takes a lot cell out of its holder; nothing else.
    void destroyCell();
    // Moves the unit and each of its view states to the unzoomed map position, as a new
    // building follows the pointer; its cell and footprint stay.
    void setModelPos(const ruk::Vector2& pos);

    virtual const ruk::String& getId() const { return m_id; }
    virtual void setId(const ruk::String& v) { m_id = v; }
    virtual const ruk::String& getDisasterId() const { return m_disaster_id; }
    virtual void setDisasterId(const ruk::String& v) { m_disaster_id = v; }
    virtual const ruk::Bool& isChanged() const { return m_changed; }
    virtual void setChanged(const ruk::Bool& v) { m_changed = v; }
    virtual const ruk::Vector2& getCellPos() const { return m_cell_pos; }
    virtual void setCellPos(const ruk::Vector2& v) { m_cell_pos = v; }
    virtual const ruk::Int& getRoadMask() const { return m_road_mask; }
    virtual void setRoadMask(const ruk::Int& v) { m_road_mask = v; }
    virtual const ruk::Int& getRoadKind() const { return m_road_kind; }
    virtual void setRoadKind(const ruk::Int& v) { m_road_kind = v; }
    virtual const ruk::Vector2& getRoadDir() const { return m_road_dir; }
    virtual void setRoadDir(const ruk::Vector2& v) { m_road_dir = v; }
    virtual const ruk::Bool& isWasteCell() const { return m_waste_cell; }
    virtual void setWasteCell(const ruk::Bool& v) { m_waste_cell = v; }
    virtual const ruk::Bool& isWaterWasteCell() const { return m_water_waste_cell; }
    virtual void setWaterWasteCell(const ruk::Bool& v) { m_water_waste_cell = v; }
    virtual const ruk::Bool& isTreasureCell() const { return m_treasure_cell; }
    virtual void setTreasureCell(const ruk::Bool& v) { m_treasure_cell = v; }
    virtual const ruk::Bool& isSpecialBuild() const { return m_special_build; }
    virtual void setSpecialBuild(const ruk::Bool& v) { m_special_build = v; }
    virtual const ruk::Float& getCellDeep() const { return m_cell_deep; }
    virtual void setCellDeep(const ruk::Float& v) { m_cell_deep = v; }
    virtual const ruk::Vector2& getMovePos() const { return m_move_pos; }
    virtual void setMovePos(const ruk::Vector2& v) { m_move_pos = v; }
    virtual const ruk::Float& getMoveSpeed() const { return m_move_speed; }
    virtual void setMoveSpeed(const ruk::Float& v) { m_move_speed = v; }
    virtual const ruk::Int& getWorkers() const { return m_workers; }
    virtual void setWorkers(const ruk::Int& v) { m_workers = v; }
    virtual const ruk::Float& getEcoSideRent() const { return m_eco_side_rent; }
    virtual void setEcoSideRent(const ruk::Float& v) { m_eco_side_rent = v; }
    virtual const ruk::Float& getEcoSidePrice() const { return m_eco_side_price; }
    virtual void setEcoSidePrice(const ruk::Float& v) { m_eco_side_price = v; }
    virtual const ruk::Float& getPplSideK() const { return m_ppl_side_k; }
    virtual void setPplSideK(const ruk::Float& v) { m_ppl_side_k = v; }
    virtual const ruk::Int& getPplSideValue() const { return m_ppl_side_value; }
    virtual void setPplSideValue(const ruk::Int& v) { m_ppl_side_value = v; }
    virtual const ruk::Bool& isRentForced() const { return m_rent_forced; }
    virtual void setRentForced(const ruk::Bool& v) { m_rent_forced = v; }
    virtual const ruk::Bool& isHdwd() const { return m_hdwd; }
    virtual void setHdwd(const ruk::Bool& v) { m_hdwd = v; }
    virtual const ruk::Bool& isFlooded() const { return m_flooded; }
    virtual void setFlooded(const ruk::Bool& v) { m_flooded = v; }
    virtual const ruk::Bool& isDestroyed() const { return m_destroyed; }
    virtual void setDestroyed(const ruk::Bool& v) { m_destroyed = v; }

    // The type and the entries of its lists at the unit's levels. An unregistered type
    // or a level outside the lists throws, naming the unit.
    cUnitTypePtr unitType() const;
    cUnitUpgradePtr currentUpgrade() const;
    const sFeature& currentPowerFeature() const;
    const sFeature& currentEcoFeature() const;

    ruk::Int typeId() const { return m_type; }
    ruk::Int upgradeLevel() const { return m_upgrade_level; }
    eUnitState getState() const { return m_state; }
    ruk::Bool getPlayer() const { return m_player; }
    ruk::Bool isPowerOn() const { return m_power_on; }
    ruk::Bool isDamaged() const { return m_damaged; }
    ruk::Bool isLocked() const { return m_locked_by != 0; }
    ruk::Bool isCategoryOf(const ruk::String& category) const;
    ruk::Bool isTypeOf(const ruk::String& type) const;
    // The unit's garbage category; null for a unit that is no garbage.
    const char* garbageCategory() const;
    ruk::Bool isGarbage() const { return garbageCategory() != nullptr; }
    // Garbage or a disaster: clearing it costs money and yields nothing.
    ruk::Bool isWaste() const;
    // A plot cell that no unit stands on.
    ruk::Bool isFreePlot() const;

    // Stores the state and lets the view show it, also when it is unchanged.
    void setState(eUnitState newState, ruk::Bool reset_anim);
    // Stores the level and the state; unless silently the view reacts to the upgrade.
    void setUpgradeLevel(ruk::Int newLevel, eUnitState newState, ruk::Bool is_silently);
    void setPowerUpLevel(ruk::Int level) { m_power_up_level = level; }
    void setEcoUpLevel(ruk::Int level) { m_eco_up_level = level; }
    // The player's, powered, not damaged and idle.
    ruk::Bool isWorking() const;
    ruk::Bool canModifyPowerBalance() const;

    // A unit already inside stays listed once.
    void addInsideUnits(cUnitPtr unit);
    void removeInsideUnit(cUnitPtr unit);
    void clearInsideUnits();
    void youAreAddedInside(cUnitPtr holder) { m_holder = holder; }
    void youAreRemovedFromInside() { m_holder.reset(); }
    cUnitPtr getHolder() const { return m_holder.lock(); }
    const tUnitsPtrList& getInsideUnits() const { return m_inside_units; }
    void setRoadTile(cUnitPtr road_tile) { m_road_tile = road_tile; }
    cUnitPtr getRoadTile() const { return m_road_tile.lock(); }

    // Values at the unit's feature levels (entry 0 without a feature).
    ruk::Int powerSupply() const;
    ruk::Int powerConsumption() const;
    ruk::Int ecoValue() const;
    ruk::Float ecoEffect() const;
    ruk::Float ecoBonus() const;
    ruk::Float ecoMult() const;
    ruk::Float rentBonus() const;
    ruk::Float bankBonus() const;
    ruk::Float powerMult() const;
    // The rent the unit yields now; a house adds its neighbours' eco side effect.
    ruk::Int rentValue(ruk::Bool with_eco_side_effect) const;
    // The share of the level's total rent that the rent bonus gives.
    ruk::Int rentWithBonus() const;
    ruk::Int pplValue(ruk::Bool with_ppl_side_effect) const;
    // The slow-sale price (for_sell) or the buy-back price.
    ruk::Int sellSlowPrice(ruk::Bool for_sell, ruk::Bool with_eco_side_effect) const;
    ruk::Int sellFastPrice() const;
    ruk::Int repairMoneyValue() const;
    ruk::Int repairMenValue() const;
    ruk::Float repairTime() const;
    ruk::Int destroyMenValue() const;
    ruk::Int destroyInMoney() const;
    ruk::Int destroyOutMoney() const;
    ruk::Bool isGenerateSideEcoEffect() const;
    ruk::Bool isGenerateSidePplEffect() const;
    ruk::Bool hasMaxUpgrade() const;
    ruk::Bool canModifyEcology() const;
    // Bits: 1 not the player's, 2 unpowered, 4 damaged, 8 no workers, 16 no rent for
    // the bank bonus, 32 no level rent for the rent bonus, 64 no ecology for the eco bonus.
    ruk::Int getProblem() const;
    // What the special progress over the unit shows: the upgrade levels built, or on a
    // unit being pulled down the levels taken off, as a share of the type's last level.
    ruk::Float specialProgressValue() const;

    // Buys back a unit offered for sale; false, changing nothing, when it is not on sale
    // or the level's money does not cover the price.
    ruk::Bool buy();
    // Sells the unit at once or slowly; a type without "Trade" is refused.
    void sellFast();
    void sellSlow();
    // Hands the rent of the running rent cycle to the level; nothing without a cycle.
    void giveRent();
    void updateRentIcon();

    void setPlayer(ruk::Bool flag);
    void setDamaged(ruk::Bool flag);
    void setPowerOn(ruk::Bool flag);
    // A paused unit is left out of the per-frame work.
    void setPause(ruk::Bool flag);
    void setSellState(ruk::Int state) { m_sell_state = state; }
    ruk::Int getSellState() const { return m_sell_state; }
    // A live occupant is not replaced by another one.
    void setOccupant(cUnitPtr occupant);
    cUnitPtr getOccupant() const { return m_occupant.lock(); }

    // Unit numbers of the level save: the units in unit-list order.
    typedef std::map<cUnitPtr, ruk::Int> tUnitsIDs;
    // The unit record: a holder missing from the numbering is written as -1.
    static void saveUnit(Ogre::DataStream& saver, cUnitPtr unit, const tUnitsIDs& unitsIDs);
    // Reads and checks a whole unit record, then builds the unit on the running level and
    // restores it; returns the number of its holder, -1 for none. A damaged record is
    // refused naming the field, before anything is built.
    static ruk::Int loadUnit(Ogre::DataStream& loader, cUnitPtr& unit);
    // The cell record of a lot cell.
    void saveCell(Ogre::DataStream& saver, const tUnitsIDs& unitsIDs);
    // Reads the record after its position, links the cell into its holder among the
    // loaded units and marks it changed.
    void loadCell(Ogre::DataStream& loader, tUnitsPtrVector& bin_units);

    // The unit's live rent cycle, empty when it has none or the cycle is gone.
    boost::shared_ptr<ActionItem> getRentAction() const { return m_wpRentAction.lock(); }
    void setRentAction(const boost::weak_ptr<ActionItem>& action) { m_wpRentAction = action; }

    UnitTypeId m_type;
    ruk::String m_id;
    eUnitState m_state;
    ruk::Int m_upgrade_level;
    ruk::Int m_power_up_level;
    ruk::Int m_eco_up_level;
    ruk::Vector2 m_cell_pos;
    ruk::Int m_road_mask;
    ruk::Int m_road_kind;
    ruk::Vector2 m_road_dir;
    ruk::Float m_cell_deep;
    ruk::Bool m_player;
    ruk::Bool m_damaged;
    ruk::Bool m_power_on;
    ruk::Bool m_flooded;
    ruk::Bool m_destroyed;
    ruk::Bool m_hdwd;
    ruk::Int m_sell_state;
    tUnitsPtrList m_inside_units;
    cUnitWPtr m_holder;
    // The kind of the action that has locked the unit, 0 when none has.
    ruk::Int m_locked_by;
    cGameResources m_resources;
    cUnitWPtr m_occupant;
    ruk::Vector2 m_move_pos;
    ruk::Float m_move_speed;
    ruk::Bool m_waste_cell;
    ruk::Bool m_water_waste_cell;
    ruk::Bool m_treasure_cell;
    ruk::Float m_eco_side_rent;
    ruk::Float m_eco_side_price;
    ruk::Float m_ppl_side_k;
    ruk::Int m_ppl_side_value;
    ruk::Bool m_rent_forced;
    ruk::Int m_workers;
    ruk::Bool m_changed;
    ruk::Bool m_special_build;
    ruk::String m_disaster_id;
    cUnitWPtr m_road_tile;

protected:
    // Only the zoom-following unit of createUnit is built.
    cUnit();

private:
    // The level the unit belongs to; a unit without one is refused.
    cGameBase& level() const;
    // The money put into the unit: its upgrades and the prices of its features.
    ruk::Int investedMoney() const;
    // The sum of a resource over the "ResUp" sets of upgrades 0 to the unit's level.
    ruk::Int upgradesResource(const char* name) const;
    // Adds the money of a sale and offers the unit back; the steps both sales share.
    void sell(ruk::Int price);
    static ruk::Int numberOf(const cUnitPtr& unit, const tUnitsIDs& unitsIDs);
    cUnitPtr self() { return shared_from_this(); }
    // Throws the engine's invalid-parameters exception naming the unit.
    [[noreturn]] void refuse(const ruk::String& what) const;
};
