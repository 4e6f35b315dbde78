/*
 * Keeps a list of entry pointers, repeats allowed, and deletes those left at destruction.
 */
#include "Level/cJournal.h"
#include "core/callStack.h"
#include <algorithm>
#include <set>

using namespace ruk;

cJournal::~cJournal()
{
    // An entry listed twice is deleted once.
    for (sJournalItem* item : std::set<sJournalItem*>(m_items.begin(), m_items.end()))
        delete item;
}

void cJournal::addItem(sJournalItem* item)
{
    RUK_TRY
    m_items.push_back(item);
    RUK_CATCH("void cJournal::addItem( sJournalItem* item )")
}

void cJournal::removeItem(sJournalItem* item)
{
    // std::remove shifts the kept entries forward in order; erase then cuts the tail.
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}
