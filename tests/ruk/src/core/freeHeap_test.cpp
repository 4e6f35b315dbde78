#include "core/freeHeap.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace
{
// How many pages of [begin, end) are in memory. Only the address range is looked at.
size_t residentPages(uintptr_t begin, uintptr_t end)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    begin = (begin + page - 1) & ~(page - 1);
    end &= ~(page - 1);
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
}

// Blocks freed below one still held stay with glibc, in memory, until they are handed back.
TEST(FreeHeap, HandsFreedPagesInsideTheHeapBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is the address sanitizer's (or not glibc's): there is no glibc free heap to return";
#else
    // Under glibc's threshold for blocks of their own, so they come from the heap.
    const size_t block = 64 * 1024;
    const size_t count = 64;
    std::vector<char*> blocks;
    for (size_t i = 0; i < count; ++i)
    {
        blocks.push_back(static_cast<char*>(std::malloc(block)));
        std::memset(blocks.back(), 1, block);
    }
    uintptr_t low = UINTPTR_MAX;
    uintptr_t high = 0;
    for (char* at : blocks)
    {
        low = std::min(low, uintptr_t(at));
        high = std::max(high, uintptr_t(at) + block);
    }
    // Held above them: the heap's top cannot shrink past it on its own. A hole left lower
    // in the heap by earlier allocations may take the first ones.
    std::vector<char*> pins;
    while (pins.size() < 16 && (pins.empty() || uintptr_t(pins.back()) < high))
    {
        pins.push_back(static_cast<char*>(std::malloc(block)));
        std::memset(pins.back(), 1, block);
    }
    ASSERT_GT(uintptr_t(pins.back()), high) << "a block held above the freed ones";
    for (char* at : blocks)
        std::free(at);
    const size_t kept = residentPages(low, high);
    ASSERT_GT(kept, count) << "freed blocks stay in memory until handed back";

    ruk::returnFreeHeap();

    EXPECT_LT(residentPages(low, high), kept / 8);
    for (char* pin : pins)
        std::free(pin);
#endif
}

// A large block gets pages of its own even after a larger one was freed: glibc otherwise
// serves blocks up to the size of the largest one freed from the heap, where they leave holes.
TEST(FreeHeap, LargeBlocksStayMappedAfterALargerOneIsFreed)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is the address sanitizer's (or not glibc's)";
#else
    ruk::keepLargeBlocksMapped();
    // Volatile: the compiler would leave out a block freed unread.
    void* volatile larger = std::malloc(16 * 1024 * 1024);
    std::free(larger);
    const size_t mapped = mallinfo2().hblkhd;
    const size_t block = 1024 * 1024;
    void* volatile picture = std::malloc(block);
    EXPECT_GE(mallinfo2().hblkhd, mapped + block);
    std::free(picture);
#endif
}
