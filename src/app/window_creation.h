#pragma once

// Creates the windows the first screen needs in their fixed order, each
// completely (constructed, then its initialize run) before the next, and
// leaves every other window to be created the same way on its first use
// through its instance variable. An error raised by a window's initialize is
// shown in an error box and start-up (or the use) goes on.
void createWindowSet();

// Destroys the windows at exit, in reverse order of their creation; no
// window is created any more from then on.
void destroyWindowSet();
