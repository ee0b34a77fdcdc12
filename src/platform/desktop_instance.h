#pragma once

#include <QString>

namespace platform {

// Names one user's session on one desktop, for programs that run once per
// desktop: the same text for every start by the same user on the same
// display, a different one on another display or for another user. Usable
// as a file name.
QString desktopInstanceKey();

// A folder only the current user can enter, for the lock and socket that
// keep Podium to one instance per desktop. Empty when no such folder can be
// made safely.
QString privateRuntimeFolder();

} // namespace platform
