#pragma once

namespace ruk
{
// Hands the free heap the C library keeps back to the system. glibc keeps what was freed
// for later allocations; after a level is taken down that is tens of megabytes the next
// screen never needs, and the game's resident memory climbed from level to level.
void returnFreeHeap();
// Gives blocks of 128 KiB and more (decoded pictures, the pixels of render targets) pages
// of their own, which go back to the system as soon as they are freed. glibc otherwise
// raises that threshold to the size of each such block freed, up to 32 MiB: after the
// first picture freed the later ones came from the heap, and the holes they left there
// kept the game's resident memory climbing while a level was played.
void keepLargeBlocksMapped();
}
