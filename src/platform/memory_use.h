#pragma once

namespace platform {

// Asks the C library to give large blocks (screen pictures and their
// snapshots, a few megabytes each) back to the system as soon as they are
// freed, instead of keeping them in its heap for later: the overlay opens and
// closes all lesson long, and its pictures would otherwise pile up there.
// Called once, first thing in main.
void returnLargeBlocksWhenFreed();

} // namespace platform
