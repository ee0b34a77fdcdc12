#pragma once

#include <QProcess>
#include <QtGlobal>

#include <memory>

// The virtual desktop itself, for the desktop test main and the benchmarks
// that run the real program: Xvfb at 1920 x 1080 on a free display, the
// openbox window manager (waited for until it has announced itself) and the
// xcompmgr compositor. DISPLAY points at it once it is up.
namespace desktop {

bool startVirtualDesktop();
void stopVirtualDesktop();

// CPU time of every thread of a process so far, in nanoseconds.
qint64 processCpuNs(qint64 pid);

// A mouse that moves to a new place every 10 ms for `seconds`, on a loop
// over the middle of the screen, driven by its own xdotool process (whose
// CPU time is its own).
std::unique_ptr<QProcess> startMovingMouse(double seconds);

} // namespace desktop
