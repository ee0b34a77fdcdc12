#pragma once

#include <functional>

// Waiting in tests and benchmarks: logic, widget and desktop tests all let
// the test process's own events run while they wait, and all wait for a
// condition, not for a time.
namespace support {

// A look every 5 ms catches a state that lasts only a moment (a word being
// read, a sound playing) in a test whose condition costs nothing to look at.
inline constexpr int kLookEveryMs = 5;

// Runs the test process's events (timers, signals, deferred deletions) until
// `condition` holds, looking at it every `lookEveryMs`. False when it still
// does not hold after `timeoutMs`; it is looked at once more then, so a
// condition met during the last events counts.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000, int lookEveryMs = kLookEveryMs);

// Runs the test process's events for `ms`: only for a check that something
// does not happen, or for a figure taken over a stretch of time.
void letTimePass(int ms);

} // namespace support
