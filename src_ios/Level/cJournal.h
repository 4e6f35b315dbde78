#pragma once
#include "core/rukTypes.h"
#include <vector>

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

// The level's journal: the runs of journaled actions in the order they started. The action
// of a run keeps its entry while it runs and deletes it when it is cancelled, after taking
// it out of the journal; the entries still listed (finished or stopped runs) go with the
// journal.
class cJournal
{
public:
    cJournal() = default;
    cJournal(const cJournal&) = delete;
    cJournal& operator=(const cJournal&) = delete;
    ~cJournal();

    // Appends the entry; the same entry may stand more than once.
    void addItem(sJournalItem* item);
    // Takes every place of the entry out of the list, without deleting it.
    void removeItem(sJournalItem* item);

    const std::vector<sJournalItem*>& items() const { return m_items; }

private:
    std::vector<sJournalItem*> m_items;
};
