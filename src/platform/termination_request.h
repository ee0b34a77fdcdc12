#pragma once

#include <functional>

class QObject;

namespace platform {

// Runs `handler` on the user-interface thread, inside `context`'s lifetime,
// when the desktop asks the program to end from outside (on Linux: SIGTERM
// at logout or from `kill`, SIGINT from Ctrl+C in a terminal), so that the
// program leaves through its own exit path instead of being cut off.
void onTerminationRequest(QObject *context, std::function<void()> handler);

} // namespace platform
