// Buying, selling and collecting rent, and the owner, damage, power and pause setters.
#include "Controllers/RentActionItem.h"
#include "Config/GameStatics.h"
#include "UI/Hud/iHudEffects.h"
#include "Units/cUnit.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/toString.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// Without a cGameSounds instance this does nothing, so callers need no check of their own.
void playSound(const String& id, Float silence)
{
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playSingle(id, silence, 0);
}

cGameResources money(Int amount)
{
    cGameResources set;
    set.addItem(RES_MONEY, amount);
    return set;
}

// The effect is display only; the caller changes the money itself, and does so even when no
// effects are installed.
void showResourcesEffect(const Vector2& pos, const cGameResources& set, Bool inc)
{
    if (iHudEffects* effects = iHudEffects::installed())
        effects->startChangeResourcesEffect(pos, set, inc);
}
}

// Returns false when the unit is not on sale or costs more than the level has; a price equal to
// the money is accepted.
Bool cUnit::buy()
{
    RUK_TRY
    if (m_sell_state == NOT_FOR_SELL)
        return false;
    // Taken before the owner or sell state changes, with the buying factor and the eco side
    // effect.
    const Int price = sellSlowPrice(false, true);
    cGameBase& game = level();
    // Checked before anything changes: a refused purchase leaves the unit on sale.
    if (price > game.getMoney())
        return false;
    m_sell_state = NOT_FOR_SELL;
    const cGameResources cost = money(price);
    game.m_resources -= cost;
    showResourcesEffect(getPosition(), cost, false);
    // Ownership is set before the goals and the rent, so both work on a unit that is already the
    // player's.
    setPlayer(true);
    playSound(SND_BUY_SELL, 0.1f);
    game.onActionFinished();
    const cUnitPtr me = self();
    game.m_goals.update(GOAL_BOUGHT, me, 1);
    game.m_goals.update(GOAL_POWER_LEVEL_UNITS, me, 0);
    game.m_goals.update(GOAL_ECO_LEVEL_UNITS, me, 0);
    game.m_controller.produceRent(me);
    return true;
    RUK_CATCH("ruk::Bool cUnit::buy()")
}

// Shared end of both sales. The caller works out the price and checks the trade flag first, since
// the money is added at once.
void cUnit::sell(Int price)
{
    cGameBase& game = level();
    const cGameResources gain = money(price);
    game.m_resources += gain;
    showResourcesEffect(getPosition(), gain, true);
    // 0 differs from NOT_FOR_SELL, the value on which buy() turns a purchase down.
    setSellState(0);
    // Both level balances are refreshed after the sell state has changed and before the goals are
    // updated.
    game.checkPowerBalance();
    game.updateEcoValue();
    game.m_goals.update(GOAL_SOLD, self(), 1);
    game.m_goals.update(GOAL_OWNED_UNITS, cUnitPtr(), 0);
}

void cUnit::sellFast()
{
    RUK_TRY
    if (!unitType()->m_trade)
        refuse("its type cannot be sold");
    sell(sellFastPrice());
    playSound(SND_BUY_SELL, 0.1f);
    RUK_CATCH("void cUnit::sellFast()")
}

void cUnit::sellSlow()
{
    RUK_TRY
    if (!unitType()->m_trade)
        refuse("its type cannot be sold");
    sell(sellSlowPrice(true, true));
    cGameBase& game = level();
    game.m_goals.update(GOAL_POWER_LEVEL_UNITS, self(), 0);
    game.m_goals.update(GOAL_ECO_LEVEL_UNITS, self(), 0);
    playSound(SND_BUY_SELL, 0.1f);
    RUK_CATCH("void cUnit::sellSlow()")
}

