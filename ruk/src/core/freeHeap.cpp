#include "core/freeHeap.h"
// Included first: it tells whether the C library is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ruk
{
void returnFreeHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}
