#include "Controllers/JournalAction.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

JournalAction::JournalAction(cUnitPtr unit) : ActionItem(AT_JOURNAL), m_unit(unit), m_item(nullptr) {}

void JournalAction::start()
{
    RUK_TRY
    ActionItem::start();
    RUK_CATCH("void JournalAction::start()")
}

void JournalAction::finish()
{
    RUK_TRY
    ActionItem::finish();
    RUK_CATCH("void JournalAction::finish()")
}

void JournalAction::cancel()
{
    RUK_TRY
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
