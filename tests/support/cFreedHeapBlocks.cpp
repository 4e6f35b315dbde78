#include "support/cFreedHeapBlocks.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
char* heldBlock(size_t size)
{
    char* block = static_cast<char*>(std::malloc(size));
    std::memset(block, 1, size);
    return block;
}
}

cFreedHeapBlocks::cFreedHeapBlocks()
{
    std::vector<char*> blocks;
    for (size_t i = 0; i < COUNT; ++i)
    {
        blocks.push_back(heldBlock(BLOCK));
        m_low = std::min(m_low, uintptr_t(blocks.back()));
        m_high = std::max(m_high, uintptr_t(blocks.back()) + BLOCK);
    }
    // Held above them: the heap's top cannot shrink past it on its own. A hole left lower
    // in the heap by earlier allocations may take the first ones.
    while (m_pins.size() < 16 && !isPinned())
        m_pins.push_back(heldBlock(BLOCK));
    for (char* at : blocks)
        std::free(at);
}

cFreedHeapBlocks::~cFreedHeapBlocks()
{
    for (char* pin : m_pins)
        std::free(pin);
}

bool cFreedHeapBlocks::isPinned() const { return !m_pins.empty() && uintptr_t(m_pins.back()) > m_high; }

size_t cFreedHeapBlocks::residentPages() const
{
    // Only the address range is looked at.
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (m_low + page - 1) & ~(page - 1);
    const uintptr_t end = m_high & ~(page - 1);
    if (end <= begin)
        return 0;
    std::vector<unsigned char> in_memory((end - begin) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, in_memory.data()) != 0)
        return 0;
    size_t resident = 0;
    for (unsigned char flags : in_memory)
        resident += flags & 1;
    return resident;
}
