#pragma once

// Creates all windows in their fixed order, each completely (constructed,
// then its FormCreate run) before the next. An error raised by a window's
// FormCreate is shown in an error box and start-up goes on.
void CreateWindowSet();

// Destroys the windows at exit, in reverse order.
void DestroyWindowSet();
