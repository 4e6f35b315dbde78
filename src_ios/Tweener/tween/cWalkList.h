#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace tween
{
// A list of pointers it does not own, walked in order; entries may be added or removed
// while a walk is running (by what the walk calls) without disturbing it: a removed entry
// is not visited any more, the others are visited once, added ones at the end.
template <class T>
class cWalkList
{
public:
    void add(T* item) { m_items.push_back(item); }
    void remove(const T* item)
    {
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end())
            return;
        const size_t index = size_t(found - m_items.begin());
        m_items.erase(found);
        if (index < m_next)
            --m_next;
    }
    bool contains(const T* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    size_t size() const { return m_items.size(); }

    template <class tVisit>
    void walk(tVisit visit)
    {
        const size_t outer = m_next;
        for (m_next = 0; m_next < m_items.size();)
            visit(m_items[m_next++]);
        m_next = outer;
    }

private:
    std::vector<T*> m_items;
    // The entry the running walk visits next.
    size_t m_next = 0;
};
}