// Pays out when the unit's rent action is a RentActionItem; with another action, or none, it
// returns and the money stays as it was.
void cUnit::giveRent()
{
    RUK_TRY
    boost::shared_ptr<RentActionItem> cycle = boost::dynamic_pointer_cast<RentActionItem>(getRentAction());
    if (!cycle)
        return;
    const Int amount = cycle->giveRent();
    cGameBase& game = level();
    game.m_resources += money(amount);
    logMessage("cUnit: rent of " + toString(amount) + " collected at cell " + toString(m_cell_pos) + " (money " +
               toString(game.getMoney()) + ")");
    if (iHudEffects* effects = iHudEffects::installed())
    {
        // Undoes the zoom to get the model point: position 300 with offset 100 and scale 2 gives
        // 100.
        const Vector2 model = (getPosition() - cZoomObj::s_offset) / cZoomObj::s_scale;
        effects->showFlyRentText(model, getPosition(), UTFString("+" + std::to_string(amount)));
    }
    // A missing configuration costs the sound alone; the money has already been added.
    if (const cGameConfig* config = cGameConfig::getSingletonPtr())
        playSound(SND_RENT_CYCLE, config->rent_sound_delay);
    m_rent_forced = false;
    startFlyRentEffect(getPosition() + m_statusOffset);
    hideStatusIcon(-1);
    game.setUnitsChanged(true);
    RUK_CATCH("void cUnit::giveRent()")
}

void cUnit::updateRentIcon()
{
    // A unit with a rent bonus is judged by what the bonus brings from the level's rent, other
    // units by their own rent with the side effect. The icon needs a working unit as well as a
    // rent of zero or less.
    RUK_TRY
    const Int rent = rentBonus() > 0 ? rentWithBonus() : rentValue(true);
    showNoMoneyIcon(isWorking() && rent <= 0);
    RUK_CATCH("void cUnit::updateRentIcon()")
}

void cUnit::setPlayer(Bool flag)
{
    RUK_TRY
    m_player = flag;
    // An unpowered unit keeps the dimming its power state gave it.
    if (m_power_on)
    {
        setDimmed(!flag || m_damaged);
        updateDimmish();
    }
    RUK_CATCH("void cUnit::setPlayer( Bool flag )")
}

void cUnit::setDamaged(Bool flag)
{
    RUK_TRY
    m_damaged = flag;
    // The state is forced to idle for damage and for repair alike, so a caller that wants another
    // state must set it afterwards.
    setState(US_IDLE, true);
    showDamagedIcon(m_damaged);
    // The owner stays the same; the call is made to work out the dimming from the new m_damaged,
    // which must be set by then.
    setPlayer(m_player);
    RUK_CATCH("void cUnit::setDamaged( Bool flag )")
}

void cUnit::setPowerOn(Bool flag)
{
    RUK_TRY
    if (flag)
    {
        stopPowerOffEffect();
        if (m_player)
        {
            setDimmed(false);
            updateDimmish();
            if (iUnitPanel* panel = iUnitPanel::installed())
                panel->updateUnitColor(self());
        }
        showNoPowerIcon(false);
    }
    else
    {
        showNoPowerIcon(true);
        // Only the switch from on to off flickers and sounds.
        if (m_power_on)
        {
            startPowerOffEffect();
            // A unit without a level, or in one that has not reached LEVEL_RUNNING, loses power
            // silently, as can happen while a save is loading.
            if (m_game_base && m_game_base->m_level_state >= LEVEL_RUNNING)
                playSound(SND_UNIT_POWER_OFF, 0.5f);
        }
    }
    // Set last, because the test above needs the old value to tell a real switch-off from a
    // repeated call.
    m_power_on = flag;
    RUK_CATCH("void cUnit::setPowerOn( Bool flag )")
}

void cUnit::setPause(Bool flag)
{
    if (flag)
        disable();
    else
        enable();
}

void cUnit::setOccupant(cUnitPtr occupant)
{
    RUK_TRY
    const cUnitPtr current = getOccupant();
    // Passing null frees the cell, and naming the present occupant again is accepted; a different
    // unit is refused until the cell is freed.
    if (occupant && current && current != occupant)
        refuse("its cell is taken by \"" + current->getId() + "\"");
    m_occupant = occupant;
    RUK_CATCH("void cUnit::setOccupant( cUnitPtr occupant )")
}
