#pragma once

// Time marks for finding where Podium spends its time, off unless the
// environment sets PODIUM_TRACE. Each mark is one line on the error channel:
//   podium-trace <CLOCK_MONOTONIC in microseconds> <what>
// The clock is the system-wide monotonic one, so a benchmark can set the
// marks against its own time (for instance the moment it started Podium).
bool traceEnabled();
void traceMark(const char *what);
