#include "platform/memory_use.h"

namespace platform {

void returnLargeBlocksWhenFreed()
{
    // The Windows heap allocates blocks this large directly from the system
    // and releases them at free.
}

} // namespace platform
