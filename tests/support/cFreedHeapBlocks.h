#pragma once
// Blocks freed inside glibc's heap below blocks still held, for the tests of handing the
// free heap back: glibc keeps them, in memory, until they are handed back.
#include <cstddef>
#include <cstdint>
#include <vector>

class cFreedHeapBlocks
{
public:
    // Takes the blocks and the ones above them, then frees the first; whether a block was
    // held above them all is isPinned().
    cFreedHeapBlocks();
    ~cFreedHeapBlocks();
    cFreedHeapBlocks(const cFreedHeapBlocks&) = delete;
    cFreedHeapBlocks& operator=(const cFreedHeapBlocks&) = delete;

    bool isPinned() const;
    // How many pages of the freed blocks' range are in memory.
    size_t residentPages() const;
    static size_t count() { return COUNT; }

private:
    // Under glibc's threshold for blocks of their own, so they come from the heap.
    static const size_t BLOCK = 64 * 1024;
    static const size_t COUNT = 64;

    uintptr_t m_low = UINTPTR_MAX;
    uintptr_t m_high = 0;
    std::vector<char*> m_pins;
};
