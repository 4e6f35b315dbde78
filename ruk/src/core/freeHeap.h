#pragma once

namespace ruk
{
// Hands the free heap the C library keeps back to the system. glibc keeps what was freed
// for later allocations; after a level is taken down that is tens of megabytes the next
// screen never needs, and the game's resident memory climbed from level to level.
void returnFreeHeap();
}
