#include "platform/memory_use.h"

#include <malloc.h>

namespace platform {

void returnLargeBlocksWhenFreed()
{
    // glibc raises its threshold for mapping blocks of their own each time
    // such a block is freed, so after the first few openings the pictures
    // come from the heap, which seldom shrinks. A fixed threshold keeps them
    // mapped, and unmapped at free.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

} // namespace platform
