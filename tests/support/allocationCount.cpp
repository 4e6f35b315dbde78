#include "support/allocationCount.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool t_counting = false;
std::atomic<size_t> g_allocations{0};
}

void* operator new(size_t size)
{
    if (t_counting)
        ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace allocationCount
{
void setCounting(bool on) { t_counting = on; }
size_t count() { return g_allocations; }
void reset() { g_allocations = 0; }
}
