/*
 * Writes timestamped marks to stderr when an environment variable is set.
 */
#include "shell/trace.h"

#include <QDeadlineTimer>

#include <cstdio>

bool traceEnabled()
{
    // Looked up once, on the first call; later changes to the environment have no effect.
    static const bool enabled = qEnvironmentVariableIsSet("PODIUM_TRACE");
    return enabled;
}

void traceMark(const char *what)
{
    if (!traceEnabled())
        return;
    // Qt's monotonic clock, which is CLOCK_MONOTONIC on Linux.
    const qint64 now = QDeadlineTimer::current().deadlineNSecs() / 1000;
    std::fprintf(stderr, "podium-trace %lld %s\n", static_cast<long long>(now), what);
}
