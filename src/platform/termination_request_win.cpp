#include "platform/termination_request.h"

namespace platform {

void onTerminationRequest(QObject *, std::function<void()>)
{
    // Windows asks a program with windows to end through window messages,
    // which Qt turns into the application's own quit.
}

} // namespace platform
