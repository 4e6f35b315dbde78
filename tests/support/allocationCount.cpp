/*
 * Replaces the program's global operator new and delete with versions built on malloc and free, so
 * that benchmarks can count heap allocations. The plain and aligned forms of new report to
 * counted(), which raises the total of each counter switched on for the calling thread. The
 * switches belong to a thread, but the totals are shared: setCounting affects only its caller,
 * while count and reset act on what all threads have added.
 */
#include "support/allocationCount.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool t_counting[2] = {false, false};
std::atomic<size_t> g_allocations[2] = {{0}, {0}};

void counted()
{
    // The counters are independent: with PART and WHOLE both on, one allocation adds one to each.
    for (int counter = 0; counter < 2; ++counter)
        if (t_counting[counter])
            ++g_allocations[counter];
}
}

void* operator new(size_t size)
{
    counted();
    // malloc(0) may return null, which would pass for a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void* operator new(size_t size, std::align_val_t alignment)
{
    counted();
    const size_t align = size_t(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become (100 + 63) / 64 * 64 = 128, and 0 bytes become 64.
    if (void* memory = std::aligned_alloc(align, (std::max<size_t>(size, 1) + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}
// Every other form goes through the two above, so no block of the runtime's own allocator
// ever reaches free() (the GL driver allocates with several of them).
void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace allocationCount
{
void setCounting(bool on, eCounter counter) { t_counting[counter] = on; }
size_t count(eCounter counter) { return g_allocations[counter]; }
void reset(eCounter counter) { g_allocations[counter] = 0; }
}
