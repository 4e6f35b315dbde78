/*
 * Runs a treasure's whole life as one countdown. start adds the fade time from the config to the
 * live time, Update takes the level's frame time off m_remaining and lowers the alpha once only
 * the fade part is left, and a tick that finds the countdown used up goes to finish, which hands
 * the treasure to iGame. The steps after start reach the treasure through liveTreasure, so if
 * something else has removed it, the next unpaused tick cancels the action.
 */
#include "Controllers/DestroyTreasureAction.h"
#include "Level/levelFrameTime.h"
#include "Controllers/UnitActionRules.h"
#include "Interface/iGame.h"
#include "Util/Util.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

DestroyTreasureAction::DestroyTreasureAction() : DestroyTreasureAction(cUnitPtr(), 0) {}

DestroyTreasureAction::DestroyTreasureAction(cUnitPtr cell_unit, const Float& live_time)
    : ActionItem(AT_DESTROY_TREASURE), m_unit(cell_unit), m_remaining(0), m_live_time(live_time), m_fade_time(0)
{
}

cUnitPtr DestroyTreasureAction::liveTreasure() const
{
    cUnitPtr treasure = m_unit.lock();
    return treasure && !treasure->isDestroyed() ? treasure : cUnitPtr();
}

void DestroyTreasureAction::start()
{
    RUK_TRY
    m_fade_time = cGameConfig::getSingletonPtr()->treasure_show_time;
    // With a live time of 10 and a fade time of 2 the countdown starts at 12, and the alpha is
    // left alone until 2 are left.
    m_remaining = m_fade_time + m_live_time;
    ActionItem::start();
    RUK_CATCH("void DestroyTreasureAction::start()")
}

void DestroyTreasureAction::Update()
{
    RUK_TRY
    if (m_paused)
        return;
    cUnitPtr treasure = liveTreasure();
    if (!treasure)
    {
        cancel();
        return;
    }
    if (m_remaining <= 0)
    {
        finish();
        return;
    }
    m_remaining -= levelFrameTime();
    // With a fade time of 2 and 0.5 left the alpha is 0.25. A fade time of zero gives 0 instead of
    // a division by zero.
    if (m_remaining <= m_fade_time)
        treasure->setAlphaChilds(m_fade_time > 0 ? m_remaining / m_fade_time : 0);
    RUK_CATCH("void DestroyTreasureAction::Update()")
}

void DestroyTreasureAction::finish()
{
    RUK_TRY
    if (cUnitPtr treasure = liveTreasure())
        iGame::instance()->destroyTreasure(treasure);
    ActionItem::finish();
    RUK_CATCH("void DestroyTreasureAction::finish()")
}

void DestroyTreasureAction::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>& unitsIDs)
{
    RUK_TRY
    ActionItem::save(saver, unitsIDs);
    writeUnit(saver, liveTreasure(), unitsIDs);
    saveFloat(saver, m_live_time);
    saveFloat(saver, m_fade_time);
    saveFloat(saver, m_remaining);
    RUK_CATCH("void DestroyTreasureAction::save( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

void DestroyTreasureAction::load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units)
{
    RUK_TRY
    ActionItem::load(loader, units);
    cUnitPtr treasure = readUnit(loader, units);
    cRecordReader in(loader, "treasure life record");
    m_live_time = readSeconds(in, "live time");
    // Taken from the record and not from the config, so a half-done fade goes on at the same rate.
    m_fade_time = readSeconds(in, "fade time");
    m_remaining = readSeconds(in, "remaining time");
    m_unit = treasure;
    RUK_CATCH("void DestroyTreasureAction::load( DataStream &loader, const std::vector<cUnitPtr> &units )")
}
