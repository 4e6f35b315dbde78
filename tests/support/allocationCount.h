#pragma once
#include <cstddef>

// Heap allocations counted for benchmarks. A program that uses these functions gets an
// operator new that counts the allocations made while counting is on for the thread.
namespace allocationCount
{
void setCounting(bool on);
size_t count();
void reset();
}
