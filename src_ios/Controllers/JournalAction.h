#pragma once
#include "Controllers/ActionItem.h"
#include "core/rukTypes.h"

// One run of a journaled action as the level's journal records it.
struct sJournalItem
{
    ruk::Float start_time = 0;
    ruk::Float finish_time = 0;
    ruk::Int type = 0;
    ruk::String unit_id;
    ruk::Int value = 0;
    ruk::Vector2 pos1 = ruk::Vector2::ZERO;
    ruk::Vector2 pos2 = ruk::Vector2::ZERO;
};

// The layer of the unit actions whose runs the level's journal can record. It holds the
// unit the action works on; its subclasses call its start, finish and cancel in place
// of the base versions. The journal switch is off, and the level keeps no journal yet:
// a run records no entry.
class JournalAction : public ActionItem
{
public:
    explicit JournalAction(cUnitPtr unit = cUnitPtr());

    void start() override;
    void finish() override;
    void cancel() override;

    // Fills an entry from the action; subclasses extend it after this part.
    virtual void fillJournal(sJournalItem* item);

protected:
    cUnitPtr m_unit;
    sJournalItem* m_item;
};
