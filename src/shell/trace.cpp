#include "shell/trace.h"

#include <QDeadlineTimer>

#include <cstdio>

bool TraceEnabled()
{
    static const bool enabled = qEnvironmentVariableIsSet("PODIUM_TRACE");
    return enabled;
}

void TraceMark(const char *what)
{
    if (!TraceEnabled())
        return;
    // Qt's monotonic clock, which is CLOCK_MONOTONIC on Linux.
    const qint64 now = QDeadlineTimer::current().deadlineNSecs() / 1000;
    std::fprintf(stderr, "podium-trace %lld %s\n", static_cast<long long>(now), what);
}
