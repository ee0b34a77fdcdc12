#pragma once

class PodiumWindow;

// The two windows a tool deals with without knowing their classes: the
// toolbar, which a tool that covers the screen puts away and brings back,
// and the pointer picture, which floats above whatever was shown last. The
// application hands them to each tool it makes; either may be missing (a
// tool made on its own, as in a test).
struct NeighborWindows {
    PodiumWindow *toolbar = nullptr;
    PodiumWindow *pointer = nullptr;
};
