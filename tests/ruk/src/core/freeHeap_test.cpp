#include "core/freeHeap.h"
#include "support/cFreedHeapBlocks.h"
#include <gtest/gtest.h>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <vector>

// Blocks freed below one still held stay with glibc, in memory, until they are handed back.
TEST(FreeHeap, HandsFreedPagesInsideTheHeapBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is the address sanitizer's (or not glibc's): there is no glibc free heap to return";
#else
    const cFreedHeapBlocks freed;
    ASSERT_TRUE(freed.isPinned()) << "a block held above the freed ones";
    const size_t kept = freed.residentPages();
    ASSERT_GT(kept, freed.count()) << "freed blocks stay in memory until handed back";

    ruk::returnFreeHeap();

    EXPECT_LT(freed.residentPages(), kept / 8);
#endif
}

// A large block gets pages of its own even after a larger one was freed: glibc otherwise
// serves blocks up to the size of the largest one freed from the heap, where they leave
// holes. Free blocks of the heap serve such a block first (an earlier test may have left
// some): blocks are taken until the heap's free memory could not have served another, and
// one of them must then have pages of its own.
TEST(FreeHeap, LargeBlocksStayMappedAfterALargerOneIsFreed)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is the address sanitizer's (or not glibc's)";
#else
    ruk::keepLargeBlocksMapped();
    // Volatile: the compiler would leave out a block freed unread.
    void* volatile larger = std::malloc(16 * 1024 * 1024);
    std::free(larger);
    const size_t block = 1024 * 1024;
    const size_t mapped = mallinfo2().hblkhd;
    const size_t most = mallinfo2().fordblks / block + 1;
    std::vector<void*> pictures;
    while (pictures.size() <= most && mallinfo2().hblkhd < mapped + block)
        pictures.push_back(std::malloc(block));
    EXPECT_GE(mallinfo2().hblkhd, mapped + block);
    for (void* picture : pictures)
        std::free(picture);
#endif
}
