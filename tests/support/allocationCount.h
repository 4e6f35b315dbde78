#pragma once
#include <cstddef>

// Heap allocations counted for benchmarks. A program that uses these functions gets an
// operator new that counts the allocations made while counting is on for the thread.
// Two counters run independently, so a benchmark can count a part of its work and the whole.
namespace allocationCount
{
enum eCounter
{
    PART,
    WHOLE
};
void setCounting(bool on, eCounter counter = PART);
size_t count(eCounter counter = PART);
void reset(eCounter counter = PART);
}
