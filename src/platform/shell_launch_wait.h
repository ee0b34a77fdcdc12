#pragma once

#include <functional>

namespace platform {

// Keeps the program responding while something started runs: `ended` waits
// up to the given milliseconds and says whether it is over; between two
// waits the event loop runs. Returns true when it ended, false when
// `stopWaiting` gave up first.
bool waitResponsively(const std::function<bool(int sliceMs)> &ended, const std::function<bool()> &stopWaiting);

} // namespace platform
