#include "Controllers/RentActionItem.h"
#include "Level/levelFrameTime.h"
#include "Controllers/UnitActionRules.h"
#include "Controllers/iActionProgress.h"
#include "Util/Util.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/toString.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// What the unit earns in a cycle now: its share of the level's rent when its features
// give it a rent bonus, else its own rent with its neighbours' eco side effect.
Int rentNow(const cUnit& unit) { return unit.rentBonus() > 0 ? unit.rentWithBonus() : unit.rentValue(true); }

// "+" and the amount, shortened above the largest amount written in full.
UTFString rentText(Int amount)
{
    const Int longest = cGameConfig::getSingletonPtr()->max_income_value;
    const UTFString digits = amount > longest ? convertGoalParam(amount, false) : toUTFString(amount);
    return UTFString("+") + digits;
}
}

RentActionItem::RentActionItem()
    : ActionItem(AT_RENT), m_time(0), m_elapsed(0), m_amount(0), m_countdown(0), m_text_amount(-1)
{
}

RentActionItem::RentActionItem(cUnitPtr unit)
    : ActionItem(AT_RENT), m_unit(unit), m_time(0), m_elapsed(0), m_amount(0), m_countdown(0), m_text_amount(-1)
{
}

void RentActionItem::start()
{
    RUK_TRY
    cUnitPtr unit = m_unit.lock();
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "m_unit", "RentActionItem::start");
    unit->setRentAction(shared_from_this());
    startCycle();
    ActionItem::start();
    RUK_CATCH("void RentActionItem::start()")
}

void RentActionItem::startCycle()
{
    m_amount = 0;
    m_countdown = 0;
    cUnitPtr unit = m_unit.lock();
    if (!unit)
        return;
    m_time = unit->currentUpgrade()->m_produce_time;
    m_elapsed = 0;
    // A cycle without a length is complete at once: the rent waits to be collected.
    checkAction(m_time > 0, "m_time > 0.0f", "RentActionItem::startCycle");
    showRentBar(unit);
    setProgressValue(0);
    updateRentBar();
}

void RentActionItem::showRentBar(const cUnitPtr& unit)
{
    progressOn(unit, PROGRESS_ICON);
    m_text_amount = -1;
    if (iActionProgress* bar = getProgress())
    {
        bar->showText(false);
        bar->showIcon(true);
    }
}

void RentActionItem::updateRentBar()
{
    cUnitPtr unit = m_unit.lock();
    if (m_progress && unit)
        m_progress->setPosition(unit->getPosition() + unit->m_rentProgressOffset);
}

void RentActionItem::Update()
{
    RUK_TRY
    ActionItem::Update();
    cUnitPtr unit = m_unit.lock();
    if (!unit)
    {
        finish();
        return;
    }
    if (!unit->getPlayer())
    {
        cancel();
        return;
    }
    // The no-money icon is refreshed only where money changes hands; the cycle asks for
    // it itself, so that a house whose rent comes back goes on earning.
    if (unit->getStatus() == STATUS_NO_MONEY)
        unit->updateRentIcon();
    if (!unit->isWorking() || unit->isLocked() || unit->getStatus() == STATUS_NO_MONEY)
    {
        showProgress(false);
        return;
    }
    const Float dt = levelFrameTime();
    if (m_elapsed >= m_time)
    {
        if (unit->getStatus() != STATUS_RENT)
        {
            m_amount = rentNow(*unit);
            showProgress(false);
            m_countdown = cGameConfig::getSingletonPtr()->auto_rent_time;
            showRentReady(*unit);
            // Collected at once: the next cycle has begun.
            if (unit->getStatus() != STATUS_RENT)
                return;
        }
        if (m_countdown > 0)
        {
            m_countdown -= dt;
            if (m_countdown <= 0)
                unit->giveRent();
        }
        return;
    }
    const Int amount = rentNow(*unit);
    m_amount = amount;
    if (amount <= 0)
    {
        showProgress(false);
        unit->updateRentIcon();
        return;
    }
    m_elapsed += dt;
    setProgressValue(m_elapsed / m_time);
    if (amount != m_text_amount)
    {
        updateProgressText(rentText(amount));
        m_text_amount = amount;
    }
    showProgress(unit->isSelected());
    updateRentBar();
    RUK_CATCH("void RentActionItem::Update()")
}

void RentActionItem::showRentReady(cUnit& unit)
{
    // The rent icon bubbles up; the pointer on the unit collects the rent at once.
    logMessage("RentActionItem: rent of " + toString(m_amount) + " waits at cell " + toString(unit.getCellPos()));
    unit.setRentStatusIcon(shared_from_this());
}

Int RentActionItem::giveRent()
{
    RUK_TRY
    const Int amount = m_amount;
    progressOff();
    startCycle();
    return amount;
    RUK_CATCH("ruk::Int RentActionItem::giveRent()")
}

void RentActionItem::letGo()
{
    if (cUnitPtr unit = m_unit.lock())
    {
        unit->hideStatusIcon(STATUS_NONE);
        unit->setRentAction(ActionItemWPtr());
    }
    progressOff();
}

void RentActionItem::finish()
{
    RUK_TRY
    letGo();
    ActionItem::finish();
    RUK_CATCH("void RentActionItem::finish()")
}

void RentActionItem::cancel()
{
    RUK_TRY
    letGo();
    ActionItem::cancel();
    RUK_CATCH("void RentActionItem::cancel()")
}

void RentActionItem::destroy()
{
    RUK_TRY
    letGo();
    ActionItem::destroy();
    RUK_CATCH("void RentActionItem::destroy()")
}

Float RentActionItem::getTimeLeft() { return m_time > m_elapsed ? m_time - m_elapsed : 0; }

void RentActionItem::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>& unitsIDs)
{
    RUK_TRY
    ActionItem::save(saver, unitsIDs);
    saveTimedUnit(saver, m_unit.lock(), unitsIDs, m_time, m_elapsed);
    saveInt(saver, m_amount);
    saveFloat(saver, m_countdown);
    RUK_CATCH("void RentActionItem::save( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

void RentActionItem::load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units)
{
    RUK_TRY
    ActionItem::load(loader, units);
    cRecordReader in(loader, "rent record");
    cUnitPtr unit = loadTimedUnit(loader, units, in, m_time, m_elapsed);
    m_amount = in.readInt("rent amount");
    m_countdown = readSeconds(in, "countdown");
    // A unit runs one rent cycle at a time.
    if (unit && unit->getRentAction())
        in.refuse("unit", "runs another rent cycle");
    m_unit = unit;
    // A cycle without its unit ends on its first update.
    if (!unit)
        return;
    showRentBar(unit);
    updateRentBar();
    unit->setRentAction(shared_from_this());
    RUK_CATCH("void RentActionItem::load( DataStream &loader, const std::vector<cUnitPtr> &units )")
}
