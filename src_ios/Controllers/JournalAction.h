#pragma once
#include "Controllers/ActionItem.h"
#include "Level/cJournal.h"
#include "core/rukTypes.h"

// The layer of the unit actions whose runs the level's journal can record. It holds the
// unit the action works on; its subclasses call its start, finish and cancel in place
// of the base versions. While the configuration's journal switch is on, a run opens an
// entry in the level's journal at its start, stamps it at its finish and withdraws it
// when it is cancelled; with the switch off (as the game ships) a run records nothing.
class JournalAction : public ActionItem
{
public:
    explicit JournalAction(cUnitPtr unit = cUnitPtr());

    void start() override;
    void finish() override;
    void cancel() override;

    // Fills an entry from the action; subclasses extend it after this part.
    virtual void fillJournal(sJournalItem* item);
    // Takes the unit the entry names, when the level has it, as the action's unit.
    virtual void readJournal(sJournalItem* item);

    const sJournalItem* journalItem() const { return m_item; }

protected:
    cUnitPtr m_unit;
    sJournalItem* m_item;
};
