#pragma once

#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QtGlobal>

#include <functional>
#include <memory>

// The virtual desktop itself, for the desktop test main and the benchmarks
// that run the real program: Xvfb at 1920 x 1080 on a free display, the
// openbox window manager (waited for until it has announced itself) and the
// xcompmgr compositor. DISPLAY points at it once it is up.
namespace desktop {

bool startVirtualDesktop(QSize screen = QSize(1920, 1080));
void stopVirtualDesktop();

// The processes of the desktop itself (the X server, the window manager,
// the compositor): for figures of the whole desktop's work.
QList<qint64> desktopProcessIds();

// Starts the virtual desktop with a screen of `screen` pixels, points Qt at
// it, makes the Qt application with `makeApplication` (a QApplication where
// the caller needs widgets) and runs `body`; then stops the desktop. body's
// result, or 1 when the desktop did not come up (said on the error channel).
using ApplicationMaker = std::function<std::unique_ptr<QGuiApplication>()>;
int runOnDesktop(const ApplicationMaker &makeApplication, const std::function<int()> &body,
                 QSize screen = QSize(1920, 1080));

class PodiumRun;

// The frame of a benchmark on the real program: Podium is taken from
// $PODIUM_BIN_DIR or else from `builtProgramFolder`; on the desktop above it
// is started in a private copy of that folder, once `prepare` (if any) has
// written the copy's data files, and waited for until the toolbar stands;
// then `body` runs, and Podium is ended through its own exit path. body's
// result, or 1 when the desktop or Podium did not come up.
int runPodiumOnDesktop(const char *builtProgramFolder, const ApplicationMaker &makeApplication,
                       const std::function<int(PodiumRun &)> &body,
                       const std::function<void(PodiumRun &)> &prepare = {}, QSize screen = QSize(1920, 1080));

// CPU time of every thread of a process so far, in nanoseconds.
qint64 processCpuNs(qint64 pid);

// A mouse that moves to a new place every 10 ms for `seconds`, on a loop
// over the middle of the screen, driven by its own xdotool process (whose
// CPU time is its own).
std::unique_ptr<QProcess> startMovingMouse(double seconds);

} // namespace desktop
