#include "core/freeHeap.h"
// Included first: it tells whether the C library is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ruk
{
namespace
{
// glibc's own starting threshold; set, it no longer moves.
const int LARGE_BLOCK = 128 * 1024;
}

void returnFreeHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void keepLargeBlocksMapped()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
#endif
}
}
