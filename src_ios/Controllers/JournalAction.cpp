/*
 * Keeps one journal entry for the run of a unit action. start creates the entry, fills it through
 * the virtual fillJournal and gives the level the same pointer that stays in m_item; finish stamps
 * the end time through that pointer, and cancel takes the entry back. readJournal goes the other
 * way and sets the unit from an entry.
 */
#include "Controllers/JournalAction.h"
#include "Controllers/UnitActionRules.h"
#include "Config/cGameConfig.h"
#include "Level/cGameBase.h"
#include "Units/cUnit.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
Bool journalOn()
{
    cGameConfig* config = cGameConfig::getSingletonPtr();
    return config && config->isJournalOn();
}
}

JournalAction::JournalAction(cUnitPtr unit) : ActionItem(AT_JOURNAL), m_unit(unit), m_item(nullptr) {}

void JournalAction::start()
{
    RUK_TRY
    cGameBase* level = actionLevel(*this);
    if (journalOn() && level)
    {
        m_item = new sJournalItem();
        m_item->start_time = level->getLevelTime();
        // Filled before the level gets it: without a unit fillJournal throws, and the level's
        // journal never receives the half-filled entry.
        fillJournal(m_item);
        level->addJournalItem(m_item);
    }
    ActionItem::start();
    RUK_CATCH("void JournalAction::start()")
}

void JournalAction::finish()
{
    RUK_TRY
    cGameBase* level = actionLevel(*this);
    // A run that started with the switch off has no entry to stamp.
    if (journalOn() && level && checkAction(m_item != nullptr, "m_item", "JournalAction::finish"))
        m_item->finish_time = level->getLevelTime();
    ActionItem::finish();
    RUK_CATCH("void JournalAction::finish()")
}

void JournalAction::cancel()
{
    RUK_TRY
    if (journalOn() && m_item)
    {
        // Must come before the delete, as the level was handed this same pointer.
        if (cGameBase* level = actionLevel(*this))
            level->removeJournalItem(m_item);
        delete m_item;
        m_item = nullptr;
    }
    ActionItem::cancel();
    RUK_CATCH("void JournalAction::cancel()")
}

void JournalAction::fillJournal(sJournalItem* item)
{
    RUK_TRY
    if (!m_unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "m_unit", "JournalAction::fillJournal");
    item->type = m_type;
    item->unit_id = m_unit->getId();
    RUK_CATCH("void JournalAction::fillJournal( sJournalItem* item )")
}

void JournalAction::readJournal(sJournalItem* item)
{
    RUK_TRY
    cGameBase* level = actionLevel(*this);
    // An empty id, no level or an id the level does not find leaves m_unit as it was.
    if (item->unit_id.empty() || !level)
        return;
    if (cUnitPtr unit = level->getUnitById(item->unit_id))
        m_unit = unit;
    RUK_CATCH("void JournalAction::readJournal( sJournalItem* item )")
}
